#include "servizio.h"
#include <iostream>
using namespace std;

void acquisisci(clista& lista) {
    clista::pos p = lista.primolista();
    char e;
    cout << "\t\t--Acquisizione di una lista di caratteri--" << endl;
    cout << "\t\t(Per terminare l'inserimento digitare *)\n";
    cout << "Inserisci un carattere: ";
    cin >> e;
    while (e != '*') {
        lista.inslista(e, p);
        p = lista.succlista(p);
        cout << "Inserisci un carattere: ";
        cin >> e;
    }
}

void epurazione(clista& lista) {
    clista::pos p = lista.primolista();
    while (!lista.finelista(p)) {
        clista::pos q = lista.succlista(p);
        while (!lista.finelista(q)) {
            if (lista.leggilista(p) == lista.leggilista(q)) {
                clista::pos temp = lista.succlista(q);
                lista.canclista(q);
                q = temp;
            } else {
                q = lista.succlista(q);
            }
        }
        p = lista.succlista(p);
    }
}

void trasferisci(fstream& file, clista& lista) {
    clista::pos p = lista.primolista();
    char c;
    while (file.get(c)) {
        if (c != ' ') lista.inslista(c, p);
    }
}

void ordine_inverso(clista& lista, clista& lista2) {
    clista::pos p = lista.primolista();
    while (!lista.finelista(p)) {
        clista::pos q = lista2.primolista();
        lista2.inslista(lista.leggilista(p), q);
        p = lista.succlista(p);
    }
}

void stampa(const clista& lista) {
    if (lista.listavuota()) {
        cout << "La lista e' vuota!" << endl;
        return;
    }
    clista::pos p = lista.primolista();
    while (!lista.finelista(p)) {
        cout << lista.leggilista(p) << "  ";
        p = lista.succlista(p);
    }
    cout << endl;
}
