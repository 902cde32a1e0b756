#include "ccoda.h"
#include <iostream>
using namespace std;

ccoda::ccoda() { creacoda(); }

ccoda::ccoda(ccoda& c) {
    ccoda temp;
    while (!c.codavuota()) {
        temp.incoda(c.leggicoda());
        c.fuoricoda();
    }
    creacoda();
    while (!temp.codavuota()) {
        int x = temp.leggicoda();
        incoda(x);
        c.incoda(x);
        temp.fuoricoda();
    }
}

ccoda& ccoda::operator=(ccoda& c) {
    ccoda temp;
    while (!c.codavuota()) {
        temp.incoda(c.leggicoda());
        c.fuoricoda();
    }
    while (!codavuota()) fuoricoda();
    while (!temp.codavuota()) {
        int x = temp.leggicoda();
        incoda(x);
        c.incoda(x);
        temp.fuoricoda();
    }
    return *this;
}

ccoda::~ccoda() {
    while (!codavuota()) fuoricoda();
}

void ccoda::creacoda() { testa = 0; fondo = 0; }

boolean ccoda::codavuota() { return testa == 0 && fondo == 0; }

int ccoda::leggicoda() {
    if (codavuota()) {
        cout << "Coda vuota" << endl;
        return 0;
    }
    return testa->elem;
}

void ccoda::fuoricoda() {
    if (codavuota()) {
        cout << "Coda vuota" << endl;
        return;
    }
    nodo* p = testa;
    if (testa == fondo) {
        testa = 0;
        fondo = 0;
    } else {
        testa = testa->succ;
    }
    delete p;
}

void ccoda::incoda(int a) {
    nodo* n = new nodo;
    n->elem = a;
    n->succ = 0;
    if (codavuota()) {
        testa = n;
        fondo = n;
    } else {
        fondo->succ = n;
        fondo = n;
    }
}
