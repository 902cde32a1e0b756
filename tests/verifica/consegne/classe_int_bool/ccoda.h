// A student's queue written with int for the elements and bool for the predicate, every member
// defined in the class, and private members of its own: a count and a helper. Right.
#ifndef CCODA_H
#define CCODA_H

#include <iostream>

class ccoda {
 public:
  ccoda() { creacoda(); }
  ccoda(ccoda& s) {
    ccoda t;
    travasa(s, t);
    creacoda();
    while (!t.codavuota()) {
      int v = t.leggicoda();
      s.incoda(v);
      incoda(v);
      t.fuoricoda();
    }
  }
  ccoda& operator=(ccoda& s) {
    ccoda t;
    travasa(s, t);
    while (!codavuota()) fuoricoda();
    while (!t.codavuota()) {
      int v = t.leggicoda();
      s.incoda(v);
      incoda(v);
      t.fuoricoda();
    }
    return *this;
  }
  ~ccoda() {
    while (!codavuota()) fuoricoda();
  }
  void creacoda() {
    testa = 0;
    fondo = 0;
    quanti = 0;
  }
  bool codavuota() const { return testa == 0 && fondo == 0; }
  int leggicoda() const {
    if (codavuota()) {
      std::cout << "Coda vuota" << std::endl;
      return 0;
    }
    return testa->elem;
  }
  void fuoricoda() {
    if (codavuota()) {
      std::cout << "Coda vuota" << std::endl;
      return;
    }
    nodo* p = testa;
    if (testa == fondo) {
      testa = 0;
      fondo = 0;
    } else {
      testa = testa->succ;
    }
    delete p;
    --quanti;
  }
  void incoda(int x) {
    nodo* n = new nodo;
    n->elem = x;
    n->succ = 0;
    if (codavuota()) {
      testa = n;
    } else {
      fondo->succ = n;
    }
    fondo = n;
    ++quanti;
  }

 private:
  struct nodo {
    int elem;
    nodo* succ;
  };
  static void travasa(ccoda& da, ccoda& a) {
    while (!da.codavuota()) {
      a.incoda(da.leggicoda());
      da.fuoricoda();
    }
  }
  nodo* testa;
  nodo* fondo;
  long quanti;
};

#endif
