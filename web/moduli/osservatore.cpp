// The observer, and the replaced global operator new and delete that count and order allocations
// and releases while a stretch of observation runs. Kept in a file of its own so that no other
// code is compiled together with the replaced operators.
#include "osservatore.h"

#include <cstdlib>
#include <new>

namespace osservatore {
namespace {

bool attivo_ = false;
bool con_eventi = false;
bool dentro = false;  // the observer is at work: its own allocations are not the operation's
long long allocazioni_ = 0;
long long rilasci_ = 0;
long long chiamate_ = 0;

std::vector<Evento>& lista() {
  static std::vector<Evento> eventi;
  return eventi;
}

void scrivi(const Evento& e) {
  if (!con_eventi) return;
  dentro = true;
  lista().push_back(e);
  dentro = false;
}

}  // namespace

void avvia(bool eventi) {
  dentro = true;
  lista().clear();
  lista().reserve(256);
  dentro = false;
  con_eventi = eventi;
  allocazioni_ = 0;
  rilasci_ = 0;
  chiamate_ = 0;
  attivo_ = true;
}

void ferma() { attivo_ = false; }

void libera() {
  attivo_ = false;
  std::vector<Evento>().swap(lista());
}

bool attivo() { return attivo_ && !dentro; }

void chiamata(const char* operazione, const void* oggetto, const void* nodo, const void* risultato,
              long long valore) {
  if (!attivo()) return;
  ++chiamate_;
  scrivi({operazione, oggetto, nodo, risultato, valore});
}

const std::vector<Evento>& eventi() { return lista(); }
long long allocazioni() { return allocazioni_; }
long long rilasci() { return rilasci_; }
long long chiamate() { return chiamate_; }

namespace {

void allocato(void* p, std::size_t n) {
  if (!attivo()) return;
  ++allocazioni_;
  scrivi({"new", nullptr, p, nullptr, static_cast<long long>(n)});
}

void rilasciato(void* p) {
  if (p == nullptr || !attivo()) return;
  ++rilasci_;
  scrivi({"delete", nullptr, p, nullptr, 0});
}

}  // namespace
}  // namespace osservatore

// As the standard's own: the new handler is called until the memory is there or there is none.
void* operator new(std::size_t n) {
  for (;;) {
    if (void* p = std::malloc(n ? n : 1)) {
      osservatore::allocato(p, n);
      return p;
    }
    const std::new_handler gestore = std::get_new_handler();
    if (gestore == nullptr) throw std::bad_alloc();
    gestore();
  }
}

void* operator new[](std::size_t n) { return operator new(n); }

void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return operator new(n, std::nothrow);
}

void operator delete(void* p) noexcept {
  osservatore::rilasciato(p);
  std::free(p);
}

void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
