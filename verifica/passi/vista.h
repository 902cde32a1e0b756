// What the class view's drivers (classe_<programma>.cpp) share: the watch on the blocks each step's
// class calls allocate and release, and the steps written as JSON Lines to the file named on the
// command line, one flushed line each, then the closing `fine` line.
//
// Taken from elsewhere: the class calls go through the wrappers of verifica/prove/quadro.h (and its
// coda.h, albero.h, lista.h), whose Passo, mancante and misura this file's vista.cpp defines anew
// for these drivers (quadro.cpp, the frame of the drivers' cases, is not linked); the counted
// operator new and delete are verifica/prove/memoria.cpp's, whose Sentinella reports each block
// here; a step and its JSON are web/moduli/passi.h's.
#ifndef VERIFICA_VISTA_H
#define VERIFICA_VISTA_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "passi.h"

namespace vista {

// What the exercise fixes of an operation that adds one element (incoda, inslista, an insertion of
// a new key), for a step's `fissato`: the words after "quello dell'esercizio,".
inline const std::string fissato_nodo = "un nodo per elemento aggiunto";

// What the watch knows of a block: the step whose class calls allocated it (`origine`, an index of
// its operation's name; -1 for a block the driver allocated), and the value it holds when the
// operations alone tell it (a value of the programs' input: 32 bits hold it). Eight bytes, so that
// the table of the blocks alive stays small beside the structures.
struct Blocco {
  std::int32_t valore = 0;
  std::int16_t origine = -1;
  bool nominato = false;
  bool sconosciuto = false;  // released while not alive: released twice, or never handed out
};

// What one step's class calls did to memory.
struct Conti {
  long long allocazioni = 0;
  long long rilasci = 0;
  long long sconosciuti = 0;       // releases of blocks not alive
  const void* ultimo = nullptr;    // the last block allocated
  std::vector<Blocco> rilasciati;  // in their order, when the step asked for them
  std::string mancante;            // an operation the class does not take as the exercise calls it
};

// Thrown by the wrappers where the class lacks the call (quadro.h's mancante), caught by misura.
struct Mancante {
  const char* operazione;
};

// Reads the input file (argv[1]) whole and opens the steps' file (argv[2]); on a wrong command
// line or a file that cannot be opened, a line on standard error and the status 2.
std::string avvia(int argc, char** argv, const char* programma);

void apri_misura(const std::string& operazione, const std::string& struttura, bool in_ordine);
Conti chiudi_misura(const char* mancante);

// Runs `chiamate`, the class calls of one step, watched: blocks allocated are credited to
// `operazione` (on `struttura`), and with `in_ordine` the blocks released are listed in order.
template <class F>
Conti misura(const std::string& operazione, const std::string& struttura, bool in_ordine,
             F&& chiamate) {
  apri_misura(operazione, struttura, in_ordine);
  try {
    chiamate();
  } catch (const Mancante& m) {
    return chiudi_misura(m.operazione);
  }
  return chiudi_misura(nullptr);
}

// The block `blocco`, alive, holds `valore`: a release names it so. Used for the one block an
// insertion allocated, and for the node the driver hands to insbinradice.
void nomina(const void* blocco, long long valore);
// The one block the step allocated holds `valore`; nothing when it allocated another number.
void nomina_unico(const Conti& c, long long valore);
// The name of the operation a block came from ("incoda su coda1").
std::string origine(const Blocco& b);

// A step with these fields, its other fields empty.
passopasso::Passo passo(const std::string& fase, const std::string& operazione,
                        const std::string& struttura, std::string testo);
// " (alloca 2 blocchi, rilascia 1 blocco)": what the calls did, for a step's sentence; nothing
// when they neither allocated nor released.
std::string memoria(const Conti& c);
std::string blocchi(long long n);

// Writes the step with the blocks of its calls (the phase's running counts added), and `fissato`
// when the exercise fixes what it does; flushed. A missing operation and blocks released that
// were not alive are said in its sentence.
void scrivi(passopasso::Passo p, const Conti& c, const std::string& fissato = "");

// One step per block a release (a destructor) released, in order, each named by what it holds
// (`nome` of its value: "il nodo 50") when known, else by the operation that allocated it; one step
// for a release of nothing. The allocations the release made are in its first step; `modello`'s
// text, when it has one, opens each step's sentence.
void scrivi_rilasci(const passopasso::Passo& modello, const Conti& c, const std::string& fissato,
                    std::string (*nome)(long long));

// A structure of the dialogue made (the Istanza of `std::optional`, by its default constructor
// `operazione`), its step in `fase`; whether the class could make it.
template <class I>
bool crea(std::optional<I>& s, const std::string& fase, const std::string& operazione,
          const std::string& nome) {
  const Conti c = misura(operazione, nome, false, [&] { s.emplace(); });
  scrivi(passo(fase, operazione, nome, operazione + " crea " + nome + ", vuota" + memoria(c) + "."),
         c);
  return s.has_value();
}

// A structure's destructor `operazione` (at the end of its scope), one step per block released.
template <class I>
void distruggi(std::optional<I>& s, const std::string& fase, const std::string& operazione,
               const std::string& nome, const std::string& fissato,
               std::string (*nome_di)(long long)) {
  const Conti c = misura(operazione, nome, true, [&] { s.reset(); });
  scrivi_rilasci(passo(fase, operazione, nome, ""), c, fissato, nome_di);
}

// The closing line: the program, its elements, the phases' counts.
void fine(std::size_t elementi);

}  // namespace vista

#endif
