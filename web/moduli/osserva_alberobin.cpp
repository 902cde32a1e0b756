// The tree's member functions as the services call them, seen through the linker's --wrap (the
// names are the ones osservati.cmake gives the linker): each call reaches the real function
// (__real_...) and is written down with its node, its result and its key. Built at the width of
// the tree it watches (ALBEROBIN_BIT, from the tree's library).
#include "classe_alberobin.h"
#include "osservatore.h"

using nodo = alberobin::nodo;
using tipoelem = alberobin::tipoelem;

// A member function's linker name at this width: _ZN[K]15alberobin_bit<width>9alberobin<rest>.
#define UNISCI_(a, b, c) a##b##c
#define UNISCI(a, b, c) UNISCI_(a, b, c)
#define COSTANTE(resto) UNISCI(_ZNK15alberobin_bit, ALBEROBIN_BIT, resto)
#define MEMBRO(resto) UNISCI(_ZN15alberobin_bit, ALBEROBIN_BIT, resto)
#define REALE(nome) UNISCI(__real_, nome, )
#define INVOLUCRO(nome) UNISCI(__wrap_, nome, )

#if ALBEROBIN_BIT == 32
#define SCRIVINODO MEMBRO(9alberobin10scrivinodoEiPNS0_6s_nodoE)
#else
#define SCRIVINODO MEMBRO(9alberobin10scrivinodoEsPNS0_6s_nodoE)
#endif
#define LEGGINODO COSTANTE(9alberobin9legginodoEPNS0_6s_nodoE)
#define FIGLIOSINISTRO COSTANTE(9alberobin14figliosinistroEPNS0_6s_nodoE)
#define FIGLIODESTRO COSTANTE(9alberobin12figliodestroEPNS0_6s_nodoE)
#define SINISTROVUOTO COSTANTE(9alberobin13sinistrovuotoEPNS0_6s_nodoE)
#define DESTROVUOTO COSTANTE(9alberobin11destrovuotoEPNS0_6s_nodoE)
#define INSBINRADICE MEMBRO(9alberobin12insbinradiceEPNS0_6s_nodoE)
#define INSFIGLIOSINISTRO MEMBRO(9alberobin17insfigliosinistroEPNS0_6s_nodoE)
#define INSFIGLIODESTRO MEMBRO(9alberobin15insfigliodestroEPNS0_6s_nodoE)

namespace {

// A child or an emptiness asked of `n`, written down and given back.
nodo figlio_visto(const char* operazione, const alberobin* albero, nodo n, nodo figlio) {
  osservatore::chiamata(operazione, albero, n, figlio, 0);
  return figlio;
}

bool vuoto_visto(const char* operazione, const alberobin* albero, nodo n, bool vuoto) {
  osservatore::chiamata(operazione, albero, n, nullptr, vuoto);
  return vuoto;
}

}  // namespace

// A member function takes its object first, as these do.
extern "C" {

tipoelem REALE(LEGGINODO)(const alberobin* albero, nodo n);
nodo REALE(FIGLIOSINISTRO)(const alberobin* albero, nodo n);
nodo REALE(FIGLIODESTRO)(const alberobin* albero, nodo n);
bool REALE(SINISTROVUOTO)(const alberobin* albero, nodo n);
bool REALE(DESTROVUOTO)(const alberobin* albero, nodo n);
void REALE(SCRIVINODO)(alberobin* albero, tipoelem e, nodo n);
void REALE(INSBINRADICE)(alberobin* albero, nodo n);
void REALE(INSFIGLIOSINISTRO)(alberobin* albero, nodo n);
void REALE(INSFIGLIODESTRO)(alberobin* albero, nodo n);

tipoelem INVOLUCRO(LEGGINODO)(const alberobin* albero, nodo n) {
  const tipoelem v = REALE(LEGGINODO)(albero, n);
  osservatore::chiamata("legginodo", albero, n, nullptr, v);
  return v;
}

nodo INVOLUCRO(FIGLIOSINISTRO)(const alberobin* albero, nodo n) {
  return figlio_visto("figliosinistro", albero, n, REALE(FIGLIOSINISTRO)(albero, n));
}

nodo INVOLUCRO(FIGLIODESTRO)(const alberobin* albero, nodo n) {
  return figlio_visto("figliodestro", albero, n, REALE(FIGLIODESTRO)(albero, n));
}

bool INVOLUCRO(SINISTROVUOTO)(const alberobin* albero, nodo n) {
  return vuoto_visto("sinistrovuoto", albero, n, REALE(SINISTROVUOTO)(albero, n));
}

bool INVOLUCRO(DESTROVUOTO)(const alberobin* albero, nodo n) {
  return vuoto_visto("destrovuoto", albero, n, REALE(DESTROVUOTO)(albero, n));
}

void INVOLUCRO(SCRIVINODO)(alberobin* albero, tipoelem e, nodo n) {
  REALE(SCRIVINODO)(albero, e, n);
  osservatore::chiamata("scrivinodo", albero, n, nullptr, e);
}

void INVOLUCRO(INSBINRADICE)(alberobin* albero, nodo n) {
  REALE(INSBINRADICE)(albero, n);
  osservatore::chiamata("insbinradice", albero, n, n, 0);
}

void INVOLUCRO(INSFIGLIOSINISTRO)(alberobin* albero, nodo n) {
  REALE(INSFIGLIOSINISTRO)(albero, n);
  osservatore::chiamata("insfigliosinistro", albero, n, REALE(FIGLIOSINISTRO)(albero, n), 0);
}

void INVOLUCRO(INSFIGLIODESTRO)(alberobin* albero, nodo n) {
  REALE(INSFIGLIODESTRO)(albero, n);
  osservatore::chiamata("insfigliodestro", albero, n, REALE(FIGLIODESTRO)(albero, n), 0);
}

}  // extern "C"
