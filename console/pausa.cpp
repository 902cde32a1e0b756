// The final pause, only when standard input and output are both the console.
#include "console.h"
#include "fine.h"
#include "sistema.h"

namespace console {

void ultima_pausa() {
  static bool fatta = false;
  if (fatta) return;
  fatta = true;
  if (!sistema::console_interattiva()) return;
  scartaletto();
  sistema::pausa();
}

void pausa() {
  svuota();
  ultima_pausa();
}

bool cartella(const char* percorso) { return sistema::cartella(percorso); }

}  // namespace console
