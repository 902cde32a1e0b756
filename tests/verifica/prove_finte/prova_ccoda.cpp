// A fake driver of the queue (VERIFICA_CLASSE is its header): two cases and a note.
#include VERIFICA_CLASSE

#include <cstdio>

#include "comune.h"

namespace {

void legge() {
  ccoda c;
  c.incoda(7);
  std::printf("%d", static_cast<int>(c.leggicoda()));
}

void vuota() {
  ccoda c;
  c.leggicoda();
}

void se_stessa() {
  ccoda c;
  c.incoda(1);
  c = c;
}

const Caso CASI[] = {
    {"legge", "leggicoda", "dopo incoda(7), leggicoda", "7", false, legge},
    {"vuota", "leggicoda", "leggicoda di una coda vuota", "Coda vuota\n", false, vuota},
    {"se_stessa", "operator=", "una coda assegnata a se stessa", "", true, se_stessa},
};

}  // namespace

int main(int argc, char** argv) { return principale("ccoda", CASI, 3, argc, argv); }
