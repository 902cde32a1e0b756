#include <iostream>
#include <cstdlib>
#include "../bintree/classe_alberobin.h"
#include "servizio.h"
using namespace std;

int main() {
    alberobin albero;
    int valore;
    cout << "\t--Acquisizione di un albero binario di ricerca di interi positivi--" << endl;
    cout << "\t\tPer terminare inserire un intero negativo" << endl;
    cout << "Inserisci un intero positivo: ";
    cin >> valore;
    while (valore >= 0) {
        inseriscivalore(valore, albero.binradice(), albero);
        cout << "Inserisci un intero positivo: ";
        cin >> valore;
    }
    cout << "\n\n\tVisita dell'albero in preordine.\n\n";
    preordine(albero.binradice(), albero);
    cout << "\n\n\tInserire l'elemento da ricercare: ";
    cin >> valore;
    if (ricerca(valore, albero.binradice(), albero)) {
        int d = profonditaelemento(valore, albero.binradice(), albero);
        cout << "\n\tL'elemento " << valore << " e' presente alla profondita' " << d << endl;
    } else {
        cout << "\n\tL'elemento " << valore << " non e' presente.\n" << endl;
    }
    cout << "Calcolo della somma dei nodi che si trovano tra la radice e l'elemento trovato: " << endl;
    cout << "(se l'elemento non e' presente il risultato sara' -1)" << endl;
    cout << "\tRisultato:  " << sommapercorso(valore, albero.binradice(), albero);
    int h = profondita(albero.binradice(), albero);
    cout << "\n\n\tLa profondita' dell'albero e': " << h << endl;
    system("PAUSE");
    return 0;
}
