// semplice_main: the dialogue of `main` written the usual way on the standard library, as a second
// yardstick for the benchmark: std::cin >> and std::cout << with the streams' default settings,
// std::endl where the dialogue ends a line with it, a std::set for the tree. It inserts every
// non-negative value, lists them all (in order, one per line), looks one value up and tells whether
// it is there.

#include <cstdint>
#include <iostream>
#include <set>

using namespace std;

int main() {
  set<int32_t> albero;
  cout << "\t--Acquisizione di un albero binario di ricerca di interi positivi--" << endl;
  cout << "\t\tPer terminare inserire un intero negativo" << endl;
  int32_t valore;
  cout << "Inserisci un intero positivo: ";
  while (cin >> valore && valore >= 0) {
    albero.insert(valore);
    cout << "Inserisci un intero positivo: ";
  }
  cout << "\n\n\tVisita dell'albero in preordine.\n\n";
  for (const int32_t v : albero) cout << v << endl;
  cout << "\n\n\tInserire l'elemento da ricercare: ";
  if (cin >> valore) {
    if (albero.count(valore) != 0)
      cout << "\n\tL'elemento " << valore << " e' presente." << endl;
    else
      cout << "\n\tL'elemento " << valore << " non e' presente.\n" << endl;
  } else {
    cout << endl;
  }
  return 0;
}
