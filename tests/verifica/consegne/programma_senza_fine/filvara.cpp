// filvara's dialogue that never ends when the queue is empty.
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1, coda2;
    acquisiscicoda(coda1);
    while (coda1.codavuota()) {
    }
    visualizzacoda(coda1); cout << endl;
    coda2 = coda1; visualizzacoda(coda2); cout << endl;
}
