// The list's member functions as the services call them, seen through the linker's --wrap: their
// wrappers (made by osservati.cmake, declared in osservati.h) hand each call here. inslista and
// canclista find the node before a position with predlista inside the list's own file: that walk
// is not seen here.
#include "classe_lista.h"
#include "osservati.h"
#include "osservatore.h"

using pos = clista::pos;

pos osservati::primolista(const clista* lista) {
  const pos p = reale::primolista(lista);
  osservatore::chiamata("primolista", lista, nullptr, p, 0);
  return p;
}

pos osservati::succlista(const clista* lista, pos p) {
  const pos dopo = reale::succlista(lista, p);
  osservatore::chiamata("succlista", lista, p, dopo, 0);
  return dopo;
}

bool osservati::finelista(const clista* lista, pos p) {
  const bool fine = reale::finelista(lista, p);
  osservatore::chiamata("finelista", lista, p, nullptr, fine);
  return fine;
}

char osservati::leggilista(const clista* lista, pos p) {
  const char e = reale::leggilista(lista, p);
  osservatore::chiamata("leggilista", lista, p, nullptr, static_cast<unsigned char>(e));
  return e;
}

// The position before which it goes, and the character.
void osservati::inslista(clista* lista, char e, pos p) {
  osservatore::chiamata("inslista", lista, p, nullptr, static_cast<unsigned char>(e));
  reale::inslista(lista, e, p);
}

// Written down before the node is gone.
void osservati::canclista(clista* lista, pos p) {
  osservatore::chiamata("canclista", lista, p, nullptr, 0);
  reale::canclista(lista, p);
}
