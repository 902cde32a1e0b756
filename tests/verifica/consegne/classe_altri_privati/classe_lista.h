// A student's list with a boolean of its own (an enumeration), a count and a pointer to the last
// node among its private members, and a private helper; every member defined in the class. Right.
#ifndef CLASSE_LISTA_H
#define CLASSE_LISTA_H

#include <iostream>

// Keeps characters in a singly linked chain, with primo at the first node, ultimo at the last and
// lunghezza counting the nodes. Insertion and removal both ask predlista for the node before the
// position, since nodes have no backward link, then update the chain, ultimo and the count
// together. The null position stands for the end, so ultimo answers for it without a walk. A
// non-null position must be a node of this list.
class clista {
 public:
  enum boolean { falso, vero };
  typedef char tipoelem;
  struct nodo {
    tipoelem elem;
    nodo* succ;
  };
  typedef nodo* pos;

  clista() { crealista(); }
  ~clista() {
    pos p = primolista();
    while (!finelista(p)) {
      canclista(p);
      p = primolista();
    }
  }
  void crealista() {
    primo = 0;
    ultimo = 0;
    lunghezza = 0;
  }
  boolean listavuota() const { return primo == 0 ? vero : falso; }
  boolean finelista(pos p) const { return p == 0 ? vero : falso; }
  pos primolista() const { return primo; }
  pos succlista(pos p) const { return p == 0 ? 0 : p->succ; }
  pos predlista(pos p) const {
    if (p == primo) return 0;
    if (p == 0) return ultimo;
    return cerca(p);
  }
  tipoelem leggilista(pos p) const {
    if (p == 0) {
      std::cout << "Nodo da leggere errato.\n";
      return 0;
    }
    return p->elem;
  }
  void scrivilista(tipoelem e, pos p) {
    if (p == 0) {
      std::cout << "Nodo da aggiornare errato!\n" << std::endl;
      return;
    }
    p->elem = e;
  }
  void inslista(tipoelem e, pos p) {
    pos nuovo = new nodo;
    nuovo->elem = e;
    pos pre = predlista(p);
    if (pre == 0) {
      nuovo->succ = primo;
      primo = nuovo;
    } else {
      pre->succ = nuovo;
      nuovo->succ = p;
    }
    // A node inserted at the null position has nothing after it, so it becomes the last one, also
    // when the list was empty.
    if (p == 0) ultimo = nuovo;
    ++lunghezza;
  }
  void canclista(pos p) {
    if (p == 0) {
      std::cout << "Nessun nodo da cancellare." << std::endl;
      return;
    }
    pos pre = predlista(p);
    if (pre == 0)
      primo = p->succ;
    else
      pre->succ = p->succ;
    // Removing the only node finds pre null, so ultimo becomes null along with primo.
    if (p == ultimo) ultimo = pre;
    delete p;
    --lunghezza;
  }

 private:
  // predlista has already dealt with the first node and with null, so p has a predecessor and the
  // walk stops there; a pointer from outside the list would carry q past the last node.
  pos cerca(pos p) const {
    pos q = primo;
    while (q->succ != p) q = q->succ;
    return q;
  }
  pos primo;
  pos ultimo;
  int lunghezza;
};

#endif
