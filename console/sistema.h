// What the console layer asks of the system, behind one small interface: one implementation file
// per platform (sistema_posix.cpp, sistema_windows.cpp, sistema_web.cpp for the web page), and
// beside the POSIX and the web one sistema_unix.cpp, with what those two share (the pause's text
// around their wait for a key, stat for a folder; sistema_unix.h). Each of them is whole inside a
// test of the platform's own predefined macros (_WIN32, __EMSCRIPTEN__, POSIX otherwise) and
// compiles to nothing on the others: a build takes every file of the layer, on any platform, with
// nothing to choose or define. Nothing else in the layer or in the programs depends on the
// platform; another platform is another file.
#ifndef CONSOLE_SISTEMA_H
#define CONSOLE_SISTEMA_H

#include <cstddef>

namespace console {
namespace sistema {

// The two output streams of a program.
enum class Flusso { uscita, errore };

// Reads at most `quanti` bytes of standard input into `dove`, waiting until some are there: the
// number read, 0 at the end of input, -1 with errno set on a read error. An interrupted read is
// tried again; a descriptor that is not ready is waited on, never taken for an end or an error.
long leggi(char* dove, std::size_t quanti);

// Writes some of the `quanti` bytes at `da` on `flusso`: the number written, at least 1, or -1
// with errno set when nothing can be written. An interrupted write is tried again; a descriptor
// that is not ready is waited on.
long scrivi(Flusso flusso, const char* da, std::size_t quanti);

// Whether standard input and standard output are both the console: only then is there a pause.
bool console_interattiva();

// The pause itself, once standard output has been written out and the layer's own input dropped:
// keeps the console open until the user presses a key, and leaves the console as it found it.
void pausa();

// Whether `percorso` names a folder (following symbolic links); false when it names nothing or
// cannot be examined.
bool cartella(const char* percorso);

}  // namespace sistema
}  // namespace console

#endif
