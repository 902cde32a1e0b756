/*
 * Stores item codes and their quantities in a binary search tree, smaller codes to the left and
 * larger to the right. Callers pass the node to start from, normally the root; on an empty tree
 * that node is not read and may be null.
 */
#include "servizio.h"

void scriviquantita(short pezzi, alberobin::nodo n) { n->numpezzi = pezzi; }

short leggiquantita(alberobin::nodo n) { return n->numpezzi; }

void inserisci(short cod, short pezzi, alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) {
    alberobin::nodo nuovo = new alberobin::s_nodo;
    albero.insbinradice(nuovo);
    albero.scrivinodo(cod, albero.binradice());
    scriviquantita(pezzi, albero.binradice());
    return;
  }
  if (cod == albero.legginodo(n)) {
    // A code already present adds to its quantity. The sum is made as int and narrowed to 16 bits,
    // so 30000 plus 10000 is stored as -25536.
    n->numpezzi = (short)(leggiquantita(n) + pezzi);
    return;
  }
  bool sinistra = cod < albero.legginodo(n);
  if (!(sinistra ? albero.sinistrovuoto(n) : albero.destrovuoto(n))) {
    inserisci(cod, pezzi, sinistra ? albero.figliosinistro(n) : albero.figliodestro(n), albero);
    return;
  }
  if (sinistra)
    albero.insfigliosinistro(n);
  else
    albero.insfigliodestro(n);
  // The tree's insertion returns nothing, so the new child is fetched back through n to receive
  // its code and quantity.
  alberobin::nodo figlio = sinistra ? albero.figliosinistro(n) : albero.figliodestro(n);
  albero.scrivinodo(cod, figlio);
  scriviquantita(pezzi, figlio);
}

short ricercaquantita(short cod, alberobin::nodo n, alberobin& albero) {
  bool trovato = true;
  short quantita = 0;
  if (albero.binalberovuoto()) return -1;
  if (albero.legginodo(n) == cod) return leggiquantita(n);
  if (cod < albero.legginodo(n)) {
    if (albero.sinistrovuoto(n))
      trovato = false;
    else
      quantita = ricercaquantita(cod, albero.figliosinistro(n), albero);
  }
  if (cod > albero.legginodo(n)) {
    if (albero.destrovuoto(n))
      trovato = false;
    else
      quantita = ricercaquantita(cod, albero.figliodestro(n), albero);
  }
  // trovato turns false only where the missing child is at this node; a failure further down
  // arrives as -1 in quantita and is passed on unchanged.
  if (trovato) return quantita;
  return -1;
}
