// filvara: fills a queue of integers, shows it through a copy, assigns it to a second queue and
// shows that one too.
//
//   $ filvara
//   		 -- Acquisizione di una coda di interi positivi --
//   (Per terminare inserire un numero negativo)
//   	Inserire un intero positivo: 3
//   	Inserire un intero positivo: 5
//   	Inserire un intero positivo: -1
//   	Visualizzazione dei nodi: 
//   3	5	
//   	Visualizzazione dei nodi: 
//   3	5	

#include <iostream>

#include "ccoda.h"
#include "console.h"
#include "servizio.h"

using namespace std;

int main() {
  console::avvia();
  ccoda coda1;
  ccoda coda2;
  acquisiscicoda(coda1);
  visualizzacoda(coda1);
  cout << '\n';
  coda2 = coda1;
  visualizzacoda(coda2);
  cout << '\n';
  console::pausa();
}
