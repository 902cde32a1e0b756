// Global allocation counter for the list tests; kept in a file of its own so that no test code is
// compiled together with the replaced operators.
#include <cstdlib>
#include <new>

#include "allocazioni.h"

namespace {
long vivi = 0;  // allocations not yet released
}

long allocazioni_vive() { return vivi; }

void* operator new(std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) {
    ++vivi;
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) --vivi;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
