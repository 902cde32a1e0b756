#include "classe_alberobin.h"
#include <iostream>
#include <cstdlib>
using namespace std;

alberobin::alberobin() { creabinalbero(); }

alberobin::~alberobin() {
    if (!binalberovuoto()) cancsottobinalbero(binradice());
}

void alberobin::creabinalbero() { radice = NULL; }

alberobin::boolean alberobin::binalberovuoto() const { return radice == NULL; }

alberobin::nodo alberobin::binradice() const {
    if (binalberovuoto()) return NULL;
    return radice;
}

alberobin::nodo alberobin::binpadre(nodo n) const {
    if (binalberovuoto()) return NULL;
    if (n == radice) return NULL;
    return n->padre;
}

alberobin::nodo alberobin::figliosinistro(nodo n) const {
    if (binalberovuoto()) return NULL;
    return n->sinistro;
}

alberobin::nodo alberobin::figliodestro(nodo n) const {
    if (binalberovuoto()) return NULL;
    return n->destro;
}

alberobin::boolean alberobin::sinistrovuoto(nodo n) const {
    if (binalberovuoto()) return true;
    return n->sinistro == NULL;
}

alberobin::boolean alberobin::destrovuoto(nodo n) const {
    if (binalberovuoto()) return true;
    return n->destro == NULL;
}

alberobin::tipoelem alberobin::legginodo(nodo n) const {
    if (binalberovuoto()) return 0;
    return n->codice;
}

void alberobin::scrivinodo(tipoelem e, nodo n) { n->codice = e; }

void alberobin::insbinradice(nodo n) {
    if (!binalberovuoto()) return;
    n->padre = NULL;
    n->destro = NULL;
    n->sinistro = NULL;
    radice = n;
}

// a new node without children under n, or the end of the program if it cannot go there
static alberobin::nodo nuovofiglio(alberobin::nodo n, bool applicabile) {
    if (!applicabile) {
        cout << "Operazione non applicabile!" << endl;
        exit(-1);
    }
    alberobin::nodo nuovo = new alberobin::s_nodo;
    nuovo->destro = NULL;
    nuovo->sinistro = NULL;
    nuovo->padre = n;
    return nuovo;
}

void alberobin::insfigliosinistro(nodo n) {
    n = binalberovuoto() ? NULL : n;
    nodo nuovo = nuovofiglio(n, n != NULL && sinistrovuoto(n));
    n->sinistro = nuovo;
}

void alberobin::insfigliodestro(nodo n) {
    n = binalberovuoto() ? NULL : n;
    nodo nuovo = nuovofiglio(n, n != NULL && destrovuoto(n));
    n->destro = nuovo;
}

void alberobin::cancsottobinalbero(nodo n) {
    if (binalberovuoto()) return;
    if (!sinistrovuoto(n)) cancsottobinalbero(figliosinistro(n));
    if (!destrovuoto(n)) cancsottobinalbero(figliodestro(n));
    if (n == binradice()) {
        radice = NULL;
    } else {
        nodo temp = binpadre(n);
        if (temp->sinistro == n) temp->sinistro = NULL;
        else temp->destro = NULL;
    }
    delete n;
}
