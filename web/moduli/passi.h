// The steps of each operation of a program, as the step views (passi_*.cpp) build them from what
// the observer saw of the real classes (osservatore.h), and their JSON text for the page.
//
// A step is observed when every call and allocation it names was seen; derived when it tells what
// the code does inside a class's own file, where nothing can be seen, by its documented algorithm.
// A derived step carries what it expects (counts, a result) and what the real code gave; when they
// differ it says so in `disaccordo`, and the answer lists it among its disagreements.
#ifndef WEB_PASSI_H
#define WEB_PASSI_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace passopasso {

// The phase of what a program does after its final pause: the destructors at the end of main. Its
// steps come last.
inline const char* const fase_rilascio = "rilascio";

// Steps are kept for inputs of at most this many elements (values, codes, characters); past it
// only the counts of each phase.
constexpr std::size_t limite_passi = 300;

struct Passo {
  std::string fase;        // the part of the program it belongs to
  std::string operazione;  // the service or class operation that acts
  std::string testo;       // one sentence in Italian
  bool osservato = true;
  std::vector<long long> percorso;  // the keys (characters as bytes) of the nodes it reads, in order
  std::vector<long long> valori;    // what the step gives: running sums, a release number, ...
  long long allocazioni = 0;        // in its phase so far
  long long rilasci = 0;
  long long allocazioni_proprie = -1;  // a walk's own memory (its stack), apart from the nodes
  long long rilasci_propri = -1;       // counted above; -1 when the step has none
  std::string nome_percorso;        // what `percorso` holds, when not the nodes read
  std::string nome_valori;          // what `valori` holds, when not the program's usual values
  std::string struttura;            // the structure it acts on, when the program has several
  long long attese_allocazioni = -1;  // a derived step's expectation, -1 when none
  long long attesi_rilasci = -1;
  std::string disaccordo;           // empty when the derived step agrees with the real code
  bool con_stato = false;           // `stato` is set: the structure after the step
  std::vector<long long> stato;
};

struct Conteggio {
  std::string fase;
  long long allocazioni = 0;
  long long rilasci = 0;
  long long chiamate = 0;  // the observed calls to the class
};

struct Esito {
  std::string programma;
  std::size_t limite = 0;     // the steps' limit used
  std::size_t elementi = 0;   // elements of the input
  bool completo = true;       // the steps are there; false: past the limit, counts only
  std::vector<Passo> passi;
  std::vector<Conteggio> conteggi;
  std::vector<std::string> disaccordi;

  // Counts the input's `n` elements: whether their steps are kept.
  bool conta(std::size_t n) {
    elementi = n;
    completo = n <= limite;
    return completo;
  }

  // The last step, if any, shows the structure after it.
  void stato_dopo(std::vector<long long> dopo) {
    if (passi.empty()) return;
    passi.back().con_stato = true;
    passi.back().stato = std::move(dopo);
  }

  // Adds a step; a disagreement of its own is listed too.
  Passo& aggiungi(Passo passo) {
    if (!passo.disaccordo.empty()) disaccordi.push_back(passo.fase + ": " + passo.disaccordo);
    passi.push_back(std::move(passo));
    return passi.back();
  }
};

// Each program's steps for the input given so far (`finito`: it has ended there), with steps for at
// most `limite` elements (never more than limite_passi). Each is in its own step view.
Esito passi_main(const std::string& testo, bool finito, std::size_t limite);
Esito passi_magazzino(const std::string& testo, bool finito, std::size_t limite);
Esito passi_filvara(const std::string& testo, bool finito, std::size_t limite);
Esito passi_elenco(const std::string& testo, bool esiste, std::size_t limite);

// The derived steps of a queue's copy (the copy constructor, or with `assegnazione` the assignment
// to a queue that held `vecchi` nodes) of a source holding `valori`, checked against the
// allocations (A) and releases (R) seen while it ran, in their order.
std::vector<Passo> passi_copia(const std::string& fase, const std::vector<long long>& valori,
                               std::size_t vecchi, bool assegnazione, const std::string& visti);

// The answer as JSON text.
inline std::string json_testo(const std::string& s) {
  static const char cifre[] = "0123456789abcdef";
  std::string t = "\"";
  for (const char c : s) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      t += '\\';
      t += c;
    } else if (b < 0x20) {
      t += "\\u00";
      t += cifre[b >> 4];
      t += cifre[b & 15];
    } else {
      t += c;
    }
  }
  return t + "\"";
}

inline std::string json_numeri(const std::vector<long long>& v) {
  std::string t = "[";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) t += ',';
    t += std::to_string(v[i]);
  }
  return t + "]";
}

inline std::string json(const Esito& e) {
  std::string t = "{\"programma\":" + json_testo(e.programma);
  t += ",\"limite\":" + std::to_string(e.limite);
  t += ",\"elementi\":" + std::to_string(e.elementi);
  t += e.completo ? ",\"completo\":true" : ",\"completo\":false";
  t += ",\"passi\":[";
  for (std::size_t i = 0; i < e.passi.size(); ++i) {
    const Passo& p = e.passi[i];
    if (i > 0) t += ',';
    t += "{\"fase\":" + json_testo(p.fase) + ",\"operazione\":" + json_testo(p.operazione) +
         ",\"testo\":" + json_testo(p.testo) +
         (p.osservato ? ",\"osservato\":true" : ",\"osservato\":false") +
         ",\"percorso\":" + json_numeri(p.percorso) + ",\"valori\":" + json_numeri(p.valori) +
         ",\"allocazioni\":" + std::to_string(p.allocazioni) +
         ",\"rilasci\":" + std::to_string(p.rilasci);
    if (p.allocazioni_proprie >= 0)
      t += ",\"allocazioni_proprie\":" + std::to_string(p.allocazioni_proprie);
    if (p.rilasci_propri >= 0) t += ",\"rilasci_propri\":" + std::to_string(p.rilasci_propri);
    if (!p.nome_percorso.empty()) t += ",\"nome_percorso\":" + json_testo(p.nome_percorso);
    if (!p.nome_valori.empty()) t += ",\"nome_valori\":" + json_testo(p.nome_valori);
    if (!p.struttura.empty()) t += ",\"struttura\":" + json_testo(p.struttura);
    if (p.attese_allocazioni >= 0)
      t += ",\"attese_allocazioni\":" + std::to_string(p.attese_allocazioni);
    if (p.attesi_rilasci >= 0) t += ",\"attesi_rilasci\":" + std::to_string(p.attesi_rilasci);
    if (!p.disaccordo.empty()) t += ",\"disaccordo\":" + json_testo(p.disaccordo);
    if (p.con_stato) t += ",\"stato\":" + json_numeri(p.stato);
    t += '}';
  }
  t += "],\"conteggi\":[";
  for (std::size_t i = 0; i < e.conteggi.size(); ++i) {
    const Conteggio& c = e.conteggi[i];
    if (i > 0) t += ',';
    t += "{\"fase\":" + json_testo(c.fase) + ",\"allocazioni\":" + std::to_string(c.allocazioni) +
         ",\"rilasci\":" + std::to_string(c.rilasci) +
         ",\"chiamate\":" + std::to_string(c.chiamate) + '}';
  }
  t += "],\"disaccordi\":[";
  for (std::size_t i = 0; i < e.disaccordi.size(); ++i) {
    if (i > 0) t += ',';
    t += json_testo(e.disaccordi[i]);
  }
  return t + "]}";
}

}  // namespace passopasso

#endif
