// Reading one integer token from a stream, with an exact range check.
#include <cstring>
#include <iostream>
#include <limits>
#include <string>

#include "buffer.h"
#include "console.h"

namespace console {
namespace {

// White space as the C locale has it, whatever the global locale is: the blank, and \t \n \v \f \r,
// which are the codes 9 to 13.
bool spazio(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// How much of an invalid token the diagnostic quotes, in bytes; the quote is cut where a character
// begins (see lunghezza_citata).
constexpr std::size_t citazione_massima = 40;

// The longest UTF-8 character.
constexpr std::size_t carattere_massimo = 4;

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
  // A fixed array, no allocation per token: the quoted bytes, and enough after them to tell
  // whether the last character quoted is whole.
  char testo[citazione_massima + carattere_massimo - 1];
  std::size_t lunghezza = 0;
  bool troncato = false;
};

// 10^19 > 2^63, the largest magnitude of a 64-bit limit; 19 digits are below 10^19 < 2^64.
constexpr int cifre_esatte = 19;

void aggiungi(Token& t, char c, bool primo) {
  if (t.lunghezza < sizeof t.testo) {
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

// How many bytes a character takes that starts at `byte`, with `resto` bytes there: a valid UTF-8
// sequence is one character, and so is any other byte on its own.
std::size_t lunghezza_carattere(const unsigned char* byte, std::size_t resto) {
  const unsigned char b = byte[0];
  std::size_t n = 1;
  unsigned char minimo = 0x80, massimo = 0xbf;  // the range of the second byte
  if (b >= 0xc2 && b <= 0xdf) {
    n = 2;
  } else if (b >= 0xe0 && b <= 0xef) {
    n = 3;
    if (b == 0xe0) minimo = 0xa0;
    if (b == 0xed) massimo = 0x9f;
  } else if (b >= 0xf0 && b <= 0xf4) {
    n = 4;
    if (b == 0xf0) minimo = 0x90;
    if (b == 0xf4) massimo = 0x8f;
  }
  if (n == 1 || n > resto) return 1;
  if (byte[1] < minimo || byte[1] > massimo) return 1;
  for (std::size_t i = 2; i < n; ++i)
    if (byte[i] < 0x80 || byte[i] > 0xbf) return 1;
  return n;
}

// How much of the token's text the diagnostic quotes: all of it when it fits, otherwise the
// characters that end within the first citazione_massima bytes.
std::size_t lunghezza_citata(const Token& t) {
  if (!t.troncato && t.lunghezza <= citazione_massima) return t.lunghezza;
  const auto* byte = reinterpret_cast<const unsigned char*>(t.testo);
  std::size_t fine = 0;
  for (;;) {
    const std::size_t n = lunghezza_carattere(byte + fine, t.lunghezza - fine);
    if (fine + n > citazione_massima) return fine;
    fine += n;
  }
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

// The usual token, straight from the layer's input buffer: an optional sign and decimal digits
// whose value is in range, followed by white space, all among the bytes the buffer holds. Then it
// is used with the white space before it, its value is in `valore` and the result is true.
// Otherwise nothing is used, and the token is left to leggitoken, one byte at a time: a token that
// reaches the end of the bytes held (it may go on in the next block), one with any other byte, one
// out of range (its diagnostic quotes it). It assumes what Ingresso promises: the byte at fine() is
// a NUL, so every scan stops there without a test of the end. `inline` is only a hint to expand
// this short path where it is called; whether that happens is the compiler's choice, and nothing
// but speed depends on it.
inline bool rapido(Ingresso& buffer, long long minimo, long long massimo, long long& valore) {
  const char* const inizio = buffer.corrente();
  const char* p = inizio;
  while (spazio(*p)) ++p;
  const bool negativo = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char* const cifre = p;
  while (*p == '0') ++p;
  // The significant digits, up to the first byte that is none (at the latest the NUL at fine()).
  // Past 19 of them the magnitude may have wrapped, which unsigned arithmetic allows, and the
  // token is beyond every limit anyway.
  const char* const significative = p;
  unsigned long long modulo = 0;
  for (unsigned cifra; (cifra = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
    modulo = modulo * 10 + cifra;
  if (p - significative > cifre_esatte) return false;  // out of range
  if (p == cifre || !spazio(*p)) return false;  // the NUL at fine() is not white space
  if (!nellintervallo(negativo, modulo, minimo, massimo)) return false;
  valore = valore_di(negativo, modulo);
  buffer.avanza(static_cast<std::size_t>(p - inizio));
  return true;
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

// The prompt, straight into the layer's output buffer when there is one.
void scriviprompt(Uscita* uscita, std::ostream& out, const char* prompt, std::size_t lunghezza) {
  // No flush here: the console's input stream is tied to its output, and its buffer writes that
  // out only before it waits.
  if (uscita != nullptr)
    uscita->scrivi(prompt, lunghezza);
  else
    out.write(prompt, static_cast<std::streamsize>(lunghezza));
}

// The rest of leggi, apart so that the usual token's path stays short: the token rapido left,
// and after each invalid one its diagnostic, the prompt again and the next token.
bool leggilento(Ingresso* ingresso, Uscita* uscita, std::istream& in, std::ostream& out,
                std::ostream& err, const char* prompt, std::size_t lunghezza, long long minimo,
                long long massimo, long long& valore) {
  for (;;) {
    Token t;
    if (!leggitoken(in, t)) return false;
    if (t.cifre && !t.malformato && t.significative <= cifre_esatte &&
        nellintervallo(t.negativo, t.modulo, minimo, massimo)) {
      valore = valore_di(t.negativo, t.modulo);
      return true;
    }
    const std::size_t citati = lunghezza_citata(t);
    err << "Valore non valido: \"";
    err.write(t.testo, static_cast<std::streamsize>(citati));
    err << (citati < t.lunghezza || t.troncato ? "..." : "")
        << "\" non e' un intero tra " << minimo << " e " << massimo << "; inserirlo di nuovo."
        << std::endl;
    scriviprompt(uscita, out, prompt, lunghezza);
    if (!in.good()) return false;
    if (ingresso != nullptr && rapido(*ingresso, minimo, massimo, valore)) return true;
  }
}

// leggiintero, with the layer's buffers when `in` and `out` use them (else null): the prompt goes
// straight into the output buffer, and the usual token is taken straight from the input buffer.
bool leggi(Ingresso* ingresso, Uscita* uscita, std::istream& in, std::ostream& out,
           std::ostream& err, const char* prompt, std::size_t lunghezza, long long minimo,
           long long massimo, long long& valore) {
  scriviprompt(uscita, out, prompt, lunghezza);
  if (!in.good()) return false;
  if (ingresso != nullptr && rapido(*ingresso, minimo, massimo, valore)) return true;
  return leggilento(ingresso, uscita, in, out, err, prompt, lunghezza, minimo, massimo, valore);
}

}  // namespace

bool leggiintero(std::istream& in, std::ostream& out, std::ostream& err, const char* prompt,
                 long long minimo, long long massimo, long long& valore) {
  return leggi(dynamic_cast<Ingresso*>(in.rdbuf()), nullptr, in, out, err, prompt,
               std::strlen(prompt), minimo, massimo, valore);
}

namespace {

// The reading on the standard streams, for one width. When both standard streams are on the
// layer's buffers, the prompt goes straight into the output buffer and the usual token is taken by
// rapido with the range a constant; anything else (another token, the end of the buffer's bytes,
// streams with buffers of their own) goes through leggilento or leggi, as for any stream. A hint
// to expand it where it is called, as for rapido.
template <typename Intero>
inline bool leggistandard(const char* prompt, std::size_t lunghezza, Intero& valore) {
  constexpr long long minimo = std::numeric_limits<Intero>::min();
  constexpr long long massimo = std::numeric_limits<Intero>::max();
  Ingresso* const ingresso = ingresso_standard();
  Uscita* const uscita = uscita_standard();
  long long v = 0;
  bool letto;
  if (ingresso != nullptr && uscita != nullptr) {
    uscita->scrivi(prompt, lunghezza);
    // No look at the stream's state first: once the input has ended the buffer holds nothing.
    if (rapido(*ingresso, minimo, massimo, v)) {
      valore = static_cast<Intero>(v);
      return true;
    }
    if (!std::cin.good()) return false;
    letto = leggilento(ingresso, uscita, std::cin, std::cout, std::cerr, prompt, lunghezza, minimo,
                       massimo, v);
  } else {
    letto = leggi(ingresso, uscita, std::cin, std::cout, std::cerr, prompt, lunghezza, minimo,
                  massimo, v);
  }
  if (letto) valore = static_cast<Intero>(v);
  return letto;
}

}  // namespace

bool leggiintero(const char* prompt, std::size_t lunghezza, std::int32_t& valore) {
  return leggistandard(prompt, lunghezza, valore);
}
bool leggiintero(const char* prompt, std::size_t lunghezza, std::int16_t& valore) {
  return leggistandard(prompt, lunghezza, valore);
}

}  // namespace console
