// Kept in a file of its own so that no test code is compiled together with the replaced
// operators.
#include "allocazione_negata.h"

#include <cstdlib>
#include <new>

namespace {
bool negate = false;
}  // namespace

void nega_allocazioni() { negate = true; }

void* operator new(std::size_t n) {
  for (;;) {
    if (!negate)
      if (void* p = std::malloc(n ? n : 1)) return p;
    std::new_handler gestore = std::get_new_handler();
    if (gestore == nullptr) throw std::bad_alloc();
    gestore();
  }
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }
