#include "classe_lista.h"
#include <iostream>
using namespace std;

clista::clista() { crealista(); }

clista::~clista() {
    pos p = primolista();
    while (!finelista(p)) {
        canclista(p);
        p = primolista();
    }
}

void clista::crealista() { primo = NULL; }

clista::boolean clista::listavuota() const { return primo == NULL; }

clista::boolean clista::finelista(pos p) const { return p == NULL; }

clista::pos clista::primolista() const { return primo; }

clista::pos clista::succlista(pos p) const {
    if (p == NULL) return NULL;
    return p->succ;
}

clista::pos clista::predlista(pos p) const {
    if (primo == p) return NULL;
    pos q = primo;
    while (q->succ != p) q = q->succ;
    return q;
}

clista::tipoelem clista::leggilista(pos p) const {
    if (p == NULL) {
        cout << "Nodo da leggere errato.\n";
        return 0;
    }
    return p->elem;
}

void clista::scrivilista(tipoelem e, pos p) {
    if (p == NULL) {
        cout << "Nodo da aggiornare errato!\n" << endl;
        return;
    }
    p->elem = e;
}

void clista::inslista(tipoelem e, pos p) {
    pos nuovo = new nodo;
    nuovo->elem = e;
    pos pre = predlista(p);
    if (pre == NULL) {
        nuovo->succ = primo;
        primo = nuovo;
    } else {
        pre->succ = nuovo;
        nuovo->succ = p;
    }
}

void clista::canclista(pos p) {
    if (finelista(p)) {
        cout << "Nessun nodo da cancellare." << endl;
        return;
    }
    pos pre = predlista(p);
    if (pre == NULL) primo = p->succ;
    else pre->succ = p->succ;
    delete p;
}
