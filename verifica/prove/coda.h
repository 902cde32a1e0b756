// The queue's operations as the drivers call them (quadro.h), and what the queue's and the queue
// program's cases share: filling a queue and emptying it to check what it held. Included after the
// header of ccoda.
#ifndef VERIFICA_CODA_H
#define VERIFICA_CODA_H

#include <cstdint>
#include <string>
#include <vector>

#include "quadro.h"

VERIFICA_OPERAZIONE(creacoda, void)
VERIFICA_OPERAZIONE(codavuota, ::verifica::Numero)
VERIFICA_OPERAZIONE(leggicoda, ::verifica::Numero)
VERIFICA_OPERAZIONE(fuoricoda, void)
VERIFICA_OPERAZIONE(incoda, void)

namespace verifica {
namespace coda {

using Coda = Istanza<ccoda>;

inline void riempi(Coda& q, const std::vector<Numero>& valori) {
  for (const Numero v : valori) op::incoda(*q, static_cast<std::int32_t>(v));
}

// Empties the queue through its operations, front first, and checks what came out.
inline bool svuota_e_confronta(const std::string& cosa, Coda& q,
                               const std::vector<Numero>& attesi) {
  std::vector<Numero> letti;
  while (!op::codavuota(*q)) {
    if (letti.size() > attesi.size() + 2) break;
    letti.push_back(op::leggicoda(*q));
    op::fuoricoda(*q);
  }
  return verifica::stessi(cosa, attesi, letti);
}

}  // namespace coda
}  // namespace verifica

#endif
