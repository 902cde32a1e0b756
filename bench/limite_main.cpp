// limite_main: the work of `main` written for speed alone, the yardstick the program is held to.
// It builds the same unbalanced tree of alberobin::s_nodo records, one `new` per node and linked
// the way the tree links them; lists it in preorder; looks the value up with its depth and path
// sum; measures the height in a walk over every node; and releases the nodes children before
// their parent, the left subtree before the right. Only the input and output (limite.h) and the
// way a walk keeps its place (a stack of its own) are free.

#include <vector>

#include "classe_alberobin.h"
#include "limite.h"

namespace {

using nodo = alberobin::nodo;

// The new node gets its key and its three links as the tree's insertion sets them.
nodo nuovonodo(std::int32_t valore, nodo padre) {
  const nodo nuovo = new alberobin::s_nodo;
  nuovo->padre = padre;
  nuovo->destro = nullptr;
  nuovo->sinistro = nullptr;
  nuovo->codice = valore;
  return nuovo;
}

void inserisci(nodo& radice, std::int32_t valore) {
  if (radice == nullptr) {
    radice = nuovonodo(valore, nullptr);
    return;
  }
  nodo n = radice;
  for (;;) {
    const std::int32_t qui = n->codice;
    if (valore == qui) return;
    nodo& figlio = valore < qui ? n->sinistro : n->destro;
    if (figlio == nullptr) {
      figlio = nuovonodo(valore, n);
      return;
    }
    n = figlio;
  }
}

void preordine(nodo radice, limite::Uscita& out, std::vector<nodo>& pila) {
  nodo n = radice;
  for (;;) {
    out.numero(n->codice, '\n');
    const nodo s = n->sinistro;
    const nodo d = n->destro;
    if (s != nullptr) {
      if (d != nullptr) pila.push_back(d);
      n = s;
    } else if (d != nullptr) {
      n = d;
    } else if (!pila.empty()) {
      n = pila.back();
      pila.pop_back();
    } else {
      return;
    }
  }
}

std::int32_t altezza(nodo radice, std::vector<std::pair<nodo, std::int32_t>>& pila) {
  std::int32_t massimo = 0;
  nodo n = radice;
  std::int32_t livello = 0;
  for (;;) {
    if (livello > massimo) massimo = livello;
    const nodo s = n->sinistro;
    const nodo d = n->destro;
    if (s != nullptr) {
      if (d != nullptr) pila.emplace_back(d, livello + 1);
      n = s;
      ++livello;
    } else if (d != nullptr) {
      n = d;
      ++livello;
    } else if (!pila.empty()) {
      n = pila.back().first;
      livello = pila.back().second;
      pila.pop_back();
    } else {
      return massimo;
    }
  }
}

}  // namespace

int main() {
  static limite::Uscita out;
  static limite::Ingresso in;
  out.testo("\t--Acquisizione di un albero binario di ricerca di interi positivi--\n"
            "\t\tPer terminare inserire un intero negativo\n");
  nodo radice = nullptr;
  long long v;
  while (in.leggi(out, "Inserisci un intero positivo: ", INT32_MIN, INT32_MAX, v) && v >= 0)
    inserisci(radice, static_cast<std::int32_t>(v));
  out.testo("\n\n\tVisita dell'albero in preordine.\n\n");
  std::vector<nodo> pila;
  if (radice == nullptr)
    out.testo("\tAlbero privo di elementi!\n");
  else
    preordine(radice, out, pila);
  if (in.leggi(out, "\n\n\tInserire l'elemento da ricercare: ", INT32_MIN, INT32_MAX, v)) {
    const std::int32_t valore = static_cast<std::int32_t>(v);
    std::int64_t somma = 0;
    std::int32_t profondita = 0;
    nodo n = radice;
    while (n != nullptr && n->codice != valore) {
      somma += n->codice;
      n = valore < n->codice ? n->sinistro : n->destro;
      ++profondita;
    }
    if (radice == nullptr) out.testo("\tAlbero privo di elementi!\n");
    if (n != nullptr) {
      out.testo("\n\tL'elemento ");
      out.numero(valore);
      out.testo(" e' presente alla profondita' ");
      out.numero(profondita, '\n');
    } else {
      out.testo("\n\tL'elemento ");
      out.numero(valore);
      out.testo(" non e' presente.\n\n");
    }
    out.testo("Calcolo della somma dei nodi che si trovano tra la radice e l'elemento trovato: \n"
              "(se l'elemento non e' presente il risultato sara' -1)\n"
              "\tRisultato:  ");
    out.numero(n != nullptr ? somma + n->codice : -1);
    std::vector<std::pair<nodo, std::int32_t>> pila2;
    out.testo("\n\n\tLa profondita' dell'albero e': ");
    out.numero(radice != nullptr ? altezza(radice, pila2) : 0, '\n');
  } else {
    out.testo("\n");
  }
  out.svuota();
  if (radice != nullptr) limite::rilascia(radice, pila);
  return 0;
}
