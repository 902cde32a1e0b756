// What sistema_unix.cpp shares with the platform files it serves (sistema_posix.cpp and
// sistema_web.cpp): there the layer writes the pause's text itself, around the platform's own wait
// for a key.
#ifndef CONSOLE_SISTEMA_UNIX_H
#define CONSOLE_SISTEMA_UNIX_H

namespace console {
namespace sistema {

// Writes the pause's text on standard output: before the wait, and again when a platform writes it
// anew (on POSIX, after the process is continued).
void scrivi_testo_pausa();

// The platform's wait for one key, between the pause's text and the line end after it: keeps the
// console open until the user presses a key, and leaves the console as it found it.
void attendi_tasto();

}  // namespace sistema
}  // namespace console

#endif
