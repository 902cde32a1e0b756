// A student's queue whose copy walks the source's chain: right results, one allocation per
// element instead of the 3n of the five operations.
#ifndef CCODA_H
#define CCODA_H

#include <cstdint>

class ccoda {
 public:
  typedef bool boolean;
  ccoda();
  ccoda(ccoda& sorgente);
  ccoda& operator=(ccoda& sorgente);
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
