#include <iostream>
#include <cstdlib>
#include "../bintree/classe_alberobin.h"
#include "servizio.h"
using namespace std;

int main() {
    alberobin albero_01;
    short codice, quantita, esito;
    cout << "\tAcquisizione di un elenco di prodotti con relativa quantita'" << endl;
    cout << "\n(per terminare l'inserimento digitare 0 al codice prodotto)" << endl;
    cout << "\nInserire il codice del prodotto: ";
    cin >> codice;
    while (codice != 0) {
        cout << "\t  Inserire la quantita': ";
        cin >> quantita;
        inserisci(codice, quantita, albero_01.binradice(), albero_01);
        cout << "\nInserire il codice del prodotto: ";
        cin >> codice;
    }
    cout << "\n\tRicerca dell'articolo con relativo numero dei pezzi disponibili." << endl;
    cout << "\nInserisci il codice dell'articolo: ";
    cin >> codice;
    esito = ricercaquantita(codice, albero_01.binradice(), albero_01);
    if (esito == -1)
        cout << "\narticolo non presente in magazzino.\n";
    else
        cout << "\n\tQuantita' totale -> " << esito << "  pezzi\n";
    cout << endl;
    system("PAUSE");
    return 0;
}
