// What the parent keeps of one case (what the child said, what it wrote, how it ended), the
// verdict drawn from it, and the file of results (esiti.json) of a driver's run.
#ifndef VERIFICA_ESITI_H
#define VERIFICA_ESITI_H

#include <cstddef>
#include <string>
#include <vector>

#include "quadro.h"

namespace verifica {

// A step as the child announced it: its name, the output it must write (or any), the status it
// must end the process with (-1: none), and where its output begins in what the child wrote.
struct PassoRegistrato {
  std::string nome;
  std::string uscita;
  bool libera;  // any output will do
  int fine;
  std::size_t inizio;
};

// Something a case said about one step: a fault, or a note.
struct Rilievo {
  int passo = -1;
  std::string perche;
  std::string atteso;
  std::string ottenuto;
};

// Everything the child of one case said.
struct Registro {
  std::vector<PassoRegistrato> passi;
  Rilievo fallimento;
  Rilievo nota;
  std::string mancante;  // the operation that does not take the exercise's call
  int doppio = -1;       // the step that released a block not allocated
  bool chiuso = false;   // the case ended itself on one of the above
  bool finito = false;   // the case ran to its last line
  long allocazioni = 0;  // of the case, at its end or at its last step
  long rilasci = 0;
  long vivi = 0;  // blocks of the case still allocated at its end
  int ultimo() const { return static_cast<int>(passi.size()) - 1; }
  // The step in progress; before the first, 0 all the same, so that what is said there counts.
  int attuale() const { return passi.empty() ? 0 : ultimo(); }
};

// How the child ended.
struct Fine {
  bool non_avviato = false;
  int stato = 0;  // as wait gives it
  long cpu_ms = 0;
  long fermato_ms = -1;  // stopped by the parent after this many milliseconds
  bool troppa_uscita = false;
};

// The results of a run, case by case, and the file that holds them.
class Esiti {
 public:
  Esiti(const char* pezzo, const Operazione* operazioni, std::size_t quante, bool sanitizer);
  // The verdict of one case. In the sanitizer build `rapporto` is the name, in `cartella`, of the
  // file that holds the case's standard error: kept when it holds a sanitizer's report, removed
  // otherwise.
  void aggiungi(const Caso& caso, const Registro& r, const std::string& uscita, const Fine& fine,
                const std::string& cartella, const std::string& rapporto);
  bool scrivi(const std::string& percorso) const;

 private:
  std::string pezzo_;
  const Operazione* operazioni_;
  std::size_t quante_;
  bool sanitizer_;
  std::vector<std::string> casi_;
};

}  // namespace verifica

#endif
