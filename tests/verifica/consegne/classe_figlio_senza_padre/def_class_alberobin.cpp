// The model's tree with one fault: a new left child is not linked to its parent.
#include "classe_alberobin.h"

#include <cassert>
#include <cstdlib>
#include <iostream>

namespace {

// Being noreturn, it lets callers go on without an else branch. std::endl flushes the message
// before the process ends.
[[noreturn]] void nonapplicabile() {
  std::cout << "Operazione non applicabile!" << std::endl;
  std::exit(-1);
}

}  // namespace

alberobin::alberobin() { creabinalbero(); }

alberobin::~alberobin() {
  if (!binalberovuoto()) cancsottobinalbero(binradice());
}

void alberobin::creabinalbero() { radice = nullptr; }

alberobin::boolean alberobin::binalberovuoto() const { return radice == nullptr; }

alberobin::nodo alberobin::binradice() const { return radice; }

// The root is recognised by comparison with radice, so its padre field is not read.
alberobin::nodo alberobin::binpadre(nodo n) const {
  if (binalberovuoto() || n == radice) return nullptr;
  return n->padre;
}

alberobin::nodo alberobin::figliosinistro(nodo n) const {
  if (binalberovuoto()) return nullptr;
  return n->sinistro;
}

alberobin::nodo alberobin::figliodestro(nodo n) const {
  if (binalberovuoto()) return nullptr;
  return n->destro;
}

alberobin::boolean alberobin::sinistrovuoto(nodo n) const {
  if (binalberovuoto()) return true;
  return n->sinistro == nullptr;
}

alberobin::boolean alberobin::destrovuoto(nodo n) const {
  if (binalberovuoto()) return true;
  return n->destro == nullptr;
}

alberobin::tipoelem alberobin::legginodo(nodo n) const {
  if (binalberovuoto()) return 0;
  return n->codice;
}

void alberobin::scrivinodo(tipoelem e, nodo n) { n->codice = e; }

// Only the three links are set; codice and numpezzi keep whatever the caller's node holds, so they
// may be written before or after this call.
void alberobin::insbinradice(nodo n) {
  if (!binalberovuoto()) return;
  n->padre = nullptr;
  n->destro = nullptr;
  n->sinistro = nullptr;
  radice = n;
}

void alberobin::insfigliosinistro(nodo n) {
  // The emptiness test cannot be dropped: sinistrovuoto answers true on an empty tree, which would
  // let a null n through to the link below.
  if (binalberovuoto() || !sinistrovuoto(n)) nonapplicabile();
  nodo nuovo = new s_nodo;
  nuovo->destro = nullptr;
  nuovo->sinistro = nullptr;
  nuovo->padre = nullptr;
  n->sinistro = nuovo;
}

void alberobin::insfigliodestro(nodo n) {
  if (binalberovuoto() || !destrovuoto(n)) nonapplicabile();
  nodo nuovo = new s_nodo;
  nuovo->destro = nullptr;
  nuovo->sinistro = nullptr;
  // This link is what binpadre returns, and cancsottobinalbero climbs by it after releasing the
  // child.
  nuovo->padre = n;
  n->destro = nuovo;
  assert(coerente(n));
}

void alberobin::cancsottobinalbero(nodo n) {
  if (binalberovuoto()) return;
  // Postorder without a stack: go down to a leaf, left side first, unlink and release it, climb
  // back to its parent, and stop once n itself, by then a leaf, is gone.
  nodo corrente = n;
  // Each release clears the parent's link, so the same tests then move on to the other side or
  // find the parent a leaf. If n has just a right child, the loop goes down to it, releases it,
  // returns to n, releases n and stops.
  for (;;) {
    if (!sinistrovuoto(corrente)) {
      corrente = figliosinistro(corrente);
      continue;
    }
    if (!destrovuoto(corrente)) {
      corrente = figliodestro(corrente);
      continue;
    }
    // Both the comparison with n and the parent must be taken before the delete, after which
    // corrente can no longer be used.
    const boolean ultimo = corrente == n;
    nodo temp = binpadre(corrente);
    // The root must be tested first: its parent is null, so temp could not be dereferenced in the
    // branches below.
    if (corrente == binradice()) {
      radice = nullptr;
    } else if (temp->sinistro == corrente) {
      temp->sinistro = nullptr;
    } else {
      temp->destro = nullptr;
    }
    delete corrente;
    if (ultimo) return;
    corrente = temp;
  }
}

// A missing child passes, and only direct children are looked at, so the check takes constant
// time.
alberobin::boolean alberobin::coerente(nodo n) {
  return (n->sinistro == nullptr || n->sinistro->padre == n) &&
         (n->destro == nullptr || n->destro->padre == n);
}
