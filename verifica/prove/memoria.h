// The drivers' watch on dynamic memory, through the replaced global operator new and delete of
// memoria.cpp: how many blocks the code under test allocates and releases, which ones and in which
// order, and the release of a block that is not allocated (a second release, or an address never
// handed out).
#ifndef VERIFICA_MEMORIA_H
#define VERIFICA_MEMORIA_H

#include <cstddef>

// Defined when the build has AddressSanitizer (GCC names it one way, Clang another).
#if defined(__SANITIZE_ADDRESS__)
#define VERIFICA_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERIFICA_CON_ASAN 1
#endif
#endif

namespace verifica {
namespace memoria {

// Blocks allocated and released since the process began, and those not yet released.
long allocazioni();
long rilasci();
long vivi();

// Starts writing down, in order, the addresses allocated and those released from now on (the
// first `capienza()` of each), forgetting the earlier ones; ferma stops.
void registra();
void ferma();
std::size_t capienza();
std::size_t quanti_allocati();
std::size_t quanti_rilasciati();
const void* allocato(std::size_t i);
const void* rilasciato(std::size_t i);

// Called, when set, with each block handed out (allocato true) and each block about to be released
// (false), the unknown ones included, from inside operator new and delete: it must allocate
// nothing through them. The class view's drivers (verifica/passi/) see each operation's blocks so.
using Sentinella = void (*)(void* blocco, bool allocato);
void sorveglia(Sentinella s);

// Called by operator delete with an address that is not an allocated block. Defined by the frame
// (quadro.cpp): it tells the parent and ends the case.
void rilascio_sconosciuto(const void* p);

}  // namespace memoria
}  // namespace verifica

#endif
