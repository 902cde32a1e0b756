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

// One token as it is read: whether it is a well-formed number, its magnitude (saturated just above
// any limit, so leading zeros and long tokens cost nothing) and the start of its text.
struct Token {
  bool negativo = false;
  bool cifre = false;
  bool malformato = false;
  unsigned long long modulo = 0;
  std::string testo;
  bool troncato = false;
};

void aggiungi(Token& t, char c, bool primo) {
  if (t.testo.size() < citazione_massima) {
    // Control characters would garble the diagnostic line.
    const unsigned char u = static_cast<unsigned char>(c);
    t.testo += (u < 32 || u == 127) ? '?' : c;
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
  constexpr unsigned long long tetto = 1ULL << 62;  // beyond every limit the callers can give
  if (t.modulo < tetto) t.modulo = t.modulo * 10 + static_cast<unsigned>(c - '0');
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
    out << prompt << std::flush;
    if (!in.good()) return false;
    Token t;
    if (!leggitoken(in, t)) return false;
    if (t.cifre && !t.malformato) {
      const long long v = t.negativo ? -static_cast<long long>(t.modulo)
                                     : static_cast<long long>(t.modulo);
      if (v >= minimo && v <= massimo) {
        valore = v;
        return true;
      }
    }
    err << "Valore non valido: \"" << t.testo << (t.troncato ? "..." : "")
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
