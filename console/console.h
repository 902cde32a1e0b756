// Console layer shared by the programs: standard input and output through buffers of our own, the
// reading of one integer, the final pause and the words for a system error. The calls a program
// makes, all declared here:
//   avvia         main's first statement: the layer takes over standard input, output and error,
//                 and every way out of the program goes through it (output written out, a fault
//                 told in one line on standard error with status 1, the pause)
//   leggiintero   writes a prompt and reads one whole number in the range of its variable, asking
//                 again after a one-line message for anything else; false at the end of input
//   scrivinumero  writes a number and one character after it on standard output
//   pausa         at the end of main: waits for one key when input and output are both the
//                 console, and does nothing otherwise
//   cartella      (elenco) whether a path names a folder
//   motivo        (elenco) the Italian words for a system error number
// The rest of console/ (the other headers, the .cpp files and the platform's sistema_*.cpp) is the
// platform's plumbing behind these calls: a reader of the classes and services need not open it.
#ifndef CONSOLE_H
#define CONSOLE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace console {

// Puts standard input, output and error on the layer's own buffers and sets up the one way out;
// the first statement of every program. Output is written out only when the program is about to
// wait for input it has not buffered yet, before a diagnostic, before the pause and at the end, so
// everything written is visible before the program waits or ends; each line of standard error
// leaves in one write. Every way out of the program after this (the return from main, exit, the
// ends below) writes everything out and goes through the pause; and:
// - output that cannot be written (a full disk, a closed descriptor) is said in one line on
//   standard error, and the program ends with status 1;
// - a read error on standard input ends the program with status 1, after one line on standard
//   error; the end of the input is not an error, and after it nothing more is read;
// - an allocation that fails ends the program with status 1, after one line on standard error.
void avvia();

// Writes out everything buffered for standard output. When it cannot be written the program ends
// with status 1 (the way out of avvia says why).
void svuota();

// Drops what standard input holds already read from the system and not yet used.
void scartaletto();

// Keeps the console open at the end of a program, only when standard input and standard output
// are both the console. On Windows it runs the command interpreter's PAUSE. Elsewhere it writes
// "Premere un tasto per continuare . . . ", waits for one key (no Enter needed, no echo) and ends
// the line, restoring the terminal settings on every path; otherwise it writes nothing and does
// not wait. It writes out standard output first (svuota), and pauses at most once per run.
void pausa();

// Writes `prompt` to `out` and reads one whitespace-separated token from `in`: an optional sign
// followed by decimal digits whose value lies in [minimo, massimo]. On an invalid token it writes a
// one-line Italian diagnostic to `err`, writes the whole prompt again and reads the next token.
// Returns true with the value in `valore`, or false at end of input with `valore` unchanged.
// Any token length is handled in bounded memory and the range check is exact.
bool leggiintero(std::istream& in, std::ostream& out, std::ostream& err, const char* prompt,
                 long long minimo, long long massimo, long long& valore);

// The same on standard input, output and error, for the two widths the programs use; the prompt
// is a string literal, whose length is known where it is written.
bool leggiintero(const char* prompt, std::size_t lunghezza, std::int32_t& valore);
bool leggiintero(const char* prompt, std::size_t lunghezza, std::int16_t& valore);
template <std::size_t N>
bool leggiintero(const char (&prompt)[N], std::int32_t& valore) {
  return leggiintero(prompt, N - 1, valore);
}
template <std::size_t N>
bool leggiintero(const char (&prompt)[N], std::int16_t& valore) {
  return leggiintero(prompt, N - 1, valore);
}

// Writes `valore` in decimal and then `dopo` on standard output, as std::cout << valore << dopo
// does with the stream's default format: straight into the layer's buffer once avvia has run.
void scrivinumero(long long valore, char dopo);

// Whether `percorso` names a folder (following symbolic links); false when it names nothing or
// cannot be examined.
bool cartella(const char* percorso);

// The reason behind a system error number, in Italian: the common ones by name, any other as
// "errore di sistema n. <numero>".
std::string motivo(int errore);

}  // namespace console

#endif
