#include "servizio.h"
#include <iostream>
using namespace std;

void inseriscivalore(int valore, alberobin::nodo n, alberobin& albero) {
    if (albero.binalberovuoto()) {
        alberobin::nodo nuovo = new alberobin::s_nodo;
        albero.insbinradice(nuovo);
        albero.scrivinodo(valore, albero.binradice());
        return;
    }
    if (valore < albero.legginodo(n)) {
        if (albero.sinistrovuoto(n)) {
            albero.insfigliosinistro(n);
            albero.scrivinodo(valore, albero.figliosinistro(n));
        } else {
            inseriscivalore(valore, albero.figliosinistro(n), albero);
        }
    } else if (valore > albero.legginodo(n)) {
        if (albero.destrovuoto(n)) {
            albero.insfigliodestro(n);
            albero.scrivinodo(valore, albero.figliodestro(n));
        } else {
            inseriscivalore(valore, albero.figliodestro(n), albero);
        }
    }
}

void preordine(alberobin::nodo n, alberobin& albero) {
    if (albero.binalberovuoto()) {
        cout << "\tAlbero privo di elementi!" << endl;
        return;
    }
    cout << albero.legginodo(n) << endl;
    if (!albero.sinistrovuoto(n)) preordine(albero.figliosinistro(n), albero);
    if (!albero.destrovuoto(n)) preordine(albero.figliodestro(n), albero);
}

bool ricerca(int valore, alberobin::nodo n, alberobin& albero) {
    if (albero.binalberovuoto()) {
        cout << "\tAlbero privo di elementi!" << endl;
        return false;
    }
    if (valore == albero.legginodo(n)) return true;
    if (valore < albero.legginodo(n)) {
        if (albero.sinistrovuoto(n)) return false;
        return ricerca(valore, albero.figliosinistro(n), albero);
    }
    if (albero.destrovuoto(n)) return false;
    return ricerca(valore, albero.figliodestro(n), albero);
}

int profondita(alberobin::nodo n, alberobin& albero) {
    if (albero.sinistrovuoto(n) && albero.destrovuoto(n)) return 0;
    int sx = 0, dx = 0;
    if (!albero.sinistrovuoto(n)) sx = 1 + profondita(albero.figliosinistro(n), albero);
    if (!albero.destrovuoto(n)) dx = 1 + profondita(albero.figliodestro(n), albero);
    if (sx > dx) return sx;
    return dx;
}

int sommapercorso(int valore, alberobin::nodo n, alberobin& albero) {
    if (albero.binalberovuoto()) return -1;
    if (valore == albero.legginodo(n)) return albero.legginodo(n);
    int s;
    if (valore < albero.legginodo(n)) {
        if (albero.sinistrovuoto(n)) return -1;
        s = sommapercorso(valore, albero.figliosinistro(n), albero);
    } else {
        if (albero.destrovuoto(n)) return -1;
        s = sommapercorso(valore, albero.figliodestro(n), albero);
    }
    if (s == -1) return -1;
    return albero.legginodo(n) + s;
}

int profonditaelemento(int valore, alberobin::nodo n, alberobin& albero) {
    if (albero.binalberovuoto()) return -1;
    if (valore == albero.legginodo(n)) return 0;
    int d;
    if (valore < albero.legginodo(n)) {
        if (albero.sinistrovuoto(n)) return -1;
        d = profonditaelemento(valore, albero.figliosinistro(n), albero);
    } else {
        if (albero.destrovuoto(n)) return -1;
        d = profonditaelemento(valore, albero.figliodestro(n), albero);
    }
    if (d == -1) return -1;
    return 1 + d;
}
