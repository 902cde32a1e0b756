// Keeps one running total per product code in a binary search tree. Insertion and lookup choose
// sides by the same comparison, so a code is found again where it was placed. A repeated code
// changes only its node's total, while a new one gets a node first and its key and quantity
// afterwards.
#define ALBEROBIN_BIT 16  // the warehouse's width, before any include (see servizio.h)

#include "servizio.h"

#include <limits>

using namespace std;

namespace {

// Writes code and quantity into a node just added to the tree.
void scriviprodotto(int16_t cod, int16_t pezzi, alberobin::nodo n, alberobin& albero) {
  albero.scrivinodo(cod, n);
  scriviquantita(pezzi, n);
}

// Adds `pezzi` to n's total unless the sum leaves the 16-bit range.
alberobin::boolean aggiungiquantita(int16_t pezzi, alberobin::nodo n) {
  // The operands are promoted to int, so 32767 + 1 gives 32768 and is refused before the node is
  // written.
  const int somma = leggiquantita(n) + pezzi;
  if (somma < numeric_limits<int16_t>::min() || somma > numeric_limits<int16_t>::max())
    return false;
  scriviquantita(static_cast<int16_t>(somma), n);
  return true;
}

}  // namespace

void scriviquantita(int16_t pezzi, alberobin::nodo n) { n->numpezzi = pezzi; }

int16_t leggiquantita(alberobin::nodo n) { return n->numpezzi; }

alberobin::boolean inserisci(int16_t cod, int16_t pezzi, alberobin::nodo n, alberobin& albero) {
  if (albero.binalberovuoto()) {
    albero.insbinradice(new alberobin::s_nodo());
    // The root is asked for again because n was obtained before it existed.
    scriviprodotto(cod, pezzi, albero.binradice(), albero);
    return true;
  }
  // With 5 at the root and 8 on its right, code 6 goes right, then becomes 8's left child.
  for (;;) {
    const int16_t codice = albero.legginodo(n);
    if (cod == codice) return aggiungiquantita(pezzi, n);
    if (cod < codice) {
      if (albero.sinistrovuoto(n)) {
        albero.insfigliosinistro(n);
        scriviprodotto(cod, pezzi, albero.figliosinistro(n), albero);
        return true;
      }
      n = albero.figliosinistro(n);
    } else {
      if (albero.destrovuoto(n)) {
        albero.insfigliodestro(n);
        scriviprodotto(cod, pezzi, albero.figliodestro(n), albero);
        return true;
      }
      n = albero.figliodestro(n);
    }
  }
}

alberobin::nodo cercanodo(int16_t cod, alberobin::nodo n, const alberobin& albero) {
  if (albero.binalberovuoto()) return nullptr;
  while (n != nullptr) {
    const int16_t codice = albero.legginodo(n);
    if (cod == codice) return n;
    // The loop relies on a null child to end an unsuccessful search.
    n = cod < codice ? albero.figliosinistro(n) : albero.figliodestro(n);
  }
  return nullptr;
}

int16_t ricercaquantita(int16_t cod, alberobin::nodo n, alberobin& albero) {
  const alberobin::nodo trovato = cercanodo(cod, n, albero);
  return trovato != nullptr ? leggiquantita(trovato) : -1;
}
