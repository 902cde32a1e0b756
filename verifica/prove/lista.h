// The list's operations as the drivers call them (quadro.h), and what the list's cases and those
// of its services share: a list filled at its end, walked through its positions and checked.
// Included after the header of clista.
#ifndef VERIFICA_LISTA_H
#define VERIFICA_LISTA_H

#include <string>
#include <type_traits>
#include <vector>

#include "quadro.h"

// The list's position, as primolista gives it, and its element.
VERIFICA_TIPO_DI(PosLista, clista, primolista, void*)
using ElemLista = verifica::rilevato_o<char, verifica::tipoelem_di, clista>;

VERIFICA_OPERAZIONE(crealista, void)
VERIFICA_OPERAZIONE(listavuota, ::verifica::Numero)
VERIFICA_OPERAZIONE(finelista, ::verifica::Numero)
VERIFICA_OPERAZIONE(primolista, ::PosLista)
VERIFICA_OPERAZIONE(succlista, ::PosLista)
VERIFICA_OPERAZIONE(predlista, ::PosLista)
VERIFICA_OPERAZIONE(leggilista, ::verifica::Numero)
VERIFICA_OPERAZIONE(scrivilista, void)
VERIFICA_OPERAZIONE(inslista, void)
VERIFICA_OPERAZIONE(canclista, void)

namespace verifica {
namespace lista {

const PosLista fine = nullptr;  // the end of a list
using Lista = Istanza<clista>;
using namespace verifica::op;

inline ElemLista elem(char c) { return static_cast<ElemLista>(c); }

// Appends each character at the null position.
inline void riempi(Lista& l, const std::string& caratteri) {
  for (const char c : caratteri) inslista(*l, elem(c), fine);
}

// The positions of the list, first to last (at most a few more than expected).
inline std::vector<PosLista> posizioni(Lista& l, std::size_t attese) {
  std::vector<PosLista> p;
  for (PosLista q = primolista(*l); !finelista(*l, q) && p.size() <= attese + 2;
       q = succlista(*l, q))
    p.push_back(q);
  return p;
}

// Walks the list with its operations and checks the characters it holds.
inline bool contiene(const std::string& cosa, Lista& l, const std::string& attesi) {
  std::string letti;
  for (const PosLista p : posizioni(l, attesi.size()))
    letti += static_cast<char>(leggilista(*l, p));
  return verifica::stessi_caratteri(cosa, attesi, letti);
}

inline bool stessa(const std::string& cosa, PosLista atteso, PosLista ottenuto) {
  if (atteso == ottenuto) return true;
  auto nome = [](PosLista p) { return p == nullptr ? "la posizione nulla" : "un nodo"; };
  verifica::fallito(cosa + ": " + (ottenuto == nullptr ? "la posizione nulla" : "un altro nodo") +
                        " invece di " +
                        (atteso == nullptr ? "la posizione nulla" : "il nodo atteso"),
                    nome(atteso), nome(ottenuto));
  return false;
}

}  // namespace lista
}  // namespace verifica

#endif
