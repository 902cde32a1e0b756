#include "servizio.h"

#include <cstdint>
#include <iostream>

#include "console.h"

using namespace std;

void acquisiscicoda(ccoda& coda) {
  cout << "\t\t -- Acquisizione di una coda di interi positivi --\n";
  cout << "(Per terminare inserire un numero negativo)\n";
  int32_t valore;
  while (console::leggiintero("\tInserire un intero positivo: ", valore) && valore >= 0)
    coda.incoda(valore);
}

void visualizzacoda(ccoda coda) {
  if (coda.codavuota()) {
    cout << "Visualizzazione di una coda vuota!\n";
    return;
  }
  cout << "\tVisualizzazione dei nodi: \n";
  while (!coda.codavuota()) {
    // Straight into the console's buffer: a stream insertion costs more than the queue's step.
    console::scrivinumero(coda.leggicoda(), '\t');
    coda.fuoricoda();
  }
}
