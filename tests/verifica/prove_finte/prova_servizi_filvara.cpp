// A fake driver of filvara's services (VERIFICA_SERVIZI) on the model's queue (VERIFICA_CLASSE).
#include VERIFICA_CLASSE
#include VERIFICA_SERVIZI

#include "comune.h"

namespace {

void mostra() {
  ccoda c;
  c.incoda(1);
  c.incoda(2);
  visualizzacoda(c);
}

const Caso CASI[] = {
    {"mostra", "visualizzacoda", "visualizzacoda della coda 1, 2", "\tVisualizzazione dei nodi: \n1\t2\t", false, mostra},
};

}  // namespace

int main(int argc, char** argv) { return principale("servizi_filvara", CASI, 1, argc, argv); }
