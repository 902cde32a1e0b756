// What a tree of one width holds at the ends of its key range, as seen from a binary that links
// both widths: larghezza.cpp is built once per width, each time with its own tree.
#ifndef LARGHEZZA_H
#define LARGHEZZA_H

#include <cstddef>

struct Larghezza {
  std::size_t byte_chiave;  // sizeof(tipoelem)
  long long massimo;        // the largest key, written into a root and read back
  long long minimo;         // the smallest key, in its left child
};

Larghezza larghezza32();
Larghezza larghezza16();

#endif
