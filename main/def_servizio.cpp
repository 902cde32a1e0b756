#include "servizio.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "console.h"

using nodo = alberobin::nodo;
using tipoelem = alberobin::tipoelem;

namespace {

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
  // The right subtrees still to be listed, the innermost on top: at most one per level.
  std::vector<nodo> dapercorrere;
  nodo corrente = n;
  for (;;) {
    // One line a value, straight into the console's buffer: a stream insertion costs more than
    // the visit. Not flushed one by one: the prompt that follows writes them all out.
    console::scrivinumero(albero.legginodo(corrente), '\n');
    if (!albero.sinistrovuoto(corrente)) {
      if (!albero.destrovuoto(corrente)) {
        dapercorrere.push_back(albero.figliodestro(corrente));
      }
      corrente = albero.figliosinistro(corrente);
    } else if (!albero.destrovuoto(corrente)) {
      corrente = albero.figliodestro(corrente);
    } else if (!dapercorrere.empty()) {
      corrente = dapercorrere.back();
      dapercorrere.pop_back();
    } else {
      return;
    }
  }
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
  // The right subtrees still to be measured, each with its depth below n: at most one per level.
  struct Sottoalbero {
    nodo radice;
    std::int32_t livello;
  };
  std::vector<Sottoalbero> dapercorrere;
  nodo corrente = n;
  std::int32_t livello = 0;
  std::int32_t altezza = 0;
  for (;;) {
    altezza = std::max(altezza, livello);
    if (!albero.sinistrovuoto(corrente)) {
      if (!albero.destrovuoto(corrente)) {
        dapercorrere.push_back({albero.figliodestro(corrente), livello + 1});
      }
      corrente = albero.figliosinistro(corrente);
      ++livello;
    } else if (!albero.destrovuoto(corrente)) {
      corrente = albero.figliodestro(corrente);
      ++livello;
    } else if (!dapercorrere.empty()) {
      corrente = dapercorrere.back().radice;
      livello = dapercorrere.back().livello;
      dapercorrere.pop_back();
    } else {
      return altezza;
    }
  }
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
