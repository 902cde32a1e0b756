// The tree drawings' reading of one value, as the program reads it: the console layer's reader
// over the whole range of the value's type, its prompts kept apart (the panel shows the program's
// own) and its diagnostics on `err`; and of a tree program's whole input, for its drawing and its
// step view.
#ifndef WEB_LEGGI_VALORE_H
#define WEB_LEGGI_VALORE_H

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console.h"

namespace disegno {

template <typename Intero>
bool leggi(std::istream& in, std::ostream& err, Intero& valore) {
  std::ostringstream eco;
  long long v = 0;
  if (!console::leggiintero(in, eco, err, "", std::numeric_limits<Intero>::min(),
                            std::numeric_limits<Intero>::max(), v))
    return false;
  valore = static_cast<Intero>(v);
  return true;
}

// What a tree program reads: its entries; whether their acquisition has ended, at its end mark or
// where the input ends when `finito`; whether the key to look for was read after it; `chiave`, the
// last key read (the one looked for, when read).
template <typename Voce, typename Chiave>
struct Ingresso {
  std::vector<Voce> voci;
  bool acquisito = false;
  bool cercato = false;
  Chiave chiave = 0;
};

// main's input: values until a negative one, then the value to look for.
template <typename Intero>
Ingresso<Intero, Intero> leggi_valori(const std::string& testo, bool finito, std::ostream& err) {
  std::istringstream in(testo);
  Ingresso<Intero, Intero> letto;
  for (;;) {
    if (!leggi(in, err, letto.chiave)) {
      letto.acquisito = finito;
      break;
    }
    if (letto.chiave < 0) {
      letto.acquisito = true;
      break;
    }
    letto.voci.push_back(letto.chiave);
  }
  letto.cercato = letto.acquisito && leggi(in, err, letto.chiave);
  return letto;
}

// magazzino's input: a code and its quantity until the code 0, then the code to look for.
template <typename Codice, typename Quantita>
Ingresso<std::pair<Codice, Quantita>, Codice> leggi_voci(const std::string& testo, bool finito,
                                                        std::ostream& err) {
  std::istringstream in(testo);
  Ingresso<std::pair<Codice, Quantita>, Codice> letto;
  Quantita quantita = 0;
  for (;;) {
    if (!leggi(in, err, letto.chiave)) {
      letto.acquisito = finito;
      break;
    }
    if (letto.chiave == 0) {
      letto.acquisito = true;
      break;
    }
    if (!leggi(in, err, quantita)) {
      letto.acquisito = finito;
      break;
    }
    letto.voci.push_back({letto.chiave, quantita});
  }
  letto.cercato = letto.acquisito && leggi(in, err, letto.chiave);
  return letto;
}

}  // namespace disegno

#endif
