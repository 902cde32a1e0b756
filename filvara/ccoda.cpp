/*
 * Implements the integer queue with pointers to both ends, so that adding at the back and removing
 * at the front need no walk. Copying drains the source into a temporary queue, then refills source
 * and target together from it, which is why the source is taken as non-const. Both end pointers
 * are null exactly when the queue is empty.
 */
#include "ccoda.h"

#include <cassert>
#include <iostream>

ccoda::ccoda() { creacoda(); }

ccoda::ccoda(ccoda& sorgente) {
  ccoda temporanea;
  travasa(sorgente, temporanea);
  // The end pointers must be null before restituisci, because incoda reads them to decide whether
  // this is the first node.
  creacoda();
  restituisci(temporanea, sorgente);
}

ccoda& ccoda::operator=(ccoda& sorgente) {
  // Draining the source would empty the target too, and the refill would double every element.
  if (this == &sorgente) return *this;
  ccoda temporanea;
  travasa(sorgente, temporanea);
  while (!codavuota()) fuoricoda();
  restituisci(temporanea, sorgente);
  return *this;
}

ccoda::~ccoda() {
  while (!codavuota()) fuoricoda();
}

void ccoda::travasa(ccoda& da, ccoda& a) {
  while (!da.codavuota()) {
    a.incoda(da.leggicoda());
    da.fuoricoda();
  }
}

void ccoda::restituisci(ccoda& temporanea, ccoda& sorgente) {
  while (!temporanea.codavuota()) {
    const std::int32_t valore = temporanea.leggicoda();
    // Each value goes to both queues before it leaves the temporary: 3 5 comes back as 3 5 in
    // each, in the original order.
    sorgente.incoda(valore);
    incoda(valore);
    temporanea.fuoricoda();
  }
}

void ccoda::creacoda() {
  testa = nullptr;
  fondo = nullptr;
}

ccoda::boolean ccoda::codavuota() const { return testa == nullptr && fondo == nullptr; }

std::int32_t ccoda::leggicoda() const {
  if (codavuota()) {
    std::cout << "Coda vuota\n";
    return 0;
  }
  return testa->elem;
}

void ccoda::fuoricoda() {
  if (codavuota()) {
    std::cout << "Coda vuota\n";
    return;
  }
  nodo* tolto = testa;
  // Removing the only node must clear both ends, or fondo would keep pointing at released memory.
  if (testa == fondo) {
    testa = nullptr;
    fondo = nullptr;
  } else {
    testa = tolto->succ;
  }
  delete tolto;
  assert(coerente());
}

void ccoda::incoda(std::int32_t valore) {
  nodo* nuovo = new nodo{valore, nullptr};
  if (codavuota()) {
    testa = nuovo;
    fondo = nuovo;
  } else {
    fondo->succ = nuovo;
    fondo = nuovo;
  }
  assert(coerente());
}

ccoda::boolean ccoda::coerente() const {
  // With one end null the state is valid only if the other is null as well.
  if (testa == nullptr || fondo == nullptr) return testa == fondo;
  return fondo->succ == nullptr;
}
