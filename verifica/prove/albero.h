// The tree's operations as the drivers call them (quadro.h), and what the tree's cases and those
// of the services of main and magazzino share: a tree built node by node through the operations,
// positions compared. Included after the header of alberobin.
#ifndef VERIFICA_ALBERO_H
#define VERIFICA_ALBERO_H

#include <string>
#include <type_traits>
#include <vector>

#include "quadro.h"

// The tree's position, as binradice gives it, and its key.
VERIFICA_TIPO_DI(NodoAlbero, alberobin, binradice, void*)
using ChiaveAlbero = verifica::rilevato_o<long long, verifica::tipoelem_di, alberobin>;
using NodoRecord = std::remove_pointer_t<NodoAlbero>;

VERIFICA_OPERAZIONE(creabinalbero, void)
VERIFICA_OPERAZIONE(binalberovuoto, ::verifica::Numero)
VERIFICA_OPERAZIONE(binradice, ::NodoAlbero)
VERIFICA_OPERAZIONE(binpadre, ::NodoAlbero)
VERIFICA_OPERAZIONE(figliosinistro, ::NodoAlbero)
VERIFICA_OPERAZIONE(figliodestro, ::NodoAlbero)
VERIFICA_OPERAZIONE(sinistrovuoto, ::verifica::Numero)
VERIFICA_OPERAZIONE(destrovuoto, ::verifica::Numero)
VERIFICA_OPERAZIONE(legginodo, ::verifica::Numero)
VERIFICA_OPERAZIONE(scrivinodo, void)
VERIFICA_OPERAZIONE(insbinradice, void)
VERIFICA_OPERAZIONE(insfigliosinistro, void)
VERIFICA_OPERAZIONE(insfigliodestro, void)
VERIFICA_OPERAZIONE(cancsottobinalbero, void)

namespace verifica {
namespace albero {

using namespace verifica::op;
using Albero = Istanza<alberobin>;
const NodoAlbero nullo = nullptr;

// A node for insbinradice, allocated as the caller does.
inline NodoAlbero nuovo_nodo() {
  if constexpr (std::is_class<NodoRecord>::value) {
    return new NodoRecord();
  } else {
    verifica::mancante("binradice");
    return nullptr;
  }
}

inline void rilascia_nodo(NodoAlbero n) {
  if constexpr (std::is_class<NodoRecord>::value) delete n;
}

inline NodoAlbero radice(Albero& t, Numero chiave) {
  insbinradice(*t, nuovo_nodo());
  scrivinodo(*t, static_cast<ChiaveAlbero>(chiave), binradice(*t));
  return binradice(*t);
}

inline NodoAlbero sinistro(Albero& t, NodoAlbero n, Numero chiave) {
  insfigliosinistro(*t, n);
  scrivinodo(*t, static_cast<ChiaveAlbero>(chiave), figliosinistro(*t, n));
  return figliosinistro(*t, n);
}

inline NodoAlbero destro(Albero& t, NodoAlbero n, Numero chiave) {
  insfigliodestro(*t, n);
  scrivinodo(*t, static_cast<ChiaveAlbero>(chiave), figliodestro(*t, n));
  return figliodestro(*t, n);
}

// The tree 50 (30 (20, 40), 70), built through the operations.
struct Cinque {
  NodoAlbero n50, n30, n70, n20, n40;
};

inline Cinque cinque(Albero& t) {
  Cinque c;
  c.n50 = radice(t, 50);
  c.n30 = sinistro(t, c.n50, 30);
  c.n70 = destro(t, c.n50, 70);
  c.n20 = sinistro(t, c.n30, 20);
  c.n40 = destro(t, c.n30, 40);
  return c;
}

inline bool stesso(const std::string& cosa, NodoAlbero atteso, NodoAlbero ottenuto) {
  if (atteso == ottenuto) return true;
  auto nome = [](NodoAlbero n) { return n == nullptr ? "nullo" : "un altro nodo"; };
  verifica::fallito(cosa + ": " + (ottenuto == nullptr ? "nullo" : "un nodo") + " invece di " +
                        (atteso == nullptr ? "nullo" : "il nodo atteso"),
                    nome(atteso), ottenuto == nullptr ? "nullo" : "un nodo diverso");
  return false;
}

inline void vero(const std::string& cosa, Numero ottenuto) {
  verifica::uguale(cosa, 1, ottenuto != 0);
}
inline void falso(const std::string& cosa, Numero ottenuto) {
  verifica::uguale(cosa, 0, ottenuto != 0);
}

// A chain of `quanti` right children under the root, built as one step.
inline std::vector<const void*> catena(Albero& t, int quanti) {
  std::vector<const void*> nodi;
  verifica::Passo passo("costruzione di una catena di figli destri");
  NodoAlbero n = radice(t, 0);
  nodi.push_back(n);
  for (int i = 1; i < quanti; ++i) {
    n = destro(t, n, i % 1000);
    nodi.push_back(n);
  }
  return nodi;
}

}  // namespace albero
}  // namespace verifica

#endif
