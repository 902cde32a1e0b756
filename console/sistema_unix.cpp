// The console layer's system calls that every platform but Windows shares, POSIX systems and the
// web page alike (emscripten's C library is a Unix one): the pause that the layer writes itself
// around the platform's wait for a key (on Windows the command interpreter's PAUSE writes its own
// text), and stat for a folder.
// Its content is for every platform but Windows, where the file compiles to nothing (sistema.h).
#if !defined(_WIN32)

#include <sys/stat.h>

#include "fine.h"
#include "sistema.h"
#include "sistema_unix.h"

namespace console {
namespace sistema {

void scrivi_testo_pausa() {
  static const char testo[] = "Premere un tasto per continuare . . . ";
  scrivi_tutto(Flusso::uscita, testo, sizeof testo - 1);  // the pause has nothing to report
}

void pausa() {
  scrivi_testo_pausa();
  attendi_tasto();
  scrivi_tutto(Flusso::uscita, "\n", 1);
}

// On the web the file system is emscripten's, in memory: the page puts elenco.txt (or a folder of
// that name) in the program's working folder before it starts.
bool cartella(const char* percorso) {
  struct stat informazioni;
  return ::stat(percorso, &informazioni) == 0 && S_ISDIR(informazioni.st_mode);
}

}  // namespace sistema
}  // namespace console

#endif  // !defined(_WIN32)
