// The integer reader against an exact model of it (modello_lettura.h) over many tokens: every
// length from 1 to 45 digits, signs and leading zeros, the neighbours of every power of two from
// 2^15 to 2^66 and of every limit, and junk, at several ranges, one token at a time and in
// sequences. LETTURA_SEME overrides the seed of the random sequences; a failure prints it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "modello_lettura.h"

namespace {

using modello::Intervallo;
using modello::intervalli;
using modello::Numero;

// --- decimal strings, built without any integer type that could overflow ------------------------

std::string raddoppia(const std::string& s) {
  std::string r(s.size(), '0');
  int riporto = 0;
  for (std::size_t i = s.size(); i-- > 0;) {
    const int d = (s[i] - '0') * 2 + riporto;
    r[i] = static_cast<char>('0' + d % 10);
    riporto = d / 10;
  }
  return riporto ? "1" + r : r;
}

std::string potenza2(int k) {
  std::string s = "1";
  for (int i = 0; i < k; ++i) s = raddoppia(s);
  return s;
}

// Adds (verso 1) or takes (verso -1) one unit; taking needs a magnitude above zero.
std::string passo(std::string s, int verso) {
  std::size_t i = s.size();
  while (i-- > 0) {
    if (verso > 0 && s[i] != '9') {
      ++s[i];
      return s;
    }
    if (verso < 0 && s[i] != '0') {
      --s[i];
      return modello::numero(false, s).modulo;
    }
    s[i] = verso > 0 ? '0' : '9';
  }
  return "1" + s;
}

// n + d, for a small d.
Numero vicino(Numero n, int d) {
  for (; d > 0; --d) {
    if (n.negativo) {
      n = modello::numero(true, passo(n.modulo, -1));
    } else {
      n.modulo = passo(n.modulo, 1);
    }
  }
  for (; d < 0; ++d) {
    if (n.negativo || n.modulo == "0") {
      n.negativo = true;
      n.modulo = passo(n.modulo, 1);
    } else {
      n.modulo = passo(n.modulo, -1);
    }
  }
  return n;
}

// The neighbours of every power of two and of every limit in the table, with each sign and with
// leading zeros, each alone on the input, at every range.
TEST(LeggiInteroModello, PowersOfTwoAndLimitsWithTheirNeighbours) {
  std::vector<Numero> centri;
  for (int k = 15; k <= 66; ++k) centri.push_back(modello::numero(false, potenza2(k)));
  for (const Intervallo& i : intervalli) {
    centri.push_back(modello::numero(i.minimo));
    centri.push_back(modello::numero(i.massimo));
  }
  int errati = 0;
  for (const Intervallo& i : intervalli) {
    for (const Numero& centro : centri) {
      for (int d = -2; d <= 2; ++d) {
        const Numero n = vicino(centro, d);
        for (const char* segno : {"", "+", "-"}) {
          if (n.negativo && *segno != '-') continue;  // the sign of a negative neighbour is fixed
          for (const char* zeri : {"", "000"}) {
            const std::string token = std::string(segno) + zeri + n.modulo;
            for (const char* dopo : {"", "\n"}) {
              const std::string esito = modello::verifica(token + dopo, i.minimo, i.massimo);
              if (!esito.empty() && ++errati <= 5)
                ADD_FAILURE() << "range [" << i.minimo << ", " << i.massimo << "], input "
                              << modello::mostra(token + dopo) << ": " << esito;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(errati, 0) << "inputs that differ from the model";
}

// --- random sequences ---------------------------------------------------------------------------

class Casuale {
 public:
  explicit Casuale(std::uint64_t seme) : motore_(seme) {}
  std::size_t sotto(std::size_t quanti) { return static_cast<std::size_t>(motore_() % quanti); }
  bool su(unsigned cento) { return sotto(100) < cento; }  // true `cento` times in a hundred

 private:
  std::mt19937_64 motore_;
};

std::string cifre(Casuale& r, std::size_t quante) {
  std::string s;
  for (std::size_t i = 0; i < quante; ++i) s += static_cast<char>('0' + r.sotto(10));
  return s;
}

// A well-formed token around `n`: its own sign (a blank or a plus before a positive one, at times
// a minus, which makes it another number) and at times leading zeros.
std::string scrivi(Casuale& r, const Numero& n) {
  std::string segno = n.negativo ? "-" : (r.su(25) ? "+" : (r.su(15) ? "-" : ""));
  const std::string zeri = r.su(25) ? std::string(1 + r.sotto(30), '0') : "";
  return segno + zeri + n.modulo;
}

// A token made invalid: a foreign byte put in (among them '/' and ':', next to the digits in the
// code), a doubled sign, a sign alone, or foreign bytes only.
std::string guasto(Casuale& r, std::string t) {
  static const char estranei[] = "+-.xXeE,abz_/:\x01\x7f\x80\xff";
  const char c = estranei[r.sotto(sizeof estranei - 1)];
  switch (r.sotto(4)) {
    case 0: return t.insert(r.sotto(t.size() + 1), 1, c);
    case 1: return (r.su(50) ? "--" : "+-") + t;
    case 2: return r.su(50) ? "+" : "-";
    default: {
      std::string s;
      for (std::size_t i = 1 + r.sotto(12); i > 0; --i) s += estranei[r.sotto(sizeof estranei - 1)];
      return s;
    }
  }
}

std::string token(Casuale& r) {
  const std::size_t tipo = r.sotto(100);
  Numero n;
  if (tipo < 30) {  // any length from 1 to 45 digits
    const std::size_t lunghezza = 1 + r.sotto(45);
    n = modello::numero(false, std::to_string(1 + r.sotto(9)) + cifre(r, lunghezza - 1));
  } else if (tipo < 50) {  // next to a power of two
    n = vicino(modello::numero(false, potenza2(15 + static_cast<int>(r.sotto(52)))),
               static_cast<int>(r.sotto(5)) - 2);
  } else if (tipo < 75) {  // next to a limit
    const Intervallo& i = intervalli[r.sotto(std::size(intervalli))];
    n = vicino(modello::numero(r.su(50) ? i.minimo : i.massimo), static_cast<int>(r.sotto(5)) - 2);
  } else {  // small
    n = modello::numero(r.su(30), cifre(r, 1 + r.sotto(3)));
  }
  const std::string t = scrivi(r, n);
  return r.su(15) ? guasto(r, t) : t;
}

std::string spazi(Casuale& r) {
  static const char bianchi[] = " \t\n\v\f\r";
  std::string s;
  for (std::size_t i = 1 + (r.su(20) ? r.sotto(3) : 0); i > 0; --i) s += bianchi[r.sotto(6)];
  return s;
}

std::uint64_t seme() {
  const char* s = std::getenv("LETTURA_SEME");
  return s && *s ? std::strtoull(s, nullptr, 10) : 20240917;
}

// Inputs of one to eight tokens, with white space of every kind before, between and (at times)
// after them, at a range drawn from the table; every answer of the reader, call after call, must
// be the model's.
TEST(LeggiInteroModello, RandomSequencesAgreeWithTheModel) {
  constexpr int casi = 4000;
  const std::uint64_t s = seme();
  Casuale r(s);
  int errati = 0;
  for (int caso = 0; caso < casi; ++caso) {
    const Intervallo& i = intervalli[r.sotto(std::size(intervalli))];
    std::string input = r.su(20) ? spazi(r) : "";
    for (std::size_t n = 1 + r.sotto(8); n > 0; --n) input += token(r) + (n > 1 ? spazi(r) : "");
    if (r.su(50)) input += spazi(r);
    const std::string esito = modello::verifica(input, i.minimo, i.massimo);
    if (esito.empty()) continue;
    if (++errati <= 5)
      ADD_FAILURE() << "LETTURA_SEME=" << s << " case " << caso << ", range [" << i.minimo << ", "
                    << i.massimo << "], input " << modello::mostra(input) << ": " << esito;
  }
  EXPECT_EQ(errati, 0) << "cases that differ from the model, of " << casi << " (LETTURA_SEME="
                       << s << ")";
}

}  // namespace
