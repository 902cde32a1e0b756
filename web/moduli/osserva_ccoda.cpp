// The queue's member functions as the services call them (the acquisition's incoda, the display's
// codavuota, leggicoda and fuoricoda), seen through the linker's --wrap: their wrappers (made by
// osservati.cmake, declared in osservati.h) hand each call here. The copy constructor and the
// assignment make their calls inside the queue's own file, so those are not seen here.
#include <cstdint>

#include "ccoda.h"
#include "osservati.h"
#include "osservatore.h"

bool osservati::codavuota(const ccoda* coda) {
  const bool vuota = reale::codavuota(coda);
  osservatore::chiamata("codavuota", coda, nullptr, nullptr, vuota);
  return vuota;
}

std::int32_t osservati::leggicoda(const ccoda* coda) {
  const std::int32_t valore = reale::leggicoda(coda);
  osservatore::chiamata("leggicoda", coda, nullptr, nullptr, valore);
  return valore;
}

void osservati::fuoricoda(ccoda* coda) {
  osservatore::chiamata("fuoricoda", coda, nullptr, nullptr, 0);
  reale::fuoricoda(coda);
}

void osservati::incoda(ccoda* coda, std::int32_t valore) {
  osservatore::chiamata("incoda", coda, nullptr, nullptr, valore);
  reale::incoda(coda, valore);
}
