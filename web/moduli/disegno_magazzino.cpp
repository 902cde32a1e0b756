// magazzino's drawing module: the dialogue's input so far, read by the program's own reader, fills
// the warehouse tree through the program's services; the page gets the tree walked through the
// class's public operations, each node with its code and total, the searched code's path, and the
// overview of the tree's shape.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "classe_alberobin.h"
#include "console.h"
#include "disegno.h"
#include "leggi_valore.h"
#include "servizio.h"

namespace {

disegno::Risposta risposta;

// A code is the tree's key, a quantity what a node holds as its total.
using codice_t = alberobin::tipoelem;
using quantita_t = decltype(alberobin::s_nodo::numpezzi);

// The codes of the entries, in their order.
template <typename Voci>
std::vector<long long> codici(const Voci& voci) {
  std::vector<long long> c;
  for (const auto& voce : voci) c.push_back(voce.first);
  return c;
}

}  // namespace

// `testo`: the `lunghezza` bytes of input given so far; `finito`: whether the input has ended
// there; `massimo`: how many nodes a tree may have to be described whole (a larger one is described
// around its root and the searched code's path, with the overview of its whole shape). Returns the drawing as JSON text, valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* disegna(const char* testo, int lunghezza, int finito,
                                                    int massimo) {
  std::ostringstream err;
  const auto letto = disegno::leggi_voci<codice_t, quantita_t>(
      std::string(testo, static_cast<std::size_t>(lunghezza)), finito != 0, err);
  alberobin albero;
  long long rifiutate = 0;
  for (const auto& voce : letto.voci)
    if (!inserisci(voce.first, voce.second, albero.binradice(), albero)) ++rifiutate;
  const bool acquisito = letto.acquisito;  // the acquisition has ended
  const bool cercato = letto.cercato;
  const codice_t codice = letto.chiave;

  const auto f = disegno::forma(albero);
  alberobin::nodo cercato_nodo = nullptr;
  if (cercato) cercato_nodo = cercanodo(codice, albero.binradice(), albero);
  const long long trovato = disegno::indice(albero, f, cercato_nodo);  // position in preorder
  const auto scelto = disegno::scelti(f, trovato, massimo);
  std::vector<long long> nuovo;
  risposta = disegno::Risposta();
  risposta
      .grezzo("nodi", disegno::json_scelti(
                          albero, f, scelto,
                          [](alberobin::nodo n) { return static_cast<long long>(leggiquantita(n)); },
                          true, disegno::inserzioni(albero, f, codici(letto.voci)), nuovo))
      .vero("acquisito", acquisito)
      .numero("rifiutate", rifiutate)
      .vero("cercato", cercato);
  disegno::panoramica(risposta, f);
  if (cercato) {
    risposta.numero("valore", codice).vero("presente", cercato_nodo != nullptr);
    if (cercato_nodo != nullptr)
      risposta.numero("totale", ricercaquantita(codice, albero.binradice(), albero));
    risposta.numero("trovato", trovato < 0 ? -1 : nuovo[static_cast<std::size_t>(trovato)])
        .numeri("percorso", disegno::percorso_scelto(f, trovato, nuovo));
  }
  risposta.diagnostiche("rifiuti", err.str());
  return risposta.fine();
}
