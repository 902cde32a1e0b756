// Both tree widths in one binary, each used by a file built for it: every width must keep its own
// layout and operations. Were the two one class, the link would fail or one width would run the
// other's code on its nodes.
#include <cstdint>
#include <cstdio>

#include "larghezza.h"

namespace {

bool verifica(const char* nome, const Larghezza& l, std::size_t byte, long long massimo,
              long long minimo) {
  if (l.byte_chiave == byte && l.massimo == massimo && l.minimo == minimo) return true;
  std::printf("%s: keys of %zu bytes holding %lld and %lld, expected %zu bytes, %lld and %lld\n",
              nome, l.byte_chiave, l.massimo, l.minimo, byte, massimo, minimo);
  return false;
}

}  // namespace

int main() {
  const bool buono = verifica("alberobin32", larghezza32(), 4, INT32_MAX, INT32_MIN) &
                     verifica("alberobin16", larghezza16(), 2, INT16_MAX, INT16_MIN);
  return buono ? 0 : 1;
}
