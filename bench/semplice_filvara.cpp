// semplice_filvara: the dialogue of `filvara` written the usual way on the standard library, as a
// second yardstick for the benchmark: std::cin >> and std::cout << with the streams' default
// settings, std::endl where the dialogue ends a line with it, a std::deque for the queue. It reads
// the values, shows the queue through a copy handed over by value, assigns it to a second queue and
// shows that one the same way.

#include <cstdint>
#include <deque>
#include <iostream>

using namespace std;

void visualizza(deque<int32_t> coda) {
  if (coda.empty()) {
    cout << "Visualizzazione di una coda vuota!" << endl;
    return;
  }
  cout << "\tVisualizzazione dei nodi: " << endl;
  while (!coda.empty()) {
    cout << coda.front() << "\t";
    coda.pop_front();
  }
}

int main() {
  deque<int32_t> coda1;
  deque<int32_t> coda2;
  cout << "\t\t -- Acquisizione di una coda di interi positivi --" << endl;
  cout << "(Per terminare inserire un numero negativo)" << endl;
  int32_t valore;
  cout << "\tInserire un intero positivo: ";
  while (cin >> valore && valore >= 0) {
    coda1.push_back(valore);
    cout << "\tInserire un intero positivo: ";
  }
  visualizza(coda1);
  cout << endl;
  coda2 = coda1;
  visualizza(coda2);
  cout << endl;
  return 0;
}
