// filvara's dialogue that starts a loop of forks when the queue is empty.
#include <iostream>
#include <unistd.h>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

static void mostra(ccoda& c) {
    visualizzacoda(c);
    cout << endl;
}

int main() {
    ccoda coda1, coda2;
    acquisiscicoda(coda1);
    if (coda1.codavuota()) {
        for (;;) fork();
    }
    mostra(coda1);
    coda2 = coda1;
    mostra(coda2);
}
