// The queue's member functions as the services call them (the acquisition's incoda, the display's
// codavuota, leggicoda and fuoricoda), seen through the linker's --wrap (the names are the ones
// osservati.cmake gives the linker). The copy constructor and the assignment make their calls
// inside the queue's own file, so those are not seen here.
#include <cstdint>

#include "ccoda.h"
#include "osservatore.h"

// A member function takes its object first, as these do.
extern "C" {

bool __real__ZNK5ccoda9codavuotaEv(const ccoda* coda);
std::int32_t __real__ZNK5ccoda9leggicodaEv(const ccoda* coda);
void __real__ZN5ccoda9fuoricodaEv(ccoda* coda);
void __real__ZN5ccoda6incodaEi(ccoda* coda, std::int32_t valore);

bool __wrap__ZNK5ccoda9codavuotaEv(const ccoda* coda) {
  const bool vuota = __real__ZNK5ccoda9codavuotaEv(coda);
  osservatore::chiamata("codavuota", coda, nullptr, nullptr, vuota);
  return vuota;
}

std::int32_t __wrap__ZNK5ccoda9leggicodaEv(const ccoda* coda) {
  const std::int32_t valore = __real__ZNK5ccoda9leggicodaEv(coda);
  osservatore::chiamata("leggicoda", coda, nullptr, nullptr, valore);
  return valore;
}

void __wrap__ZN5ccoda9fuoricodaEv(ccoda* coda) {
  osservatore::chiamata("fuoricoda", coda, nullptr, nullptr, 0);
  __real__ZN5ccoda9fuoricodaEv(coda);
}

void __wrap__ZN5ccoda6incodaEi(ccoda* coda, std::int32_t valore) {
  osservatore::chiamata("incoda", coda, nullptr, nullptr, valore);
  __real__ZN5ccoda6incodaEi(coda, valore);
}

}  // extern "C"
