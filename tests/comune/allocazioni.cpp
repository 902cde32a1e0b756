// Kept in a file of its own so that no test code is compiled together with the replaced
// operators (the compiler would otherwise see through them and warn about the pairing).
#include "allocazioni.h"

#include <cstdlib>
#include <iterator>
#include <new>

namespace {
long vive = 0;
bool registra = false;
void* rilasciati[64];
std::size_t quanti = 0;
}  // namespace

long allocazioni_vive() { return vive; }

void registra_rilasci() {
  quanti = 0;
  registra = true;
}

std::vector<void*> rilasci_registrati() {
  registra = false;
  return std::vector<void*>(rilasciati, rilasciati + quanti);
}

void* operator new(std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) {
    ++vive;
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  --vive;
  if (registra && quanti < std::size(rilasciati)) rilasciati[quanti++] = p;
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
