// rif_magazzino: the work of `magazzino` done with std::map, as a yardstick for the benchmark. It
// reads codes and quantities through the same console layer and prompts, adds up the quantities per
// code (refusing a total outside 16 bits, as the program does) and looks one code up.

#include <cstdint>
#include <iostream>
#include <map>

#include "console.h"

int main() {
  console::avvia();
  std::map<std::int16_t, std::int16_t> magazzino;
  std::cout << "\tAcquisizione di un elenco di prodotti con relativa quantita'\n"
            << "\n(per terminare l'inserimento digitare 0 al codice prodotto)\n";
  std::int16_t codice;
  std::int16_t quantita;
  while (console::leggiintero("\nInserire il codice del prodotto: ", codice) && codice != 0) {
    if (!console::leggiintero("\t  Inserire la quantita': ", quantita)) break;
    const auto posto = magazzino.try_emplace(codice, std::int16_t{0}).first;
    const int somma = posto->second + quantita;
    if (somma >= INT16_MIN && somma <= INT16_MAX) posto->second = static_cast<std::int16_t>(somma);
  }
  std::cout << "\n\tRicerca dell'articolo con relativo numero dei pezzi disponibili.\n";
  if (console::leggiintero("\nInserisci il codice dell'articolo: ", codice)) {
    const auto posto = magazzino.find(codice);
    if (posto == magazzino.end())
      std::cout << "\narticolo non presente in magazzino.\n";
    else
      std::cout << "\n\tQuantita' totale -> " << posto->second << "  pezzi\n";
  }
  std::cout << std::endl;
  return 0;
}
