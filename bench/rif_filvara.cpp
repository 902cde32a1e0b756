// rif_filvara: the work of `filvara` done with std::deque, as a yardstick for the benchmark. It
// reads through the same console layer (its stream buffers and its reader) with the same prompt,
// shows the queue through a copy handed over by value, assigns it to a second queue and shows that
// one the same way.

#include <cstdint>
#include <deque>
#include <iostream>

#include "console.h"

namespace {

void visualizza(std::deque<std::int32_t> coda) {
  if (coda.empty()) {
    std::cout << "Visualizzazione di una coda vuota!\n";
    return;
  }
  std::cout << "\tVisualizzazione dei nodi: \n";
  while (!coda.empty()) {
    std::cout << coda.front() << '\t';
    coda.pop_front();
  }
}

}  // namespace

int main() {
  console::avvia();
  std::deque<std::int32_t> coda1;
  std::deque<std::int32_t> coda2;
  std::cout << "\t\t -- Acquisizione di una coda di interi positivi --\n"
            << "(Per terminare inserire un numero negativo)\n";
  std::int32_t valore;
  while (console::leggiintero("\tInserire un intero positivo: ", valore) && valore >= 0)
    coda1.push_back(valore);
  visualizza(coda1);
  std::cout << '\n';
  coda2 = coda1;
  visualizza(coda2);
  std::cout << std::endl;
  return 0;
}
