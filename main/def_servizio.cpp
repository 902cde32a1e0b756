#include "servizio.h"

#include <algorithm>
#include <iostream>

using nodo = alberobin::nodo;
using tipoelem = alberobin::tipoelem;

namespace {

// The node after `corrente` in the preorder of the subtree under `n`, or null once the walk is
// over. With no child to go down to, it climbs through the parents until it comes up from a left
// child whose parent has a right one. `livello` follows the depth below n.
nodo successivo(const alberobin& albero, nodo n, nodo corrente, std::int32_t& livello) {
  if (!albero.sinistrovuoto(corrente)) {
    ++livello;
    return albero.figliosinistro(corrente);
  }
  if (!albero.destrovuoto(corrente)) {
    ++livello;
    return albero.figliodestro(corrente);
  }
  while (corrente != n) {
    const nodo padre = albero.binpadre(corrente);
    if (albero.figliosinistro(padre) == corrente && !albero.destrovuoto(padre))
      return albero.figliodestro(padre);
    --livello;
    corrente = padre;
  }
  return nullptr;
}

// The child of n on the side where the value would lie, or null when that child is missing
// (or the value is n's own).
nodo versovalore(const alberobin& albero, nodo n, tipoelem valore) {
  const tipoelem qui = albero.legginodo(n);
  if (valore < qui && !albero.sinistrovuoto(n)) return albero.figliosinistro(n);
  if (valore > qui && !albero.destrovuoto(n)) return albero.figliodestro(n);
  return nullptr;
}

}  // namespace

void inseriscivalore(tipoelem valore, nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) {
    albero.insbinradice(new alberobin::s_nodo);
    albero.scrivinodo(valore, albero.binradice());
    return;
  }
  for (;;) {
    const tipoelem qui = albero.legginodo(n);
    if (valore == qui) return;
    if (valore < qui) {
      if (albero.sinistrovuoto(n)) {
        albero.insfigliosinistro(n);
        albero.scrivinodo(valore, albero.figliosinistro(n));
        return;
      }
      n = albero.figliosinistro(n);
    } else {
      if (albero.destrovuoto(n)) {
        albero.insfigliodestro(n);
        albero.scrivinodo(valore, albero.figliodestro(n));
        return;
      }
      n = albero.figliodestro(n);
    }
  }
}

void preordine(nodo n, const alberobin& albero) {
  if (albero.binalberovuoto()) {
    std::cout << "\tAlbero privo di elementi!\n";
    return;
  }
  std::int32_t livello = 0;
  // One line a value, not flushed one by one: the prompt that follows flushes them all.
  for (nodo corrente = n; corrente != nullptr; corrente = successivo(albero, n, corrente, livello))
    std::cout << albero.legginodo(corrente) << '\n';
}

alberobin::boolean ricerca(tipoelem valore, nodo n, const alberobin& albero) {
  if (albero.binalberovuoto()) {
    std::cout << "\tAlbero privo di elementi!\n";
    return false;
  }
  while (albero.legginodo(n) != valore) {
    n = versovalore(albero, n, valore);
    if (n == nullptr) return false;
  }
  return true;
}

std::int32_t profondita(nodo n, const alberobin& albero) {
  // Both child tests are true on an empty tree, so n is never read then.
  if (albero.sinistrovuoto(n) && albero.destrovuoto(n)) return 0;
  std::int32_t livello = 0;
  std::int32_t altezza = 0;
  for (nodo corrente = n; corrente != nullptr;
       corrente = successivo(albero, n, corrente, livello))
    altezza = std::max(altezza, livello);
  return altezza;
}

std::int64_t sommapercorso(tipoelem valore, nodo n, const alberobin& albero) {
  if (albero.binalberovuoto()) return -1;
  std::int64_t somma = 0;
  for (;;) {
    somma += albero.legginodo(n);
    if (albero.legginodo(n) == valore) return somma;
    n = versovalore(albero, n, valore);
    if (n == nullptr) return -1;
  }
}

std::int32_t profonditaelemento(tipoelem valore, nodo n, const alberobin& albero) {
  if (albero.binalberovuoto()) return -1;
  std::int32_t profondita = 0;
  while (albero.legginodo(n) != valore) {
    n = versovalore(albero, n, valore);
    if (n == nullptr) return -1;
    ++profondita;
  }
  return profondita;
}
