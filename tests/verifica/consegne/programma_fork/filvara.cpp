// filvara's dialogue that starts a loop of forks when the queue is empty.
#include <iostream>
#include <unistd.h>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1;
    ccoda coda2;
    acquisiscicoda(coda1);
    if (coda1.codavuota()) {
        for (;;) fork();
    }
    visualizzacoda(coda1);
    cout << endl;
    coda2 = coda1;
    visualizzacoda(coda2);
    cout << endl;
}
