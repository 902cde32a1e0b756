// The input and output of the limit programs (limite_*.cpp): the part of a program's work that a
// program written for speed alone may do its own way. Standard input is read in blocks of 1 MiB
// and scanned in place; standard output is one buffer of 1 MiB, written when full and at the end.
// The tokens, their range check and the diagnostic for an invalid one are the programs' own, byte
// for byte, so a limit program writes what its program writes.
#ifndef BENCH_LIMITE_H
#define BENCH_LIMITE_H

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace limite {

constexpr std::size_t blocco = 1 << 20;

// Writes every byte or ends the process: the benchmark only ever writes to /dev/null or a file.
inline void scrivitutto(int fd, const char* da, std::size_t quanti) {
  while (quanti > 0) {
    const ssize_t n = ::write(fd, da, quanti);
    if (n <= 0) std::exit(1);
    da += n;
    quanti -= static_cast<std::size_t>(n);
  }
}

class Uscita {
 public:
  Uscita() : p_(dati_) {}
  ~Uscita() { svuota(); }
  Uscita(const Uscita&) = delete;
  Uscita& operator=(const Uscita&) = delete;

  void svuota() {
    scrivitutto(1, dati_, static_cast<std::size_t>(p_ - dati_));
    p_ = dati_;
  }
  // Room for `quanti` more bytes.
  void spazio(std::size_t quanti) {
    if (static_cast<std::size_t>(dati_ + sizeof dati_ - p_) < quanti) svuota();
  }
  template <std::size_t N>
  void testo(const char (&s)[N]) {
    spazio(N - 1);
    std::memcpy(p_, s, N - 1);
    p_ += N - 1;
  }
  void numero(long long v) {
    spazio(24);
    p_ = std::to_chars(p_, p_ + 24, v).ptr;
  }
  // A value and one byte after it, the listing's inner step.
  void numero(long long v, char dopo) {
    spazio(24);
    p_ = std::to_chars(p_, p_ + 24, v).ptr;
    *p_++ = dopo;
  }

 private:
  char dati_[blocco];
  char* p_;
};

inline bool spazio(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class Ingresso {
 public:
  Ingresso() : p_(dati_), fine_(dati_) {}
  Ingresso(const Ingresso&) = delete;
  Ingresso& operator=(const Ingresso&) = delete;

  // Writes the prompt and reads one integer in [minimo, massimo] as the programs do: a token of an
  // optional sign and decimal digits; any other token gets the programs' diagnostic on standard
  // error, the prompt again and the next token. False at the end of input.
  template <std::size_t N>
  bool leggi(Uscita& out, const char (&prompt)[N], long long minimo, long long massimo,
             long long& valore) {
    for (;;) {
      out.testo(prompt);
      if (!iniziotoken()) return false;
      // The usual token: up to 10 digits after an optional sign, then white space or the end.
      char* q = p_;
      const bool negativo = *q == '-';
      q += (*q == '-' || *q == '+');
      const char* const cifre = q;
      unsigned long long m = 0;
      unsigned d;
      while ((d = static_cast<unsigned char>(*q) - unsigned{'0'}) < 10 && q - cifre < 11) {
        m = m * 10 + d;
        ++q;
      }
      const std::size_t lunghe = static_cast<std::size_t>(q - cifre);
      if (lunghe > 0 && lunghe <= 10 && (q == fine_ ? finito_ : spazio(*q))) {
        const long long v = negativo ? -static_cast<long long>(m) : static_cast<long long>(m);
        if (v >= minimo && v <= massimo) {
          p_ = q;
          valore = v;
          return true;
        }
      }
      if (lento(minimo, massimo, valore)) return true;
    }
  }

 private:
  // Skips white space and makes sure that the next 64 bytes, or all up to the end, are in the
  // buffer; false at the end of input.
  bool iniziotoken() {
    for (;;) {
      while (p_ < fine_ && spazio(*p_)) ++p_;
      if (fine_ - p_ < 64 && !finito_) {
        riempi();
        continue;
      }
      return p_ < fine_;
    }
  }

  void riempi() {
    const std::size_t resto = static_cast<std::size_t>(fine_ - p_);
    std::memmove(dati_, p_, resto);
    p_ = dati_;
    fine_ = dati_ + resto;
    while (!finito_ && fine_ < dati_ + blocco) {
      const ssize_t n = ::read(0, fine_, static_cast<std::size_t>(dati_ + blocco - fine_));
      if (n <= 0) {
        finito_ = true;
        break;
      }
      fine_ += n;
      if (fine_ - p_ >= 64) break;
    }
    *fine_ = '\0';  // a byte that is no digit after the data, for the quick scan
  }

  int carattere() {
    if (p_ == fine_) {
      if (finito_) return -1;
      riempi();
      if (p_ == fine_) return -1;
    }
    return static_cast<unsigned char>(*p_);
  }

  // Any token, one byte at a time, as the programs' reader takes it. True with the value when it
  // is valid; otherwise the diagnostic, and false.
  bool lento(long long minimo, long long massimo, long long& valore) {
    bool negativo = false, cifre = false, malformato = false, troncato = false, primo = true;
    int significative = 0;
    unsigned long long modulo = 0;
    char testo[40 + 3];  // the quote, and enough after it to tell a character cut at its end
    std::size_t lunghezza = 0;
    for (int c = carattere(); c >= 0 && !spazio(static_cast<unsigned char>(c)); c = carattere()) {
      ++p_;
      if (lunghezza < sizeof testo)
        testo[lunghezza++] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
      else
        troncato = true;
      if (primo && (c == '+' || c == '-')) {
        negativo = c == '-';
      } else if (c < '0' || c > '9') {
        malformato = true;
      } else {
        cifre = true;
        if (significative > 0 || c != '0') {
          if (significative <= 19) ++significative;
          if (significative <= 19) modulo = modulo * 10 + static_cast<unsigned>(c - '0');
        }
      }
      primo = false;
    }
    if (cifre && !malformato && significative <= 19 && modulo <= 1ULL << 62) {
      const long long v = negativo ? -static_cast<long long>(modulo) : static_cast<long long>(modulo);
      if (v >= minimo && v <= massimo) {
        valore = v;
        return true;
      }
    }
    const std::size_t citati = citazione(testo, lunghezza, troncato);
    std::string riga = "Valore non valido: \"";
    riga.append(testo, citati);
    if (citati < lunghezza || troncato) riga += "...";
    riga += "\" non e' un intero tra " + std::to_string(minimo) + " e " + std::to_string(massimo) +
            "; inserirlo di nuovo.\n";
    scrivitutto(2, riga.data(), riga.size());
    return false;
  }

  // How many bytes a character takes that starts at `b`, `resto` bytes there: a valid UTF-8
  // sequence is one character, any other byte one on its own.
  static std::size_t carattere(const unsigned char* b, std::size_t resto) {
    std::size_t n = 1;
    unsigned char minimo = 0x80, massimo = 0xbf;
    if (b[0] >= 0xc2 && b[0] <= 0xdf) {
      n = 2;
    } else if (b[0] >= 0xe0 && b[0] <= 0xef) {
      n = 3;
      if (b[0] == 0xe0) minimo = 0xa0;
      if (b[0] == 0xed) massimo = 0x9f;
    } else if (b[0] >= 0xf0 && b[0] <= 0xf4) {
      n = 4;
      if (b[0] == 0xf0) minimo = 0x90;
      if (b[0] == 0xf4) massimo = 0x8f;
    }
    if (n == 1 || n > resto || b[1] < minimo || b[1] > massimo) return 1;
    for (std::size_t i = 2; i < n; ++i)
      if (b[i] < 0x80 || b[i] > 0xbf) return 1;
    return n;
  }

  // The bytes of the token the diagnostic quotes: all when they fit in 40, else the characters
  // that end within the first 40.
  static std::size_t citazione(const char* testo, std::size_t lunghezza, bool troncato) {
    if (!troncato && lunghezza <= 40) return lunghezza;
    const auto* b = reinterpret_cast<const unsigned char*>(testo);
    std::size_t fine = 0;
    for (;;) {
      const std::size_t n = carattere(b + fine, lunghezza - fine);
      if (fine + n > 40) return fine;
      fine += n;
    }
  }

  char dati_[blocco + 1];
  char* p_;
  char* fine_;
  bool finito_ = false;
};

// Releases a tree in postorder, children before their parent and the left subtree before the
// right, as the tree class does. The path from the root is kept on the stack; a node whose left
// subtree is done has its left link cleared, so that coming back up tells the two sides apart.
template <typename Nodo>
void rilascia(Nodo* radice, std::vector<Nodo*>& pila) {
  Nodo* n = radice;
  for (;;) {
    for (;;) {
      Nodo* const s = n->sinistro;
      Nodo* const d = n->destro;
      if (s != nullptr) {
        pila.push_back(n);
        n = s;
      } else if (d != nullptr) {
        pila.push_back(n);
        n = d;
      } else {
        break;
      }
    }
    delete n;
    for (;;) {
      if (pila.empty()) return;
      Nodo* const p = pila.back();
      if (p->sinistro != nullptr) {
        p->sinistro = nullptr;
        if (p->destro != nullptr) {
          n = p->destro;
          break;
        }
      }
      pila.pop_back();
      delete p;
    }
  }
}

}  // namespace limite

#endif
