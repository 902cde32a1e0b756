// The list's member functions as the services call them, seen through the linker's --wrap (the
// names are the ones osservati.cmake gives the linker). inslista and canclista find the node before
// a position with predlista inside the list's own file: that walk is not seen here.
#include "classe_lista.h"
#include "osservatore.h"

using pos = clista::pos;

// A member function takes its object first, as these do.
extern "C" {

pos __real__ZNK6clista10primolistaEv(const clista* lista);
pos __real__ZNK6clista9succlistaEPNS_4nodoE(const clista* lista, pos p);
bool __real__ZNK6clista9finelistaEPNS_4nodoE(const clista* lista, pos p);
char __real__ZNK6clista10leggilistaEPNS_4nodoE(const clista* lista, pos p);
void __real__ZN6clista8inslistaEcPNS_4nodoE(clista* lista, char e, pos p);
void __real__ZN6clista9canclistaEPNS_4nodoE(clista* lista, pos p);

pos __wrap__ZNK6clista10primolistaEv(const clista* lista) {
  const pos p = __real__ZNK6clista10primolistaEv(lista);
  osservatore::chiamata("primolista", lista, nullptr, p, 0);
  return p;
}

pos __wrap__ZNK6clista9succlistaEPNS_4nodoE(const clista* lista, pos p) {
  const pos dopo = __real__ZNK6clista9succlistaEPNS_4nodoE(lista, p);
  osservatore::chiamata("succlista", lista, p, dopo, 0);
  return dopo;
}

bool __wrap__ZNK6clista9finelistaEPNS_4nodoE(const clista* lista, pos p) {
  const bool fine = __real__ZNK6clista9finelistaEPNS_4nodoE(lista, p);
  osservatore::chiamata("finelista", lista, p, nullptr, fine);
  return fine;
}

char __wrap__ZNK6clista10leggilistaEPNS_4nodoE(const clista* lista, pos p) {
  const char e = __real__ZNK6clista10leggilistaEPNS_4nodoE(lista, p);
  osservatore::chiamata("leggilista", lista, p, nullptr, static_cast<unsigned char>(e));
  return e;
}

// The position before which it goes, and the character.
void __wrap__ZN6clista8inslistaEcPNS_4nodoE(clista* lista, char e, pos p) {
  osservatore::chiamata("inslista", lista, p, nullptr, static_cast<unsigned char>(e));
  __real__ZN6clista8inslistaEcPNS_4nodoE(lista, e, p);
}

// Written down before the node is gone.
void __wrap__ZN6clista9canclistaEPNS_4nodoE(clista* lista, pos p) {
  osservatore::chiamata("canclista", lista, p, nullptr, 0);
  __real__ZN6clista9canclistaEPNS_4nodoE(lista, p);
}

}  // extern "C"
