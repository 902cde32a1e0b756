/*
 * Implements a list of characters on a singly linked chain held by its first node, with null as
 * the end position. Insertion and removal rely on the private prima to find the node before a
 * position, and treat a null answer as a change at the front. The destructor removes the first
 * node until none is left, so prima returns at once each time.
 */
#include "classe_lista.h"

#include <iostream>

clista::clista() { crealista(); }

clista::~clista() {
  while (!listavuota()) canclista(primolista());
}

void clista::crealista() { primo = nullptr; }

clista::boolean clista::listavuota() const { return primo == nullptr; }

clista::boolean clista::finelista(pos p) const { return p == nullptr; }

clista::pos clista::primolista() const { return primo; }

clista::pos clista::succlista(pos p) const {
  if (finelista(p)) return nullptr;
  return p->succ;
}

clista::pos clista::prima(pos p) const {
  // The first node, or the null position of an empty list: nothing comes before it.
  if (p == primo) return nullptr;
  pos q = primo;
  // A null p matches the last node's succ, which is how appending finds its place. Any other p
  // must belong to the list, or q would run past the end.
  while (q->succ != p) {
    q = q->succ;
  }
  return q;
}

clista::tipoelem clista::leggilista(pos p) const {
  if (finelista(p)) {
    std::cout << "Nodo da leggere errato.\n";
    return '\0';
  }
  return p->elem;
}

void clista::scrivilista(pos p, tipoelem e) {
  if (finelista(p)) {
    std::cout << "Nodo da aggiornare errato!\n\n";
    return;
  }
  p->elem = e;
}

void clista::inslista(tipoelem e, pos p) {
  pos nuovo = new nodo;
  nuovo->elem = e;
  const pos pre = prima(p);
  if (pre == nullptr) {
    nuovo->succ = primo;
    primo = nuovo;
  } else {
    pre->succ = nuovo;
    nuovo->succ = p;
  }
}

void clista::canclista(pos p) {
  if (finelista(p)) {
    std::cout << "Nessun nodo da cancellare.\n";
    return;
  }
  const pos pre = prima(p);
  if (pre == nullptr)
    primo = p->succ;
  else
    pre->succ = p->succ;
  delete p;
}
