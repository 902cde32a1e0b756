// magazzino: adds up the quantities of product codes until the code 0, then tells the total of
// one code, or that the article is not in the warehouse.
//
//   $ magazzino
//   	Acquisizione di un elenco di prodotti con relativa quantita'
//
//   (per terminare l'inserimento digitare 0 al codice prodotto)
//
//   Inserire il codice del prodotto: 5
//   	  Inserire la quantita': 10
//
//   Inserire il codice del prodotto: 5
//   	  Inserire la quantita': 7
//
//   Inserire il codice del prodotto: 0
//
//   	Ricerca dell'articolo con relativo numero dei pezzi disponibili.
//
//   Inserisci il codice dell'articolo: 5
//
//   	Quantita' totale -> 17  pezzi
//

#define ALBEROBIN_BIT 16  // the warehouse's width, before any include (see servizio.h)

#include <cstdint>
#include <iostream>

#include "classe_alberobin.h"
#include "console.h"
#include "servizio.h"

using namespace std;

// Reads codes with their quantities into `albero` until the code 0 or the end of input. A
// quantity that would carry its code's total out of the 16-bit range is refused.
void acquisisci(alberobin& albero) {
  int16_t codice;
  int16_t quantita;
  while (console::leggiintero("\nInserire il codice del prodotto: ", codice) && codice != 0) {
    if (!console::leggiintero("\t  Inserire la quantita': ", quantita)) return;
    if (!inserisci(codice, quantita, albero.binradice(), albero)) {
      cerr << "Quantita' rifiutata: " << quantita << " porterebbe il totale del prodotto " << codice
           << " fuori dall'intervallo da -32768 a 32767; il totale resta "
           << ricercaquantita(codice, albero.binradice(), albero) << '.' << endl;
    }
  }
}

// Tells the total of `codice`, or that no such article was entered.
void mostraquantita(int16_t codice, alberobin& albero) {
  if (cercanodo(codice, albero.binradice(), albero) == nullptr) {
    cout << "\narticolo non presente in magazzino.\n";
    return;
  }
  const int16_t esito = ricercaquantita(codice, albero.binradice(), albero);
  cout << "\n\tQuantita' totale -> " << esito << "  pezzi\n";
}

int main() {
  console::avvia();
  alberobin albero_01;
  cout << "\tAcquisizione di un elenco di prodotti con relativa quantita'\n";
  cout << "\n(per terminare l'inserimento digitare 0 al codice prodotto)\n";
  acquisisci(albero_01);

  cout << "\n\tRicerca dell'articolo con relativo numero dei pezzi disponibili.\n";
  int16_t codice;
  // At the end of input the search and its answer are skipped; the line end closes either way.
  if (console::leggiintero("\nInserisci il codice dell'articolo: ", codice))
    mostraquantita(codice, albero_01);
  cout << '\n';
  console::pausa();
  return 0;
}
