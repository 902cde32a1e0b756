// The console layer's system calls on Windows: the C runtime's descriptors in text mode (a line
// feed is written as CR LF and a Ctrl-Z at the keyboard ends the input), the console's own modes,
// and the command interpreter's PAUSE.
// Its content is for Windows alone: elsewhere the file compiles to nothing (sistema.h).
#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <io.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "sistema.h"

namespace console {
namespace sistema {
namespace {

// The C runtime counts bytes in an unsigned int.
unsigned al_piu(std::size_t quanti) {
  return quanti > INT_MAX ? static_cast<unsigned>(INT_MAX) : static_cast<unsigned>(quanti);
}

// Whether a standard handle is the console. Only the console has a console mode; _isatty would
// also say yes for NUL and any other character device.
bool console_su(DWORD quale) {
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(quale), &modo) != 0;
}

}  // namespace

long leggi(char* dove, std::size_t quanti) { return _read(0, dove, al_piu(quanti)); }

long scrivi(Flusso flusso, const char* da, std::size_t quanti) {
  const int n = _write(flusso == Flusso::uscita ? 1 : 2, da, al_piu(quanti));
  if (n == 0) {
    errno = EIO;
    return -1;
  }
  return n;
}

bool console_interattiva() { return console_su(STD_INPUT_HANDLE) && console_su(STD_OUTPUT_HANDLE); }

// Keys typed while the results appeared are still in the console's own input queue, where PAUSE
// would take one of them and end at once: the queue is emptied first.
void pausa() {
  FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
  std::system("PAUSE");
}

bool cartella(const char* percorso) {
  const DWORD attributi = GetFileAttributesA(percorso);
  return attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace sistema
}  // namespace console

#endif  // defined(_WIN32)
