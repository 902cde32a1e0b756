/*
 * Implements a list of characters on a singly linked chain that keeps only its first node.
 * Positions are node pointers, with null for the end, so the operations that read or change a node
 * test finelista first. Insertion and removal get the preceding node from predlista and relink
 * around it; a null answer means the change happens at primo.
 */
#include "classe_lista.h"

#include <cassert>
#include <iostream>

clista::clista() { crealista(); }

clista::~clista() {}

void clista::crealista() { primo = nullptr; }

clista::boolean clista::listavuota() const { return primo == nullptr; }

clista::boolean clista::finelista(pos p) const { return p == nullptr; }

clista::pos clista::primolista() const { return primo; }

clista::pos clista::succlista(pos p) const {
  if (finelista(p)) return nullptr;
  return p->succ;
}

clista::pos clista::predlista(pos p) const {
  // The first node, or the null position of an empty list: nothing comes before it.
  if (p == primo) return nullptr;
  pos q = primo;
  // Null needs no case of its own: the last node's succ is null, so with nodes a, b, c and p null
  // the walk stops at c.
  while (q->succ != p) {
    q = q->succ;
    assert(q != nullptr && "the position is not a node of this list");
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

void clista::scrivilista(tipoelem e, pos p) {
  if (finelista(p)) {
    std::cout << "Nodo da aggiornare errato!\n\n";
    return;
  }
  p->elem = e;
}

void clista::inslista(tipoelem e, pos p) {
  pos nuovo = new nodo;
  nuovo->elem = e;
  const pos pre = predlista(p);
  if (pre == nullptr) {
    nuovo->succ = primo;
    primo = nuovo;
  } else {
    pre->succ = nuovo;
    nuovo->succ = p;
  }
  // Holds in both branches: a null pre means p was the old primo, which may itself be null in an
  // empty list.
  assert(nuovo->succ == p);
}

void clista::canclista(pos p) {
  if (finelista(p)) {
    std::cout << "Nessun nodo da cancellare.\n";
    return;
  }
  const pos pre = predlista(p);
  if (pre == nullptr)
    primo = p->succ;
  else
    pre->succ = p->succ;
  delete p;
}
