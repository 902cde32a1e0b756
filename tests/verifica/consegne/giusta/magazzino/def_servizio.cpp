#include "servizio.h"

void scriviquantita(short pezzi, alberobin::nodo n) { n->numpezzi = pezzi; }

short leggiquantita(alberobin::nodo n) { return n->numpezzi; }

void inserisci(short cod, short pezzi, alberobin::nodo n, alberobin& albero) {
    if (albero.binalberovuoto()) {
        alberobin::nodo nuovo = new alberobin::s_nodo;
        albero.insbinradice(nuovo);
        albero.scrivinodo(cod, albero.binradice());
        scriviquantita(pezzi, albero.binradice());
        return;
    }
    if (cod < albero.legginodo(n)) {
        if (albero.sinistrovuoto(n)) {
            albero.insfigliosinistro(n);
            albero.scrivinodo(cod, albero.figliosinistro(n));
            scriviquantita(pezzi, albero.figliosinistro(n));
        } else {
            inserisci(cod, pezzi, albero.figliosinistro(n), albero);
        }
    }
    if (cod > albero.legginodo(n)) {
        if (albero.destrovuoto(n)) {
            albero.insfigliodestro(n);
            albero.scrivinodo(cod, albero.figliodestro(n));
            scriviquantita(pezzi, albero.figliodestro(n));
        } else {
            inserisci(cod, pezzi, albero.figliodestro(n), albero);
        }
    }
    if (cod == albero.legginodo(n)) {
        short totale = leggiquantita(n) + pezzi;
        scriviquantita(totale, n);
    }
}

short ricercaquantita(short cod, alberobin::nodo n, alberobin& albero) {
    bool trovato = true;
    short quantita = 0;
    if (albero.binalberovuoto()) return -1;
    if (albero.legginodo(n) == cod) return leggiquantita(n);
    if (cod < albero.legginodo(n)) {
        if (albero.sinistrovuoto(n)) trovato = false;
        else quantita = ricercaquantita(cod, albero.figliosinistro(n), albero);
    }
    if (cod > albero.legginodo(n)) {
        if (albero.destrovuoto(n)) trovato = false;
        else quantita = ricercaquantita(cod, albero.figliodestro(n), albero);
    }
    if (trovato) return quantita;
    return -1;
}
