// filvara's drawing module: the dialogue's input so far goes through the program's own
// acquisition service into a ccoda as the program does; the page gets the queue front to back,
// and once the acquisition has ended, the copy the display receives and the second queue after
// the assignment. A queue is walked as the display walks it: a copy, read at the front and
// emptied.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "ccoda.h"
#include "disegno.h"
#include "leggi_coda.h"
#include "servizio.h"

namespace {

disegno::Risposta risposta;

std::size_t massimo = 0;  // how many elements of a queue to describe at most

// Describes the queue, front first: its first elements and how many it holds.
void fila(const char* nome, ccoda coda) {
  std::vector<long long> valori;
  long long totale = 0;
  for (; !coda.codavuota(); ++totale) {
    if (valori.size() < massimo) valori.push_back(coda.leggicoda());
    coda.fuoricoda();
  }
  risposta.fila(nome, valori, totale);
}

}  // namespace

// `testo`: the `lunghezza` bytes of input given so far; `finito`: whether the input has ended
// there; `quanti`: how many elements of a queue to describe at most. Returns the drawing as JSON
// text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* disegna(const char* testo, int lunghezza, int finito,
                                                    int quanti) {
  massimo = static_cast<std::size_t>(quanti);
  std::ostringstream eco;  // the heading and the prompts: the panel shows the program's own
  std::ostringstream err;
  ccoda coda1;
  ccoda coda2;
  const bool acquisito =  // the acquisition has ended
      disegno::acquisisci(std::string(testo, static_cast<std::size_t>(lunghezza)), finito != 0,
                          eco.rdbuf(), err.rdbuf(), [&] { acquisiscicoda(coda1); });
  risposta = disegno::Risposta();
  fila("coda1", coda1);
  risposta.vero("acquisito", acquisito);
  if (acquisito) {
    ccoda copia(coda1);
    fila("copia", copia);
    coda2 = coda1;
    fila("coda2", coda2);
  }
  risposta.diagnostiche("rifiuti", err.str());
  return risposta.fine();
}
