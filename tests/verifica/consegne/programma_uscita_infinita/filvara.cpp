// filvara's dialogue that writes without end when the queue is empty.
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1;
    acquisiscicoda(coda1);
    while (coda1.codavuota()) cout << "Visualizzazione di una coda vuota!" << endl;
    ccoda coda2;
    for (int i = 0; i < 2; i++) {
        visualizzacoda(i == 0 ? coda1 : coda2);
        cout << endl;
        if (i == 0) coda2 = coda1;
    }
}
