// The replaced global operator new and delete of every driver (memoria.h). Kept in a file of its
// own so that no case is compiled together with the replaced operators.
//
// Both builds forward every block to malloc and free. With AddressSanitizer the runtime intercepts
// those two, so its checks stay whole: a block released twice, a read after the release, past the
// end, a leak, each reported by the sanitizer itself. In the plain build a table of the blocks
// alive tells a second release apart before free sees it, so the case ends with its own words
// instead of the C library's abort; the sanitizer build leaves that to the sanitizer, whose report
// says where the block was allocated and first released.
#include "memoria.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace verifica {
namespace memoria {
namespace {

long fatte = 0;
long rese = 0;

constexpr std::size_t quanti_registro = 1 << 14;
bool registrando = false;
const void* registro_allocati[quanti_registro];
const void* registro_rilasciati[quanti_registro];
std::size_t n_allocati = 0;
std::size_t n_rilasciati = 0;
Sentinella sentinella = nullptr;

#ifndef VERIFICA_CON_ASAN
// The blocks alive, by address: open addressing with linear probing and marks for the removed.
// Past its capacity the table stops telling (a case never holds that many blocks at once).
constexpr std::size_t posti = std::size_t{1} << 20;
const void* const tolto = reinterpret_cast<const void*>(std::uintptr_t{1});
const void** tabella = nullptr;
std::size_t occupati = 0;
bool piena = false;

std::size_t inizio(const void* p) {
  std::uintptr_t h = reinterpret_cast<std::uintptr_t>(p);
  h ^= h >> 17;
  h *= 0x9E3779B97F4A7C15ULL & UINTPTR_MAX;
  return static_cast<std::size_t>(h) & (posti - 1);
}

void annota(const void* p) {
  if (piena) return;
  if (tabella == nullptr) {
    tabella = static_cast<const void**>(std::calloc(posti, sizeof(const void*)));
    if (tabella == nullptr) {
      piena = true;
      return;
    }
  }
  if (occupati >= posti / 2) {
    piena = true;
    return;
  }
  std::size_t i = inizio(p);
  while (tabella[i] != nullptr && tabella[i] != tolto) i = (i + 1) & (posti - 1);
  tabella[i] = p;
  ++occupati;
}

// False when p is not a block alive (nothing is known once the table is full).
bool cancella(const void* p) {
  if (piena) return true;
  if (tabella == nullptr) return false;
  for (std::size_t i = inizio(p);; i = (i + 1) & (posti - 1)) {
    if (tabella[i] == nullptr) return false;
    if (tabella[i] == p) {
      tabella[i] = tolto;
      return true;
    }
  }
}
#endif

void* prendi(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  ++fatte;
#ifndef VERIFICA_CON_ASAN
  annota(p);
#endif
  if (registrando && n_allocati < quanti_registro) registro_allocati[n_allocati++] = p;
  if (sentinella != nullptr) sentinella(p, true);
  return p;
}

void rilascia(void* p) {
  if (p == nullptr) return;
  if (sentinella != nullptr) sentinella(p, false);
#ifndef VERIFICA_CON_ASAN
  if (!cancella(p)) {
    rilascio_sconosciuto(p);
    return;
  }
#endif
  ++rese;
  if (registrando && n_rilasciati < quanti_registro) registro_rilasciati[n_rilasciati++] = p;
  std::free(p);
}

}  // namespace

long allocazioni() { return fatte; }
long rilasci() { return rese; }
long vivi() { return fatte - rese; }

void registra() {
  registrando = true;
  n_allocati = 0;
  n_rilasciati = 0;
}
void ferma() { registrando = false; }
void sorveglia(Sentinella s) { sentinella = s; }
std::size_t capienza() { return quanti_registro; }
std::size_t quanti_allocati() { return n_allocati; }
std::size_t quanti_rilasciati() { return n_rilasciati; }
const void* allocato(std::size_t i) { return registro_allocati[i]; }
const void* rilasciato(std::size_t i) { return registro_rilasciati[i]; }

}  // namespace memoria
}  // namespace verifica

void* operator new(std::size_t n) { return verifica::memoria::prendi(n); }
void* operator new[](std::size_t n) { return verifica::memoria::prendi(n); }
void operator delete(void* p) noexcept { verifica::memoria::rilascia(p); }
void operator delete[](void* p) noexcept { verifica::memoria::rilascia(p); }
void operator delete(void* p, std::size_t) noexcept { verifica::memoria::rilascia(p); }
void operator delete[](void* p, std::size_t) noexcept { verifica::memoria::rilascia(p); }
