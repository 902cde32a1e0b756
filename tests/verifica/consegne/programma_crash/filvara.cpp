// filvara's dialogue that reads through a null pointer when the queue is empty.
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1, coda2;
    acquisiscicoda(coda1);
    volatile int* p = 0;
    if (coda1.codavuota()) cout << *p;
    visualizzacoda(coda1); cout << endl; coda2 = coda1;
    visualizzacoda(coda2); cout << endl;
}
