// semplice_magazzino: the dialogue of `magazzino` written the usual way on the standard library,
// as a second yardstick for the benchmark: std::cin >> and std::cout << with the streams' default
// settings, std::endl where the dialogue ends a line with it, a std::map from code to total. It
// adds up the quantities per code (refusing a total outside 16 bits, as the program does) and
// looks one code up.

#include <cstdint>
#include <iostream>
#include <map>

using namespace std;

int main() {
  map<int16_t, int16_t> magazzino;
  cout << "\tAcquisizione di un elenco di prodotti con relativa quantita'" << endl;
  cout << "\n(per terminare l'inserimento digitare 0 al codice prodotto)" << endl;
  int16_t codice;
  int16_t quantita;
  cout << "\nInserire il codice del prodotto: ";
  while (cin >> codice && codice != 0) {
    cout << "\t  Inserire la quantita': ";
    if (!(cin >> quantita)) break;
    int16_t& totale = magazzino[codice];
    const int somma = totale + quantita;
    if (somma >= INT16_MIN && somma <= INT16_MAX) totale = static_cast<int16_t>(somma);
    cout << "\nInserire il codice del prodotto: ";
  }
  cout << "\n\tRicerca dell'articolo con relativo numero dei pezzi disponibili." << endl;
  cout << "\nInserisci il codice dell'articolo: ";
  if (cin >> codice) {
    const auto posto = magazzino.find(codice);
    if (posto == magazzino.end())
      cout << "\narticolo non presente in magazzino.\n";
    else
      cout << "\n\tQuantita' totale -> " << posto->second << "  pezzi\n";
  }
  cout << endl;
  return 0;
}
