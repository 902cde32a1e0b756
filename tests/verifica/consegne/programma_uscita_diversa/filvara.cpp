// filvara's dialogue with a display of its own that puts a blank, not a tab, after each value.
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

static void mostra(ccoda c) {
    if (c.codavuota()) {
        cout << "Visualizzazione di una coda vuota!" << endl;
        return;
    }
    cout << "\tVisualizzazione dei nodi: " << endl;
    for (; !c.codavuota(); c.fuoricoda()) cout << c.leggicoda() << ' ';
}

int main() {
    ccoda coda1, coda2;
    acquisiscicoda(coda1);
    mostra(coda1);
    cout << endl;
    coda2 = coda1;
    mostra(coda2);
    cout << endl;
}
