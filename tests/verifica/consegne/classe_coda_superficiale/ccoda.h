// A student's queue that forgets the copy: the compiler's copy constructor and assignment copy
// the two pointers, so a copy shares its nodes with the source.
#ifndef CCODA_H
#define CCODA_H

#include <cstdint>

class ccoda {
 public:
  typedef bool boolean;
  ccoda();
  ~ccoda();
  void creacoda();
  boolean codavuota() const;
  std::int32_t leggicoda() const;
  void fuoricoda();
  void incoda(std::int32_t valore);

 private:
  struct nodo {
    std::int32_t elem;
    nodo* succ;
  };
  nodo* testa;
  nodo* fondo;
};

#endif
