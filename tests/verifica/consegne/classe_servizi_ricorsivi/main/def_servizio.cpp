/*
 * Builds and queries a binary search tree of distinct values through the tree's own operations,
 * with smaller values on the left and larger ones on the right. Each function recurses from the
 * node it is given, so callers start at the root to cover the whole tree. Searches follow a single
 * path by comparison, while preordine and profondita visit every node below their start.
 */
#include <iostream>

#include "servizio.h"

using namespace std;

// A value equal to a node's key enters neither branch, so duplicates are dropped silently. The key
// of n does not change here, so at most one of the two comparisons holds.
void inseriscivalore(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) {
    alberobin::nodo nuovo = new alberobin::s_nodo;
    albero.insbinradice(nuovo);
    albero.scrivinodo(valore, albero.binradice());
    return;
  }
  if (valore < albero.legginodo(n)) {
    if (albero.sinistrovuoto(n)) {
      albero.insfigliosinistro(n);
      albero.scrivinodo(valore, albero.figliosinistro(n));
    } else {
      inseriscivalore(valore, albero.figliosinistro(n), albero);
    }
  }
  if (valore > albero.legginodo(n)) {
    if (albero.destrovuoto(n)) {
      albero.insfigliodestro(n);
      albero.scrivinodo(valore, albero.figliodestro(n));
    } else {
      inseriscivalore(valore, albero.figliodestro(n), albero);
    }
  }
}

// Writes a node before its left and then its right subtree. Inserting 8, 3, 9 prints them in that
// same order.
void preordine(alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) {
    cout << "\tAlbero privo di elementi!" << endl;
    return;
  }
  cout << albero.legginodo(n) << endl;
  if (!albero.sinistrovuoto(n)) preordine(albero.figliosinistro(n), albero);
  if (!albero.destrovuoto(n)) preordine(albero.figliodestro(n), albero);
}

alberobin::boolean ricerca(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) {
    cout << "\tAlbero privo di elementi!" << endl;
    return 0;
  }
  if (valore == albero.legginodo(n)) return 1;
  if (valore < albero.legginodo(n)) {
    if (albero.sinistrovuoto(n)) return 0;
    return ricerca(valore, albero.figliosinistro(n), albero);
  }
  if (albero.destrovuoto(n)) return 0;
  return ricerca(valore, albero.figliodestro(n), albero);
}

// Counts links, not nodes, so a lone root gives 0. An empty tree also gives 0, because both child
// tests answer true there without reading n.
int profondita(alberobin::nodo n, alberobin& albero) {
  if (albero.sinistrovuoto(n) && albero.destrovuoto(n)) return 0;
  int sinistra = 0;
  int destra = 0;
  if (!albero.sinistrovuoto(n)) sinistra = 1 + profondita(albero.figliosinistro(n), albero);
  if (!albero.destrovuoto(n)) destra = 1 + profondita(albero.figliodestro(n), albero);
  return sinistra > destra ? sinistra : destra;
}

// Adds the keys from n down to valore, both included: on the path 8, 3, 5 a search for 5 returns
// 5, then 3 + 5 = 8, then 8 + 8 = 16.
int sommapercorso(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) return -1;
  if (valore == albero.legginodo(n)) return albero.legginodo(n);
  int s;
  if (valore < albero.legginodo(n)) {
    if (albero.sinistrovuoto(n)) return -1;
    s = sommapercorso(valore, albero.figliosinistro(n), albero);
  } else {
    if (albero.destrovuoto(n)) return -1;
    s = sommapercorso(valore, albero.figliodestro(n), albero);
  }
  // -1 means the value was not found and must go up as it is, without the keys of the path added
  // to it.
  if (s == -1) return -1;
  return albero.legginodo(n) + s;
}

// Counts the links from n to the value: on the path 8, 3, 5 the depth of 5 is 2, and a missing
// value gives -1 at every level.
int profonditaelemento(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) return -1;
  if (valore == albero.legginodo(n)) return 0;
  bool sinistra = valore < albero.legginodo(n);
  if (sinistra ? albero.sinistrovuoto(n) : albero.destrovuoto(n)) return -1;
  int d = profonditaelemento(valore, sinistra ? albero.figliosinistro(n) : albero.figliodestro(n),
                             albero);
  return d == -1 ? -1 : 1 + d;
}
