#include "servizio.h"

#include <iostream>

using namespace std;

void visualizzacoda(ccoda coda) {
  if (coda.codavuota()) {
    cout << "Visualizzazione di una coda vuota!\n";
    return;
  }
  cout << "\tVisualizzazione dei nodi: \n";
  while (!coda.codavuota()) {
    cout << coda.leggicoda() << "\t";
    coda.fuoricoda();
  }
}
