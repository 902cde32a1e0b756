// Reading one integer token from a stream, with an exact range check.
#include <iostream>
#include <limits>
#include <string>

#include "console.h"

namespace console {
namespace {

// White space as the C locale has it, whatever the global locale is.
bool spazio(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// How much of an invalid token the diagnostic quotes.
constexpr std::size_t citazione_massima = 40;

// One token as it is read: whether it is a well-formed number, its sign, its significant digits
// (leading zeros skipped) and the start of its text for the diagnostic. The magnitude is kept
// exactly while it has at most 19 significant digits, which is below 2^64 and so never wraps;
// past that the token is beyond every 64-bit limit and only the count goes on (saturated).
struct Token {
  bool negativo = false;
  bool cifre = false;
  bool malformato = false;
  int significative = 0;
  unsigned long long modulo = 0;
  char testo[citazione_massima];  // a fixed array: no allocation per token
  std::size_t lunghezza = 0;
  bool troncato = false;
};

// 10^19 > 2^63, the largest magnitude of a 64-bit limit; 19 digits are below 10^19 < 2^64.
constexpr int cifre_esatte = 19;

void aggiungi(Token& t, char c, bool primo) {
  if (t.lunghezza < citazione_massima) {
    // Control characters would garble the diagnostic line.
    const unsigned char u = static_cast<unsigned char>(c);
    t.testo[t.lunghezza++] = (u < 32 || u == 127) ? '?' : c;
  } else {
    t.troncato = true;
  }
  if (primo && (c == '+' || c == '-')) {
    t.negativo = c == '-';
    return;
  }
  if (c < '0' || c > '9') {
    t.malformato = true;
    return;
  }
  t.cifre = true;
  if (t.significative == 0 && c == '0') return;
  if (t.significative <= cifre_esatte) ++t.significative;
  if (t.significative <= cifre_esatte) t.modulo = t.modulo * 10 + static_cast<unsigned>(c - '0');
}

// The magnitude of a limit, computed in unsigned arithmetic so that the most negative one has
// one too.
unsigned long long modulo_di(long long limite) {
  const auto u = static_cast<unsigned long long>(limite);
  return limite < 0 ? 0ULL - u : u;
}

// Whether the signed magnitude (negativo, m) lies in [minimo, massimo]; -0 is 0.
bool nellintervallo(bool negativo, unsigned long long m, long long minimo, long long massimo) {
  if (m == 0) return minimo <= 0 && massimo >= 0;
  if (negativo)
    return minimo < 0 && m <= modulo_di(minimo) && (massimo >= 0 || m >= modulo_di(massimo));
  return massimo >= 0 && m <= modulo_di(massimo) && (minimo < 0 || m >= modulo_di(minimo));
}

// The value of an accepted token: in range, so -m fits even when it is the most negative value.
long long valore_di(bool negativo, unsigned long long m) {
  if (!negativo || m == 0) return static_cast<long long>(m);
  return -static_cast<long long>(m - 1) - 1;
}

// Reads the next token into `t`, leaving the character after it in the stream.
// Returns false when the input ends before a token starts.
bool leggitoken(std::istream& in, Token& t) {
  std::streambuf* sb = in.rdbuf();
  using traits = std::char_traits<char>;
  int c = sb->sgetc();
  while (c != traits::eof() && spazio(c)) c = sb->snextc();
  if (c == traits::eof()) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
  }
  bool primo = true;
  while (c != traits::eof() && !spazio(c)) {
    aggiungi(t, traits::to_char_type(c), primo);
    primo = false;
    c = sb->snextc();
  }
  if (c == traits::eof()) in.setstate(std::ios::eofbit);
  return true;
}

}  // namespace

bool leggiintero(std::istream& in, std::ostream& out, std::ostream& err, const char* prompt,
                 long long minimo, long long massimo, long long& valore) {
  for (;;) {
    // No flush here: the console's input buffer writes the output out before it waits.
    out << prompt;
    if (!in.good()) return false;
    Token t;
    if (!leggitoken(in, t)) return false;
    if (t.cifre && !t.malformato && t.significative <= cifre_esatte &&
        nellintervallo(t.negativo, t.modulo, minimo, massimo)) {
      valore = valore_di(t.negativo, t.modulo);
      return true;
    }
    err << "Valore non valido: \"";
    err.write(t.testo, static_cast<std::streamsize>(t.lunghezza));
    err << (t.troncato ? "..." : "")
        << "\" non e' un intero tra " << minimo << " e " << massimo << "; inserirlo di nuovo."
        << std::endl;
  }
}

namespace {

template <typename Intero>
bool leggistandard(const char* prompt, Intero& valore) {
  long long v = 0;
  if (!leggiintero(std::cin, std::cout, std::cerr, prompt, std::numeric_limits<Intero>::min(),
                   std::numeric_limits<Intero>::max(), v))
    return false;
  valore = static_cast<Intero>(v);
  return true;
}

}  // namespace

bool leggiintero(const char* prompt, std::int32_t& valore) { return leggistandard(prompt, valore); }
bool leggiintero(const char* prompt, std::int16_t& valore) { return leggistandard(prompt, valore); }

}  // namespace console
