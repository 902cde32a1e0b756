#include "servizio.h"
#include <iostream>
using namespace std;

void acquisiscicoda(ccoda& c) {
    int n;
    cout << "\t\t -- Acquisizione di una coda di interi positivi --" << endl;
    cout << "(Per terminare inserire un numero negativo)" << endl;
    cout << "\tInserire un intero positivo: ";
    cin >> n;
    while (n >= 0) {
        c.incoda(n);
        cout << "\tInserire un intero positivo: ";
        cin >> n;
    }
}

void visualizzacoda(ccoda c) {
    if (c.codavuota()) {
        cout << "Visualizzazione di una coda vuota!" << endl;
    } else {
        cout << "\tVisualizzazione dei nodi: " << endl;
        while (!c.codavuota()) {
            cout << c.leggicoda() << "\t";
            c.fuoricoda();
        }
    }
}
