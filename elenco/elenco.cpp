// elenco: shows the text file elenco.txt, loads it into a list of characters without the blanks,
// removes the repeated characters, builds a reversed copy and prints both lists.
//
//   $ printf 'casa blu\n' > elenco.txt && elenco
//   	Visualizzazione a video del contenuto del file
//   casa blu
//
//
//   	Stampa della lista epurata: 
//   c  a  s  b  l  u  
//     
//
//   	Stampa della lista epurata ed invertita: 
//
//     u  l  b  s  a  c  
//
// A file that cannot be opened leaves both lists empty; a read that fails keeps what was read
// before it. Either is reported on standard error and ends the program with status 1; an empty
// file is simply an empty list.

#include <cerrno>
#include <fstream>
#include <iostream>

#include "classe_lista.h"
#include "console.h"
#include "servizio.h"

using namespace std;

namespace {

const char* const nomefile = "elenco.txt";

// Opens `file` for reading on the data file, and on failure reports it on standard error unless a
// fault has been reported already; `guasto` tells whether one has. A folder of that name is found
// before it is opened, as not every system refuses to open one.
void apri(fstream& file, bool& guasto) {
  int errore = EISDIR;
  if (!console::cartella(nomefile)) {
    errno = 0;
    file.open(nomefile, ios::in);
    if (file.is_open()) {
      errno = 0;  // what a read failure leaves here is its own cause
      return;
    }
    errore = errno;
  }
  if (!guasto)
    cerr << "Impossibile aprire " << nomefile << ": " << console::motivo(errore)
         << ". Le liste restano vuote." << endl;
  guasto = true;
}

// After a pass over the file: a read that failed on an error, not at the end of the data, is
// reported the same way.
void verifica(const fstream& file, bool& guasto) {
  if (!file.bad()) return;
  const int errore = errno;
  if (!guasto)
    cerr << "Impossibile leggere " << nomefile << ": " << console::motivo(errore)
         << ". Si tiene solo quanto letto prima dell'errore." << endl;
  guasto = true;
}

}  // namespace

int main() {
  console::avvia();
  clista lista1;
  clista lista2;
  fstream file1;
  char c;
  bool guasto = false;

  apri(file1, guasto);
  cout << "\tVisualizzazione a video del contenuto del file\n";
  while (leggitesto(file1, c)) cout.put(c);
  verifica(file1, guasto);
  file1.close();

  apri(file1, guasto);
  trasferisci(file1, lista1);
  verifica(file1, guasto);
  file1.close();

  cout << "\n\n";
  epurazione(lista1);
  ordine_inverso(lista1, lista2);
  cout << "\tStampa della lista epurata: \n";
  stampa(lista1);
  cout << "\n\tStampa della lista epurata ed invertita: \n";
  stampa(lista2);
  console::pausa();
  return guasto ? 1 : 0;
}
