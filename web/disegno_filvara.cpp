// filvara's drawing module: the dialogue's input so far goes through the program's own
// acquisition service into a ccoda as the program does; the page gets the queue front to back,
// and once the acquisition has ended, the copy the display receives and the second queue after
// the assignment. A queue is walked as the display walks it: a copy, read at the front and
// emptied.
#include <emscripten.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ccoda.h"
#include "disegno.h"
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

// The standard streams on the given buffers while it lives, as they were afterwards.
class Flussi {
 public:
  Flussi(std::streambuf* ingresso, std::streambuf* uscita, std::streambuf* errore)
      : cin_(std::cin.rdbuf(ingresso)), cout_(std::cout.rdbuf(uscita)),
        cerr_(std::cerr.rdbuf(errore)) {
    std::cin.clear();
  }
  ~Flussi() {
    std::cin.rdbuf(cin_);
    std::cout.rdbuf(cout_);
    std::cerr.rdbuf(cerr_);
    std::cin.clear();
  }
  Flussi(const Flussi&) = delete;
  Flussi& operator=(const Flussi&) = delete;

 private:
  std::streambuf* cin_;
  std::streambuf* cout_;
  std::streambuf* cerr_;
};

}  // namespace

// `testo`: the `lunghezza` bytes of input given so far; `finito`: whether the input has ended
// there; `quanti`: how many elements of a queue to describe at most. Returns the drawing as JSON
// text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* disegna(const char* testo, int lunghezza, int finito,
                                                    int quanti) {
  massimo = static_cast<std::size_t>(quanti);
  // After the input a negative number of our own, on a line of its own: the acquisition always
  // ends, and it has ended within the input when that number is left unread.
  std::istringstream in(std::string(testo, static_cast<std::size_t>(lunghezza)) + "\n-1");
  std::ostringstream eco;  // the heading and the prompts: the panel shows the program's own
  std::ostringstream err;
  ccoda coda1;
  ccoda coda2;
  {
    const Flussi flussi(in.rdbuf(), eco.rdbuf(), err.rdbuf());
    acquisiscicoda(coda1);
  }
  const bool acquisito =  // the acquisition has ended
      finito != 0 || in.rdbuf()->sgetc() != std::char_traits<char>::eof();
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
