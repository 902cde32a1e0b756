// What the two tree step views share (main on the 32-bit tree, magazzino on the 16-bit one): the
// program's input read and counted, the tree's values in the drawing's order, and the words for a
// walk down it.
#ifndef WEB_PASSI_ALBERO_H
#define WEB_PASSI_ALBERO_H

#include <sstream>
#include <string>
#include <vector>

#include "disegno.h"
#include "passi_comune.h"

namespace passopasso {

// The program's input as `leggi` (leggi_valori, leggi_voci: the program's own reading, as the
// drawing makes it) reads it from `testo`, `finito` when it ends there; its diagnostics are
// dropped, as the panel shows the program's own. Its entries are counted in `esito`, whose
// `completo` then says whether their steps are kept.
template <typename Leggi>
auto leggi_e_conta(Esito& esito, Leggi leggi, const std::string& testo, bool finito) {
  std::ostringstream err;
  auto letto = leggi(testo, finito, err);
  esito.conta(letto.voci.size());
  return letto;
}

// What `valori(n, v)` appends to v for each node n, in preorder (the drawing's order), the tree of
// either width walked through its public operations.
template <typename Albero, typename Valori>
std::vector<long long> preordine(const Albero& albero, Valori valori) {
  std::vector<long long> v;
  for (const typename Albero::nodo n : disegno::forma(albero).nodi) valori(n, v);
  return v;
}

// "50: 35 < 50 e il figlio sinistro manca".
inline std::string chiave_e_lato(long long valore, long long chiave, bool sinistra) {
  return std::to_string(chiave) + ": " + std::to_string(valore) + (sinistra ? " < " : " > ") +
         std::to_string(chiave) + " e il figlio " + (sinistra ? "sinistro" : "destro") + " manca";
}

// The walk's descent (discesa) followed by "; poi ", or nothing when it read a single node.
inline std::string letti(long long valore, const Cammino& c) {
  const std::string d = discesa(valore, c);
  return d.empty() ? "" : d + "; poi ";
}

// A step about a walk: its phase, its operation and the keys it read.
inline Passo passo_del_cammino(const std::string& fase, const std::string& operazione,
                               const Cammino& c) {
  Passo p;
  p.fase = fase;
  p.operazione = operazione;
  p.percorso = c.chiavi;
  return p;
}

}  // namespace passopasso

#endif
