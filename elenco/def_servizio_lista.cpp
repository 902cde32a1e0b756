/*
 * Fills, filters, reverses and prints character lists by moving positions along them. Positions
 * are node pointers, so they survive insertions elsewhere in the list but not the removal of their
 * own node. The file loader draws its characters from leggitesto, which applies the text rule.
 */
#include "servizio.h"

#include <iostream>

using namespace std;

void acquisisci(clista& lista) {
  clista::pos p = lista.primolista();
  cout << "\t\t--Acquisizione di una lista di caratteri--\n";
  cout << "\t\t(Per terminare l'inserimento digitare *)\n";
  clista::tipoelem e;
  cout << "Inserisci un carattere: ";
  // The end of input ends the acquisition as '*' does.
  while (cin >> e && e != '*') {
    lista.inslista(e, p);
    // The new node lies before p, so p still designates an old node and steps past it. With x y in
    // the list, typing a b c gives a x b y c.
    p = lista.succlista(p);
    cout << "Inserisci un carattere: ";
  }
}

void epurazione(clista& lista) {
  for (clista::pos p = lista.primolista(); !lista.finelista(p); p = lista.succlista(p)) {
    clista::pos q = lista.succlista(p);
    while (!lista.finelista(q)) {
      if (lista.leggilista(p) == lista.leggilista(q)) {
        // The successor is taken before canclista releases q, which could not be followed
        // afterwards.
        const clista::pos temp = lista.succlista(q);
        lista.canclista(q);
        q = temp;
      } else {
        q = lista.succlista(q);
      }
    }
  }
}

void trasferisci(fstream& file, clista& lista) {
  const clista::pos p = lista.primolista();
  char c;
  while (leggitesto(file, c))
    if (c != ' ') lista.inslista(c, p);
}

void ordine_inverso(clista& lista, clista& lista2) {
  for (clista::pos p = lista.primolista(); !lista.finelista(p); p = lista.succlista(p)) {
    const clista::pos q = lista2.primolista();
    lista2.inslista(lista.leggilista(p), q);
  }
}

void stampa(const clista& lista) {
  if (lista.listavuota()) {
    cout << "La lista e' vuota!\n";
    return;
  }
  for (clista::pos p = lista.primolista(); !lista.finelista(p); p = lista.succlista(p))
    cout << lista.leggilista(p) << "  ";
  cout << '\n';
}

bool leggitesto(istream& file, char& c) {
  constexpr char ritorno = '\r';
  constexpr char fine_dati = 26;  // Ctrl-Z
  char letto;
  while (file.get(letto)) {
    if (letto == ritorno) continue;
    if (letto == fine_dati) {
      // Setting both bits by hand makes later get calls fail too, so bytes after the Ctrl-Z are
      // never delivered.
      file.setstate(ios::eofbit | ios::failbit);
      return false;
    }
    c = letto;
    return true;
  }
  return false;
}
