// main's drawing module: the dialogue's input so far, read by the program's own reader, builds the
// tree with the program's services; the page gets the tree walked through the class's public
// operations, the search's path (to the value, or to where it fell off the tree) with the value's
// depth and path sum, and the height.
#include <emscripten.h>

#include <iostream>
#include <sstream>
#include <string>

#include "classe_alberobin.h"
#include "console.h"
#include "disegno.h"
#include "leggi_valore.h"
#include "servizio.h"

namespace {

disegno::Risposta risposta;

using tipoelem = alberobin::tipoelem;

}  // namespace

// `testo`: the `lunghezza` bytes of input given so far; `finito`: whether the input has ended
// there; `massimo`: how many nodes to describe at most. Returns the drawing as JSON text, valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* disegna(const char* testo, int lunghezza, int finito,
                                                    int massimo) {
  std::istringstream in(std::string(testo, static_cast<std::size_t>(lunghezza)));
  std::ostringstream err;
  alberobin albero;
  tipoelem valore = 0;
  bool acquisito = false;  // the acquisition has ended
  for (;;) {
    if (!disegno::leggi(in, err, valore)) {
      acquisito = finito != 0;
      break;
    }
    if (valore < 0) {
      acquisito = true;
      break;
    }
    inseriscivalore(valore, albero.binradice(), albero);
  }
  bool cercato = false;
  if (acquisito) cercato = disegno::leggi(in, err, valore);

  const auto quanti = static_cast<std::size_t>(massimo);
  std::vector<alberobin::nodo> posizioni;
  const auto nodi =
      disegno::preordine(albero, [](alberobin::nodo) { return 0LL; }, quanti, posizioni);
  risposta = disegno::Risposta();
  risposta.grezzo("nodi", disegno::json_nodi(nodi, false))
      .numero("quanti", static_cast<long long>(posizioni.size()))
      .numero("altezza", profondita(albero.binradice(), albero))
      .vero("acquisito", acquisito)
      .vero("cercato", cercato);
  if (cercato) {
    const tipoelem v = valore;
    std::ostringstream scarto;  // ricerca writes its own line on an empty tree
    auto* uscita = std::cout.rdbuf(scarto.rdbuf());
    const bool presente = ricerca(v, albero.binradice(), albero);
    std::cout.rdbuf(uscita);
    alberobin::nodo trovato = nullptr;
    for (std::size_t i = 0; presente && trovato == nullptr && i < posizioni.size(); ++i)
      if (albero.legginodo(posizioni[i]) == v) trovato = posizioni[i];
    // The path drawn is the search's walk: up to the value found, or, for an absent one, up to
    // the node whose child on the value's side is missing, where the walk fell off the tree.
    alberobin::nodo ultimo = trovato;
    if (!presente && !albero.binalberovuoto()) {
      ultimo = albero.binradice();
      for (;;) {
        const tipoelem qui = albero.legginodo(ultimo);
        if (v < qui && !albero.sinistrovuoto(ultimo)) ultimo = albero.figliosinistro(ultimo);
        else if (v > qui && !albero.destrovuoto(ultimo)) ultimo = albero.figliodestro(ultimo);
        else break;
      }
    }
    risposta.numero("valore", v)
        .vero("presente", presente)
        .numero("profondita", profonditaelemento(v, albero.binradice(), albero))
        .grezzo("somma", "\"" + std::to_string(sommapercorso(v, albero.binradice(), albero)) + "\"")
        .numero("trovato", disegno::posizione(trovato, posizioni))
        .numeri("percorso", disegno::percorso(albero, ultimo, posizioni, quanti));
  }
  risposta.diagnostiche("rifiuti", err.str());
  return risposta.fine();
}
