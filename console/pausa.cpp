// The final pause, only when standard input and output are both the console.
#include "console.h"
#include "sistema.h"

namespace console {

void pausa() {
  svuota();
  if (!sistema::console_interattiva()) return;
  scartaletto();
  sistema::pausa();
}

bool cartella(const char* percorso) { return sistema::cartella(percorso); }

}  // namespace console
