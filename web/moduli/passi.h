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

struct Passo {
  std::string fase;        // the part of the program it belongs to
  std::string operazione;  // the service or class operation that acts
  std::string testo;       // one sentence in Italian
  bool osservato = true;
  std::vector<long long> percorso;  // the keys (characters as bytes) of the nodes it reads, in order
  std::vector<long long> valori;    // what the step gives: running sums, a release number, ...
  // How many the step's `percorso` and `valori` hold in all, when they keep only their first
  // `elencati_nel_passo` (a walk of a large list, a large queue after the step); -1 when whole.
  long long percorso_in_tutto = -1;
  long long valori_in_tutto = -1;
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

// At most this many numbers a step keeps of its `percorso` and of its `valori`: what a sentence
// names and a drawn row shows of them (the rest counted), so that a window of steps of a large
// input stays small however long its lists.
constexpr std::size_t elencati_nel_passo = 500;

// `v` kept to its first elencati_nel_passo, its size in `in_tutto` when it was more.
inline void accorcia(std::vector<long long>& v, long long& in_tutto) {
  if (v.size() <= elencati_nel_passo) return;
  in_tutto = static_cast<long long>(v.size());
  v.resize(elencati_nel_passo);
}

struct Conteggio {
  std::string fase;
  long long allocazioni = 0;
  long long rilasci = 0;
  long long chiamate = 0;  // the observed calls to the class
};

// A phase, in the order its steps come: the number of its first step, how many it has, and the
// nodes they read (of the class's structure: the keys a walk reads, the positions predlista walks).
struct Fase {
  std::string fase;
  std::size_t primo = 0;
  std::size_t passi = 0;
  long long letti = 0;
};

// Steps one after the other of one phase made by the same operation.
struct Tratto {
  std::string operazione;
  std::size_t primo = 0;
  std::size_t passi = 0;
};

// What an answer says of the whole input whatever its window: the steps counted, the elements,
// the phases, the stretches, the counts and the disagreements.
struct Sommario {
  std::size_t numero = 0;
  std::size_t elementi = 0;
  std::vector<Fase> fasi;
  std::vector<Tratto> tratti;
  std::vector<Conteggio> conteggi;
  std::vector<std::string> disaccordi;
};

// Where the steps of an answer go as they are made, in place of being kept all (verifica's writer
// of a whole input's steps, verifica/passi/): each step as soon as it is added (`aggiunto`, should
// the run end before the next: a crash in the code observed), and again once it is final
// (`finale`: when the next one is added, or by the caller at the end, as a step view may still
// complete the last one), so that the answer never keeps more than one.
class Uscita {
 public:
  virtual ~Uscita() = default;
  virtual void aggiunto(const Passo& p) = 0;
  virtual void finale(const Passo& p) = 0;
};

// The steps kept of an answer: those numbered from `da` (0 the first), at most `quanti`; with `da`
// negative the last `quanti` (risposta in passi_comune.h finds where they start).
struct Finestra {
  long long da = 0;
  std::size_t quanti = static_cast<std::size_t>(-1);
  // The summary of the whole answer, when known: nothing past the window need be counted, and a
  // step view may run what comes before it with counts only.
  const Sommario* noto = nullptr;
  // Where the steps kept go, when not kept in the answer.
  Uscita* uscita = nullptr;
};

// The answer of a step view. Every step is counted, in its phase and its stretch of one operation,
// but only those in the window are kept: a step view builds a step's words and figures only when
// `tiene()` says it is kept, and counts the others with `salta`. Nothing is kept for steps no one
// opens, and a step kept is the same whatever the window.
struct Esito {
  std::string programma;
  std::size_t elementi = 0;   // elements of the input (values, codes, characters)
  std::size_t da = 0;         // the window: the steps numbered da to a - 1 are kept
  std::size_t a = static_cast<std::size_t>(-1);
  std::size_t numero = 0;     // steps counted so far
  std::vector<Passo> passi;   // those kept, from number da
  std::vector<Fase> fasi;
  std::vector<Tratto> tratti;
  std::vector<Conteggio> conteggi;
  std::vector<std::string> disaccordi;
  // The whole answer's summary, when known already (the same input answered before): the steps
  // after the window need not be counted, and a step view ends at the first phase past it
  // (`compiuta`); those before it it may run with counts only (`prima`, `passa`, `fase_passata`).
  const Sommario* noto = nullptr;
  Uscita* uscita = nullptr;  // when set, `passi` holds the last step added only

  void finestra(const Finestra& f) {
    da = f.da < 0 ? 0 : static_cast<std::size_t>(f.da);
    a = f.quanti > a - da ? a : da + f.quanti;
    noto = f.noto;
    uscita = f.uscita;
  }

  // Whether the next step counted is kept.
  bool tiene() const { return numero >= da && numero < a; }

  // Whether nothing after this point is needed: the window is full and the rest is known.
  bool compiuta() const { return noto != nullptr && numero >= a; }

  // Whether the next step comes before the window, its number known without building it.
  bool prima() const { return noto != nullptr && numero < da; }
  // The next step passed before the window: numbered only (its counts are the summary's).
  void passa() { ++numero; }
  // Whether the whole of `fase`, next to come, ends before the window: then it is passed as a
  // whole, and the step view need not run it if it changes nothing.
  bool fase_passata(const std::string& fase) {
    if (noto == nullptr) return false;
    for (const Fase& f : noto->fasi) {
      if (f.fase != fase || f.primo != numero || f.primo + f.passi > da) continue;
      numero += f.passi;
      return true;
    }
    return false;
  }

  Sommario sommario() const { return {numero, elementi, fasi, tratti, conteggi, disaccordi}; }
  // The summary of the whole input in place of the one counted so far.
  void con_sommario(const Sommario& s) {
    numero = s.numero;
    elementi = s.elementi;
    fasi = s.fasi;
    tratti = s.tratti;
    conteggi = s.conteggi;
    disaccordi = s.disaccordi;
  }

  // The last step counted, when it is kept.
  Passo* ultimo() {
    if (numero == 0 || numero - 1 < da || numero - 1 >= a || passi.empty()) return nullptr;
    return &passi.back();
  }

  // The structure after the last step, when that step is kept.
  void stato_dopo(std::vector<long long> dopo) {
    Passo* p = ultimo();
    if (p == nullptr) return;
    p->con_stato = true;
    p->stato = std::move(dopo);
  }

  // Counts a step of `fase` made by `operazione`, reading `letti` nodes, that is not built: outside
  // the window. A disagreement found without building it is listed all the same.
  void salta(const std::string& fase, const std::string& operazione, long long letti,
             const std::string& disaccordo = "") {
    if (fasi.empty() || fasi.back().fase != fase) {
      fasi.push_back({fase, numero, 0, 0});
      tratti.push_back({operazione, numero, 0});
    } else if (tratti.back().operazione != operazione) {
      tratti.push_back({operazione, numero, 0});
    }
    ++fasi.back().passi;
    fasi.back().letti += letti;
    ++tratti.back().passi;
    ++numero;
    if (!disaccordo.empty()) disaccordi.push_back(fase + ": " + disaccordo);
  }

  // Adds a step reading `letti` nodes, kept when in the window; a disagreement of its own is listed
  // too.
  void aggiungi(Passo passo, long long letti = 0) {
    const bool tenuto = tiene();
    salta(passo.fase, passo.operazione, letti, passo.disaccordo);
    if (!tenuto) return;
    accorcia(passo.percorso, passo.percorso_in_tutto);
    accorcia(passo.valori, passo.valori_in_tutto);
    if (uscita != nullptr && !passi.empty()) {
      uscita->finale(passi.back());
      passi.clear();
    }
    passi.push_back(std::move(passo));
    if (uscita != nullptr) uscita->aggiunto(passi.back());
  }
};

// Each program's steps for the input given so far (`finito`: it has ended there), those of
// `finestra` kept (its `da` not negative). Each is in its own step view.
Esito passi_main(const std::string& testo, bool finito, const Finestra& finestra = {});
Esito passi_magazzino(const std::string& testo, bool finito, const Finestra& finestra = {});
Esito passi_filvara(const std::string& testo, bool finito, const Finestra& finestra = {});
Esito passi_elenco(const std::string& testo, bool esiste, const Finestra& finestra = {});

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

inline std::string json_conteggi(const std::vector<Conteggio>& conteggi) {
  std::string t = "[";
  for (std::size_t i = 0; i < conteggi.size(); ++i) {
    const Conteggio& c = conteggi[i];
    if (i > 0) t += ',';
    t += "{\"fase\":" + json_testo(c.fase) + ",\"allocazioni\":" + std::to_string(c.allocazioni) +
         ",\"rilasci\":" + std::to_string(c.rilasci) +
         ",\"chiamate\":" + std::to_string(c.chiamate) + '}';
  }
  return t + "]";
}

inline std::string json_testi(const std::vector<std::string>& testi) {
  std::string t = "[";
  for (std::size_t i = 0; i < testi.size(); ++i) {
    if (i > 0) t += ',';
    t += json_testo(testi[i]);
  }
  return t + "]";
}

// One step as JSON text: an answer's step, and a line of verifica's steps (verifica/passi/).
inline std::string json_passo(const Passo& p) {
  std::string t = "{\"fase\":" + json_testo(p.fase) + ",\"operazione\":" + json_testo(p.operazione) +
                  ",\"testo\":" + json_testo(p.testo) +
                  (p.osservato ? ",\"osservato\":true" : ",\"osservato\":false") +
                  ",\"percorso\":" + json_numeri(p.percorso) + ",\"valori\":" + json_numeri(p.valori);
  if (p.percorso_in_tutto >= 0) t += ",\"percorso_in_tutto\":" + std::to_string(p.percorso_in_tutto);
  if (p.valori_in_tutto >= 0) t += ",\"valori_in_tutto\":" + std::to_string(p.valori_in_tutto);
  t += ",\"allocazioni\":" + std::to_string(p.allocazioni) + ",\"rilasci\":" + std::to_string(p.rilasci);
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
  return t + '}';
}

inline std::string json(const Esito& e) {
  std::string t = "{\"programma\":" + json_testo(e.programma);
  t += ",\"elementi\":" + std::to_string(e.elementi);
  t += ",\"totale\":" + std::to_string(e.numero);
  t += ",\"da\":" + std::to_string(e.passi.empty() ? e.numero : e.da);
  t += ",\"passi\":[";
  for (std::size_t i = 0; i < e.passi.size(); ++i) {
    if (i > 0) t += ',';
    t += json_passo(e.passi[i]);
  }
  t += "],\"fasi\":[";
  for (std::size_t i = 0; i < e.fasi.size(); ++i) {
    const Fase& f = e.fasi[i];
    if (i > 0) t += ',';
    t += "{\"fase\":" + json_testo(f.fase) + ",\"primo\":" + std::to_string(f.primo) +
         ",\"passi\":" + std::to_string(f.passi) + ",\"letti\":" + std::to_string(f.letti) + '}';
  }
  t += "],\"tratti\":[";
  for (std::size_t i = 0; i < e.tratti.size(); ++i) {
    const Tratto& r = e.tratti[i];
    if (i > 0) t += ',';
    t += "{\"operazione\":" + json_testo(r.operazione) + ",\"primo\":" + std::to_string(r.primo) +
         ",\"passi\":" + std::to_string(r.passi) + '}';
  }
  return t + "],\"conteggi\":" + json_conteggi(e.conteggi) +
         ",\"disaccordi\":" + json_testi(e.disaccordi) + '}';
}

}  // namespace passopasso

#endif
