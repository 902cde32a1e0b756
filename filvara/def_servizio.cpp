#include "servizio.h"

#include <iostream>

#include "console.h"

using namespace std;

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
