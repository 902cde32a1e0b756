// The tree's member functions as the services call them, seen through the linker's --wrap: their
// wrappers (made by osservati.cmake, declared in osservati.h) hand each call here, which reaches
// the real function (osservati::reale) and is written down with its node, its result and its key.
// Built at the width of the tree it watches (ALBEROBIN_BIT, from the tree's library).
#include "classe_alberobin.h"
#include "osservati.h"
#include "osservatore.h"

using nodo = alberobin::nodo;
using tipoelem = alberobin::tipoelem;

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

tipoelem osservati::legginodo(const alberobin* albero, nodo n) {
  const tipoelem v = reale::legginodo(albero, n);
  osservatore::chiamata("legginodo", albero, n, nullptr, v);
  return v;
}

nodo osservati::figliosinistro(const alberobin* albero, nodo n) {
  return figlio_visto("figliosinistro", albero, n, reale::figliosinistro(albero, n));
}

nodo osservati::figliodestro(const alberobin* albero, nodo n) {
  return figlio_visto("figliodestro", albero, n, reale::figliodestro(albero, n));
}

bool osservati::sinistrovuoto(const alberobin* albero, nodo n) {
  return vuoto_visto("sinistrovuoto", albero, n, reale::sinistrovuoto(albero, n));
}

bool osservati::destrovuoto(const alberobin* albero, nodo n) {
  return vuoto_visto("destrovuoto", albero, n, reale::destrovuoto(albero, n));
}

void osservati::scrivinodo(alberobin* albero, tipoelem e, nodo n) {
  reale::scrivinodo(albero, e, n);
  osservatore::chiamata("scrivinodo", albero, n, nullptr, e);
}

void osservati::insbinradice(alberobin* albero, nodo n) {
  reale::insbinradice(albero, n);
  osservatore::chiamata("insbinradice", albero, n, n, 0);
}

void osservati::insfigliosinistro(alberobin* albero, nodo n) {
  reale::insfigliosinistro(albero, n);
  osservatore::chiamata("insfigliosinistro", albero, n, reale::figliosinistro(albero, n), 0);
}

void osservati::insfigliodestro(alberobin* albero, nodo n) {
  reale::insfigliodestro(albero, n);
  osservatore::chiamata("insfigliodestro", albero, n, reale::figliodestro(albero, n), 0);
}

