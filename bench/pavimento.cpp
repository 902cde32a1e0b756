// pavimento: the floor under the rising chain of `main`. It reads the same input (values until a
// negative one) and, for each value, walks down the chain from the root to its last node and hangs
// there a new node allocated the way the tree allocates its nodes, one `new alberobin::s_nodo` at a
// time. For a rising input that is exactly the walk the tree's insertion must make: n(n-1)/2
// dependent loads, one per visited node, and nothing else. At the end it releases the nodes and
// writes the length of the chain, so that no step can be left out.

#include <cstdio>

#include "classe_alberobin.h"

int main() {
  using nodo = alberobin::nodo;
  nodo radice = nullptr;
  long lunghezza = 0;
  int valore;
  while (std::scanf("%d", &valore) == 1 && valore >= 0) {
    const nodo nuovo = new alberobin::s_nodo;
    nuovo->codice = valore;
    nuovo->sinistro = nullptr;
    nuovo->destro = nullptr;
    if (radice == nullptr) {
      nuovo->padre = nullptr;
      radice = nuovo;
    } else {
      nodo n = radice;
      while (n->destro != nullptr) n = n->destro;
      nuovo->padre = n;
      n->destro = nuovo;
    }
    ++lunghezza;
  }
  while (radice != nullptr) {
    const nodo dopo = radice->destro;
    delete radice;
    radice = dopo;
  }
  std::printf("%ld\n", lunghezza);
  return 0;
}
