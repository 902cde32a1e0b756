// main's class view: the tree of VERIFICA_CLASSE driven through what main's dialogue and services
// make on it for the input (the model's main.cpp and def_servizio.cpp): each value inserted, the
// walk in preorder, the search of the last value read (ricerca, profonditaelemento,
// sommapercorso), the height, and the destructor at main's end, one step per node released.
//
//   classe_main <main's input> <steps' file>
//
// Its reading is the console layer's (web/moduli/leggi_valore.h); the tree's steps are
// albero_vista.h's, its watch and writer vista.h's.
#include VERIFICA_CLASSE

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "albero_vista.h"
#include "leggi_valore.h"

namespace {

namespace op = verifica::op;
using vista::albero::Albero;
using vista::albero::Discesa;

// preordine's walk: each node's key, then its left subtree, then its right, the right subtrees
// still to walk on a stack; at most `limite` nodes.
void preordine(Albero& t, std::size_t limite) {
  Discesa d;
  const vista::Conti c = vista::misura("preordine", "", false, [&] {
    if (op::binalberovuoto(*t)) return;
    std::vector<NodoAlbero> dapercorrere;
    NodoAlbero n = op::binradice(*t);
    while (d.letti.size() < limite) {
      d.letti.push_back(op::legginodo(*t, n));
      const bool sinistro = !op::sinistrovuoto(*t, n);
      const bool destro = !op::destrovuoto(*t, n);
      if (sinistro && destro) dapercorrere.push_back(op::figliodestro(*t, n));
      if (sinistro) {
        n = op::figliosinistro(*t, n);
      } else if (destro) {
        n = op::figliodestro(*t, n);
      } else if (!dapercorrere.empty()) {
        n = dapercorrere.back();
        dapercorrere.pop_back();
      } else {
        return;
      }
    }
    d.interrotta = true;
  });
  passopasso::Passo p = vista::passo(
      "visita in preordine", "preordine", "",
      "preordine " + vista::albero::letti(d) + vista::memoria(c) + "." +
          vista::albero::interrotta(d, limite));
  p.percorso = std::move(d.letti);
  vista::scrivi(std::move(p), c);
}

// A descent of the search phase (ricerca, profonditaelemento, sommapercorso), its result in
// `valori`: what the key's walk gives by the keys read.
void cerca(Albero& t, long long v, std::size_t limite, const std::string& operazione) {
  Discesa d;
  const vista::Conti c =
      vista::misura(operazione, "", false, [&] { d = vista::albero::cerca(t, v, limite, true); });
  long long risultato = d.trovato ? 1 : 0;
  if (operazione == "profonditaelemento")
    risultato = d.trovato ? static_cast<long long>(d.letti.size()) - 1 : -1;
  if (operazione == "sommapercorso") {
    risultato = -1;
    if (d.trovato) {
      risultato = 0;
      for (const long long k : d.letti) risultato += k;
    }
  }
  passopasso::Passo p = vista::passo(
      "ricerca", operazione, "",
      operazione + "(" + std::to_string(v) + ") " + vista::albero::letti(d) + ": dà " +
          std::to_string(risultato) + vista::memoria(c) + "." +
          vista::albero::interrotta(d, limite));
  p.percorso = std::move(d.letti);
  p.valori = {risultato};
  vista::scrivi(std::move(p), c);
}

// profondita's walk: every node, each with its level, by the child tests alone; the height in
// `valori`.
void altezza(Albero& t, std::size_t limite) {
  long long altezza = 0;
  std::size_t visti = 0;
  const vista::Conti c = vista::misura("profondita", "", false, [&] {
    NodoAlbero n = op::binradice(*t);
    if (op::sinistrovuoto(*t, n) && op::destrovuoto(*t, n)) return;
    std::vector<std::pair<NodoAlbero, long long>> dapercorrere;
    long long livello = 0;
    for (; visti < limite; ++visti) {
      altezza = std::max(altezza, livello);
      const bool sinistro = !op::sinistrovuoto(*t, n);
      const bool destro = !op::destrovuoto(*t, n);
      if (sinistro && destro) dapercorrere.push_back({op::figliodestro(*t, n), livello + 1});
      if (sinistro || destro) {
        n = sinistro ? op::figliosinistro(*t, n) : op::figliodestro(*t, n);
        ++livello;
      } else if (!dapercorrere.empty()) {
        n = dapercorrere.back().first;
        livello = dapercorrere.back().second;
        dapercorrere.pop_back();
      } else {
        return;
      }
    }
  });
  passopasso::Passo p =
      vista::passo("altezza", "profondita", "",
                   "profondita visita l'albero coi soli test dei figli: dà " +
                       std::to_string(altezza) + vista::memoria(c) + "." +
                       (visti == limite ? " Dopo " + std::to_string(limite) +
                                              " nodi, quanti l'albero può averne, il passo si ferma."
                                        : std::string()));
  p.valori = {altezza};
  vista::scrivi(std::move(p), c);
}

}  // namespace

int main(int argc, char** argv) {
  std::ostringstream err;
  const auto letto =
      disegno::leggi_valori<std::int32_t>(vista::avvia(argc, argv, "main"), true, err);
  std::optional<Albero> albero;
  if (vista::albero::crea(albero, "inserimento")) {
    vista::albero::Chiavi chiavi;
    for (const std::int32_t v : letto.voci)
      vista::albero::passo_inserimento(*albero, chiavi, v, "inserimento", "inseriscivalore");
    preordine(*albero, chiavi.chiavi.size());
    if (letto.cercato) {
      cerca(*albero, letto.chiave, chiavi.limite(), "ricerca");
      cerca(*albero, letto.chiave, chiavi.limite(), "profonditaelemento");
      cerca(*albero, letto.chiave, chiavi.limite(), "sommapercorso");
      altezza(*albero, chiavi.limite());
    }
    vista::albero::rilascia(albero);
  }
  vista::fine(letto.voci.size());
  return 0;
}
