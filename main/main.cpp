// main: reads non-negative integers into a binary search tree, shows it in preorder, looks for
// one value and reports its depth, the sum of the values on the path to it and the tree's height.
//
//   $ main
//   	--Acquisizione di un albero binario di ricerca di interi positivi--
//   		Per terminare inserire un intero negativo
//   Inserisci un intero positivo: 50
//   Inserisci un intero positivo: 30
//   Inserisci un intero positivo: -1
//
//
//   	Visita dell'albero in preordine.
//
//   50
//   30
//
//
//   	Inserire l'elemento da ricercare: 30
//
//   	L'elemento 30 e' presente alla profondita' 1
//   Calcolo della somma dei nodi che si trovano tra la radice e l'elemento trovato: 
//   (se l'elemento non e' presente il risultato sara' -1)
//   	Risultato:  80
//
//   	La profondita' dell'albero e': 1

#include <cstdint>
#include <iostream>

#include "classe_alberobin.h"
#include "console.h"
#include "servizio.h"

using namespace std;

// Inserts every value read until a negative one, or the end of input.
void acquisisci(alberobin& albero) {
  cout << "\t--Acquisizione di un albero binario di ricerca di interi positivi--\n";
  cout << "\t\tPer terminare inserire un intero negativo\n";
  int32_t valore;
  while (console::leggiintero("Inserisci un intero positivo: ", valore) && valore >= 0)
    inseriscivalore(valore, albero.binradice(), albero);
}

// Whether the value is there and how deep, the path sum and the height of the tree.
void risultati(int32_t valore, const alberobin& albero) {
  if (ricerca(valore, albero.binradice(), albero)) {
    cout << "\n\tL'elemento " << valore << " e' presente alla profondita' "
         << profonditaelemento(valore, albero.binradice(), albero) << '\n';
  } else {
    cout << "\n\tL'elemento " << valore << " non e' presente.\n\n";
  }
  cout << "Calcolo della somma dei nodi che si trovano tra la radice e l'elemento trovato: \n";
  cout << "(se l'elemento non e' presente il risultato sara' -1)\n";
  cout << "\tRisultato:  " << sommapercorso(valore, albero.binradice(), albero);
  cout << "\n\n\tLa profondita' dell'albero e': " << profondita(albero.binradice(), albero) << '\n';
}

int main() {
  console::avvia();
  alberobin albero;
  acquisisci(albero);
  cout << "\n\n\tVisita dell'albero in preordine.\n\n";
  preordine(albero.binradice(), albero);
  int32_t valore;
  if (console::leggiintero("\n\n\tInserire l'elemento da ricercare: ", valore)) {
    risultati(valore, albero);
  } else {
    cout << '\n';  // input ended: close the prompt's line and skip the search
  }
  console::pausa();
  return 0;
}
