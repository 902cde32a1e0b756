// An exact model of console::leggiintero and a check of the reader against it, shared by the
// property test and the fuzz target. The check reads through a string stream and through the
// console layer's own input buffer, fed in pieces of a few bytes, so that tokens cross the ends of
// the buffer's blocks everywhere (the small-buffer build of the layer makes the blocks small too). The model decides validity and value on digit strings alone
// (sign, length, then digit by digit), so no conversion or overflow of the reader's own kind can
// hide in it.
#ifndef MODELLO_LETTURA_H
#define MODELLO_LETTURA_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "buffer.h"
#include "console.h"

namespace modello {

struct Intervallo {
  long long minimo, massimo;
};

// The ranges both checks try: the two widths the programs read, the whole of long long, and
// ranges whose limits sit at other places: zero, one digit, 2^31 .. 2^32, around 2^62 and one
// short of the long long limits.
constexpr long long llmin = std::numeric_limits<long long>::min();
constexpr long long llmax = std::numeric_limits<long long>::max();
inline constexpr Intervallo intervalli[] = {
    {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()},
    {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {llmin, llmax},
    {0, llmax},
    {llmin, 0},
    {0, 0},
    {1, 9},
    {-5, 100},
    {2147483648LL, 4294967295LL},
    {-4611686018427387904LL, 4611686018427387904LL},
    {llmin + 1, llmax - 1},
};

// A whole number as a sign and a magnitude without leading zeros ("0" for zero, never negative).
struct Numero {
  bool negativo = false;
  std::string modulo = "0";
};

inline Numero numero(bool negativo, const std::string& cifre) {
  const std::size_t primo = cifre.find_first_not_of('0');
  Numero n;
  if (primo == std::string::npos) return n;
  n.negativo = negativo;
  n.modulo = cifre.substr(primo);
  return n;
}

// The limits as the reader receives them, written out in decimal.
inline Numero numero(long long v) {
  const std::string s = std::to_string(v);
  return s[0] == '-' ? numero(true, s.substr(1)) : numero(false, s);
}

inline std::string testo(const Numero& n) { return (n.negativo ? "-" : "") + n.modulo; }

// Negative, zero or positive as a is below, equal to or above b.
inline int confronta(const Numero& a, const Numero& b) {
  if (a.negativo != b.negativo) return a.negativo ? -1 : 1;
  int m = 0;
  if (a.modulo.size() != b.modulo.size())
    m = a.modulo.size() < b.modulo.size() ? -1 : 1;
  else
    m = a.modulo.compare(b.modulo) < 0 ? -1 : (a.modulo == b.modulo ? 0 : 1);
  return a.negativo ? -m : m;
}

// What the reader must make of one token: taken, with its value in decimal, or refused.
struct Giudizio {
  bool valido = false;
  std::string valore;
};

inline Giudizio giudica(const std::string& token, long long minimo, long long massimo) {
  std::size_t i = 0;
  bool negativo = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negativo = token[0] == '-';
    i = 1;
  }
  const std::string cifre = token.substr(i);
  if (cifre.empty() || cifre.find_first_not_of("0123456789") != std::string::npos) return {};
  const Numero n = numero(negativo, cifre);
  if (confronta(n, numero(minimo)) < 0 || confronta(n, numero(massimo)) > 0) return {};
  return {true, testo(n)};
}

// White space as the C locale has it.
inline bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::vector<std::string> parole(const std::string& input) {
  std::vector<std::string> t;
  std::size_t i = 0;
  while (i < input.size()) {
    if (spazio(input[i])) {
      ++i;
      continue;
    }
    const std::size_t inizio = i;
    while (i < input.size() && !spazio(input[i])) ++i;
    t.push_back(input.substr(inizio, i - inizio));
  }
  return t;
}

// A token shown in a failure report: printable bytes as they are, the others as \xNN, long ones cut.
inline std::string mostra(const std::string& s) {
  static const char esadecimali[] = "0123456789abcdef";
  std::string r = "\"";
  for (std::size_t i = 0; i < s.size() && i < 80; ++i) {
    const unsigned char u = static_cast<unsigned char>(s[i]);
    if (u >= 32 && u < 127 && u != '\\' && u != '"') {
      r += s[i];
    } else {
      r += "\\x";
      r += esadecimali[u >> 4];
      r += esadecimali[u & 15];
    }
  }
  if (s.size() > 80) r += "...(" + std::to_string(s.size()) + " bytes)";
  return r + "\"";
}

// A diagnostic line quotes at most 40 bytes of the token besides its fixed words and the limits.
constexpr std::size_t riga_massima = 200;

// Checks the diagnostics of one call: one line per refused token, each bounded and free of
// control bytes. Returns what is wrong, or nothing.
inline std::string verificadiagnostica(const std::string& err, std::size_t rifiutati) {
  std::size_t righe = 0;
  std::size_t inizio = 0;
  while (inizio < err.size()) {
    const std::size_t fine = err.find('\n', inizio);
    if (fine == std::string::npos) return "diagnostic without a line end: " + mostra(err);
    const std::string riga = err.substr(inizio, fine - inizio);
    if (riga.empty() || riga.size() > riga_massima) return "diagnostic line " + mostra(riga);
    for (char c : riga) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u < 32 || u == 127) return "control byte in diagnostic " + mostra(riga);
    }
    ++righe;
    inizio = fine + 1;
  }
  if (righe != rifiutati)
    return std::to_string(righe) + " diagnostic lines for " + std::to_string(rifiutati) +
           " refused tokens: " + mostra(err);
  return "";
}

// Runs the reader over `input` until it reports the end, call after call, and compares every
// answer with the model: each accepted token with its exact value, nothing on `err` and the prompt
// once; each refused token with one diagnostic line and the prompt again; at the end false, the
// value unchanged and the whole input consumed. `t` holds the words of the input `in` reads.
// Returns the first difference, or nothing.
inline std::string verificasu(std::istream& in, const std::vector<std::string>& t,
                              long long minimo, long long massimo) {
  const char* const prompt = "\n\tP: ";
  std::size_t prossimo = 0;
  long long valore = 424242;
  for (std::size_t chiamata = 1;; ++chiamata) {
    const std::string dove = "call " + std::to_string(chiamata) + ": ";
    std::size_t rifiutati = 0;
    Giudizio atteso;
    const std::string* token = nullptr;
    std::string primorifiutato;
    while (prossimo < t.size()) {
      token = &t[prossimo++];
      atteso = giudica(*token, minimo, massimo);
      if (atteso.valido) break;
      if (rifiutati++ == 0) primorifiutato = mostra(*token);
    }
    std::ostringstream out, err;
    const long long prima = valore;
    const bool letto = console::leggiintero(in, out, err, prompt, minimo, massimo, valore);
    const std::string dopo = rifiutati ? " after refusing " + primorifiutato +
                                             (rifiutati > 1 ? " and more" : "")
                                       : "";
    if (letto && !atteso.valido)
      return dove + "took " + std::to_string(valore) + "; the model refuses every token left" +
             (rifiutati ? ", the first " + primorifiutato : "");
    if (!letto && atteso.valido)
      return dove + "end of input reported, expected " + mostra(*token) + dopo;
    if (letto && std::to_string(valore) != atteso.valore)
      return dove + "took " + std::to_string(valore) + ", expected " + mostra(*token) + dopo;
    if (!letto && valore != prima)
      return dove + "value changed at the end: " + std::to_string(valore);
    std::string prompts;
    for (std::size_t k = 0; k <= rifiutati; ++k) prompts += prompt;
    if (out.str() != prompts) return dove + "output " + mostra(out.str());
    const std::string d = verificadiagnostica(err.str(), rifiutati);
    if (!d.empty()) return dove + d;
    if (letto) continue;
    if (in.rdbuf()->sgetc() != std::char_traits<char>::eof()) return dove + "input left unread";
    return "";
  }
}

// A source for the layer's input buffer: the text, at most `pezzo` bytes per read.
class SorgenteTesto : public console::Sorgente {
 public:
  SorgenteTesto(const std::string& testo, std::size_t pezzo) : testo_(testo), pezzo_(pezzo) {}
  long leggi(char* dove, std::size_t quanti) override {
    const std::size_t n = std::min({quanti, pezzo_, testo_.size() - letti_});
    std::memcpy(dove, testo_.data() + letti_, n);
    letti_ += n;
    return static_cast<long>(n);
  }

 private:
  const std::string& testo_;
  std::size_t pezzo_;
  std::size_t letti_ = 0;
};

// verificasu over a string stream, then over the layer's input buffer fed a byte, three bytes and
// a whole buffer at a time. Returns the first difference, with the way it was read, or nothing.
inline std::string verifica(const std::string& input, long long minimo, long long massimo) {
  const std::vector<std::string> t = parole(input);
  std::istringstream testo(input);
  std::string esito = verificasu(testo, t, minimo, massimo);
  if (!esito.empty()) return "string stream, " + esito;
  for (const std::size_t pezzo : {std::size_t{1}, std::size_t{3}, console::capienza}) {
    SorgenteTesto sorgente(input, pezzo);
    console::Ingresso buffer(sorgente);
    std::istream in(&buffer);
    esito = verificasu(in, t, minimo, massimo);
    if (!esito.empty())
      return "layer's buffer of " + std::to_string(console::capienza) + " bytes fed " +
             std::to_string(pezzo) + " at a time, " + esito;
  }
  return "";
}

}  // namespace modello

#endif
