/*
 * Writes the largest and smallest keys of the width set by ALBEROBIN_BIT into a root and its left
 * child, then reads them back through the tree.
 */
#include <limits>

#include "classe_alberobin.h"
#include "larghezza.h"

// The second macro level lets ALBEROBIN_BIT expand before pasting: 16 gives larghezza16, not
// larghezzaALBEROBIN_BIT.
#define UNISCI_(a, b) a##b
#define UNISCI(a, b) UNISCI_(a, b)

Larghezza UNISCI(larghezza, ALBEROBIN_BIT)() {
  using tipoelem = alberobin::tipoelem;
  alberobin albero;
  albero.insbinradice(new alberobin::s_nodo);
  const alberobin::nodo radice = albero.binradice();
  albero.scrivinodo(std::numeric_limits<tipoelem>::max(), radice);
  albero.insfigliosinistro(radice);
  albero.scrivinodo(std::numeric_limits<tipoelem>::min(), albero.figliosinistro(radice));
  return {sizeof(tipoelem), albero.legginodo(radice),
          albero.legginodo(albero.figliosinistro(radice))};
}
