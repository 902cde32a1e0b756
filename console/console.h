// Console layer shared by the programs: the final pause and the reading of one integer.
#ifndef CONSOLE_H
#define CONSOLE_H

#include <cstdint>
#include <iosfwd>

namespace console {

// Keeps the console open at the end of a program. On Windows it runs the command interpreter's
// PAUSE. Elsewhere, when standard input is a terminal, it writes "Premere un tasto per
// continuare . . . ", waits for one key (no Enter needed, no echo) and ends the line, restoring the
// terminal settings on every path; when standard input is not a terminal it does nothing.
void pausa();

// Writes `prompt` to `out` and reads one whitespace-separated token from `in`: an optional sign
// followed by decimal digits whose value lies in [minimo, massimo]. On an invalid token it writes a
// one-line Italian diagnostic to `err`, writes the whole prompt again and reads the next token.
// Returns true with the value in `valore`, or false at end of input with `valore` unchanged.
// Any token length is handled in bounded memory.
bool leggiintero(std::istream& in, std::ostream& out, std::ostream& err, const char* prompt,
                 long long minimo, long long massimo, long long& valore);

// The same on standard input, output and error, for the two widths the programs use.
bool leggiintero(const char* prompt, std::int32_t& valore);
bool leggiintero(const char* prompt, std::int16_t& valore);

}  // namespace console

#endif
