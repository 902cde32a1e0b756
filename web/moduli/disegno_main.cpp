// main's drawing module: the dialogue's input so far, read by the program's own reader, builds the
// tree with the program's services; the page gets the tree walked through the class's public
// operations, the search's path (to the value, or to where it fell off the tree) with the value's
// depth and path sum, the height, and the overview of the tree's shape.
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
// there; `massimo`: how many nodes a tree may have to be described whole (a larger one is described
// around its root and the search's path, with the overview of its whole shape). Returns the drawing as JSON text, valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* disegna(const char* testo, int lunghezza, int finito,
                                                    int massimo) {
  std::ostringstream err;
  const auto letto = disegno::leggi_valori<tipoelem>(
      std::string(testo, static_cast<std::size_t>(lunghezza)), finito != 0, err);
  alberobin albero;
  for (const tipoelem valore : letto.voci) inseriscivalore(valore, albero.binradice(), albero);
  const bool acquisito = letto.acquisito;  // the acquisition has ended
  const bool cercato = letto.cercato;
  const tipoelem valore = letto.chiave;

  const auto f = disegno::forma(albero);
  tipoelem v = valore;
  bool presente = false;
  long long trovato = -1;  // positions in preorder
  long long ultimo = -1;
  if (cercato) {
    std::ostringstream scarto;  // ricerca writes its own line on an empty tree
    auto* uscita = std::cout.rdbuf(scarto.rdbuf());
    presente = ricerca(v, albero.binradice(), albero);
    std::cout.rdbuf(uscita);
    // The path drawn is the search's walk: up to the value found, or, for an absent one, up to
    // the node whose child on the value's side is missing, where the walk fell off the tree.
    for (long long i = f.size() == 0 ? -1 : 0; i >= 0;) {
      ultimo = i;
      const tipoelem qui = albero.legginodo(f.nodi[static_cast<std::size_t>(i)]);
      if (v == qui) {
        trovato = i;
        break;
      }
      i = f.figlio(i, v < qui);
    }
    if (!presente) trovato = -1;
  }
  const auto scelto = disegno::scelti(f, ultimo, massimo);
  std::vector<long long> nuovo;
  risposta = disegno::Risposta();
  risposta
      .grezzo("nodi", disegno::json_scelti(albero, f, scelto, [](alberobin::nodo) { return 0LL; },
                                           false,
                                           disegno::inserzioni(albero, f, std::vector<long long>(
                                                                              letto.voci.begin(),
                                                                              letto.voci.end())),
                                           nuovo))
      .numero("altezza", profondita(albero.binradice(), albero))
      .vero("acquisito", acquisito)
      .vero("cercato", cercato);
  disegno::panoramica(risposta, f);
  if (cercato) {
    risposta.numero("valore", v)
        .vero("presente", presente)
        .numero("profondita", profonditaelemento(v, albero.binradice(), albero))
        .grezzo("somma", "\"" + std::to_string(sommapercorso(v, albero.binradice(), albero)) + "\"")
        .numero("trovato", trovato < 0 ? -1 : nuovo[static_cast<std::size_t>(trovato)])
        .numeri("percorso", disegno::percorso_scelto(f, ultimo, nuovo));
  }
  risposta.diagnostiche("rifiuti", err.str());
  return risposta.fine();
}
