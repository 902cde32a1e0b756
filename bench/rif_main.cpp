// rif_main: the work of `main` done with std::set, as a yardstick for the benchmark. It reads with
// the same console layer and prompts, inserts every non-negative value, prints them all (in order,
// one per line, no flush per value) and looks one value up.

#include <cstdint>
#include <iostream>
#include <set>

#include "console.h"

int main() {
  console::avvia();
  std::set<std::int32_t> albero;
  std::cout << "\t--Acquisizione di un albero binario di ricerca di interi positivi--\n"
            << "\t\tPer terminare inserire un intero negativo\n";
  std::int32_t valore;
  while (console::leggiintero("Inserisci un intero positivo: ", valore) && valore >= 0)
    albero.insert(valore);
  std::cout << "\n\n\tVisita dell'albero in preordine.\n\n";
  for (const std::int32_t v : albero) std::cout << v << '\n';
  if (console::leggiintero("\n\n\tInserire l'elemento da ricercare: ", valore))
    std::cout << "\n\tL'elemento " << valore
              << (albero.count(valore) != 0 ? " e' presente.\n" : " non e' presente.\n");
  std::cout << std::flush;
  return 0;
}
