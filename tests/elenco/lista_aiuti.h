// Small helpers the list tests share: build a list from a string and read it back through the
// list's own operations, forwards and backwards.
#ifndef LISTA_AIUTI_H
#define LISTA_AIUTI_H

#include <string>

#include "classe_lista.h"

// Appends the characters of `testo` in order.
inline void riempi(clista& lista, const std::string& testo) {
  for (char e : testo) lista.inslista(e, nullptr);
}

// The characters from the first node to the end.
inline std::string avanti(const clista& lista) {
  std::string testo;
  for (clista::pos p = lista.primolista(); !lista.finelista(p); p = lista.succlista(p))
    testo += lista.leggilista(p);
  return testo;
}

// The characters from the last node back to the first, through predlista; agrees with avanti()
// reversed only when every link is sound.
inline std::string indietro(const clista& lista) {
  std::string testo;
  for (clista::pos p = lista.predlista(nullptr); p != nullptr; p = lista.predlista(p))
    testo += lista.leggilista(p);
  return testo;
}

// The node at `indice` counted from the front.
inline clista::pos nodo_n(const clista& lista, int indice) {
  clista::pos p = lista.primolista();
  while (indice-- > 0) p = lista.succlista(p);
  return p;
}

#endif
