/*
 * Implements a first-in, first-out queue of 32-bit integers on a linked chain: values are linked
 * in at fondo and released at testa. Both pointers are null together when the queue is empty.
 * Copying walks the source's nodes and hands each value to incoda, which keeps the order.
 */
#include "ccoda.h"

#include <iostream>

using namespace std;

ccoda::ccoda() { creacoda(); }

ccoda::ccoda(ccoda& sorgente) {
  // incoda reads both pointers through codavuota, so they must be null before the first value goes
  // in.
  creacoda();
  for (nodo* p = sorgente.testa; p != NULL; p = p->succ) incoda(p->elem);
}

ccoda& ccoda::operator=(ccoda& sorgente) {
  while (!codavuota()) fuoricoda();
  for (nodo* p = sorgente.testa; p != NULL; p = p->succ) incoda(p->elem);
  return *this;
}

ccoda::~ccoda() {
  while (!codavuota()) fuoricoda();
}

void ccoda::creacoda() {
  testa = NULL;
  fondo = NULL;
}

ccoda::boolean ccoda::codavuota() const { return testa == NULL && fondo == NULL; }

int32_t ccoda::leggicoda() const {
  if (codavuota()) {
    cout << "Coda vuota" << endl;
    return 0;
  }
  return testa->elem;
}

void ccoda::fuoricoda() {
  if (codavuota()) {
    cout << "Coda vuota" << endl;
    return;
  }
  nodo* p = testa;
  // When the last node leaves, fondo must be cleared too, or it would point at released memory and
  // codavuota would answer false.
  if (testa == fondo) {
    testa = NULL;
    fondo = NULL;
  } else {
    testa = p->succ;
  }
  delete p;
}

void ccoda::incoda(int32_t valore) {
  nodo* nuovo = new nodo;
  nuovo->elem = valore;
  nuovo->succ = NULL;
  if (codavuota()) {
    testa = nuovo;
    fondo = nuovo;
  } else {
    fondo->succ = nuovo;
    fondo = nuovo;
  }
}
