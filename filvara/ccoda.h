// First-in, first-out queue of 32-bit integers in a singly linked chain of nodes.
//
// Costs: creacoda, codavuota, leggicoda, fuoricoda and incoda take constant time (incoda allocates
// one node, fuoricoda releases one). The destructor takes time linear in the number of elements,
// one release each. A copy of a queue of n elements, by the copy constructor or by assignment,
// takes time linear in n: it moves every element to a temporary queue and back, 3n allocations
// and 2n releases, never holding more than one node beyond what the source and the target hold
// before or after it. Assignment also releases the target's former nodes, one each; to itself it
// takes constant time. Memory: one node per element.
#ifndef CCODA_H
#define CCODA_H

#include <cstdint>

class ccoda {
 public:
  typedef bool boolean;

  ccoda();                        // an empty queue
  ccoda(ccoda& sorgente);         // a copy; the source is drained and refilled, ending unchanged
  ccoda& operator=(ccoda& sorgente);  // the same into this queue; assigning to itself changes nothing
  ~ccoda();                       // releases every node, front first

  void creacoda();                // makes the queue empty; only for a queue that holds no nodes
  boolean codavuota() const;      // true when the queue holds no element
  std::int32_t leggicoda() const; // the front element; "Coda vuota" and 0 when empty
  void fuoricoda();               // removes the front element; "Coda vuota" when empty
  void incoda(std::int32_t valore);  // appends the value at the back

 private:
  struct nodo {
    std::int32_t elem;
    nodo* succ;
  };

  // The two halves of a copy: move every element of `da` to the back of `a`; then move the
  // temporary's elements back to the back of `sorgente` and of this queue alike.
  static void travasa(ccoda& da, ccoda& a);
  void restituisci(ccoda& temporanea, ccoda& sorgente);
  // Both ends null, or both set with nothing after the back node.
  boolean coerente() const;

  nodo* testa;
  nodo* fondo;
};

#endif
