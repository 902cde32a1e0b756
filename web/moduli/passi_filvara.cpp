// filvara's step view: the program's input through its own acquisition into a real ccoda, then the
// copy the display receives, the display's draining of its copy, the assignment to the second
// queue and its display, and the two queues' destructors at the end of main, as the program makes
// them, observed (osservatore.h). The copy constructor and the assignment make their incoda and
// fuoricoda calls inside the queue's own file: what they do is derived from ccoda.cpp (the source
// drained into a temporary, then refilled together with the target) and checked against the
// allocations and releases seen, in their order; the nodes the refill allocates are the queues'
// nodes, which their destructors must release front first.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ccoda.h"
#include "leggi_coda.h"
#include "passi.h"
#include "passi_comune.h"
#include "servizio.h"

namespace passopasso {
namespace {

std::string ripeti(const std::string& s, std::size_t volte) {
  std::string t;
  for (std::size_t i = 0; i < volte; ++i) t += s;
  return t;
}

long long conta(const std::string& s, char c) {
  return static_cast<long long>(std::count(s.begin(), s.end(), c));
}

std::string n_elementi(std::size_t n) {
  return quanti(static_cast<long long>(n), "elemento", "elementi");
}
std::string n_allocazioni(std::size_t n) {
  return quanti(static_cast<long long>(n), "allocazione", "allocazioni");
}
std::string n_rilasci(std::size_t n) { return quanti(static_cast<long long>(n), "rilascio", "rilasci"); }

// The allocations (A) and releases (R) of a stretch, in order.
std::string sequenza(std::vector<osservatore::Evento>::const_iterator da,
                     std::vector<osservatore::Evento>::const_iterator a) {
  std::string s;
  for (; da != a; ++da) {
    if (chiamata_di(*da, "new")) s += 'A';
    if (chiamata_di(*da, "delete")) s += 'R';
  }
  return s;
}

// The source's nodes, front first, as a copy of its `n` elements refills it (ccoda.cpp): of the
// blocks the copy allocates, the first n are the temporary's, then each element's refill allocates
// the source's node and the target's, in this order.
std::vector<const void*> nodi_della_sorgente(std::vector<osservatore::Evento>::const_iterator da,
                                             std::vector<osservatore::Evento>::const_iterator a,
                                             std::size_t n) {
  std::vector<const void*> nodi;
  std::size_t allocati = 0;
  for (; da != a; ++da) {
    if (!chiamata_di(*da, "new")) continue;
    if (allocati >= n && (allocati - n) % 2 == 0) nodi.push_back(da->nodo);
    ++allocati;
  }
  return nodi;
}

// What the display of coda `nome` did, as seen: the copy it received (its derived steps, checked,
// and the allocations and releases it made), then for each value it drained the value, the releases
// seen right after its fuoricoda, and the display's allocations and releases so far; and the
// display's in all.
struct Svuotamento {
  std::string nome;
  std::vector<Passo> copia;
  std::vector<long long> mostrati;
  std::vector<long long> suoi;
  std::vector<long long> allocazioni;
  std::vector<long long> rilasci;
  long long allocazioni_fine = 0;
  long long rilasci_fine = 0;
};

// The display's draining as its calls to its copy tell it, from `da` to `a`, the copy's `allocazioni`
// and `rilasci` before it.
void svuotamento_visto(Svuotamento& s, std::vector<osservatore::Evento>::const_iterator da,
                       std::vector<osservatore::Evento>::const_iterator a, long long allocazioni,
                       long long rilasci) {
  long long valore = 0;
  for (auto e = da; e != a; ++e) {
    if (chiamata_di(*e, "new")) ++allocazioni;
    if (chiamata_di(*e, "delete")) ++rilasci;
    if (chiamata_di(*e, "leggicoda")) valore = e->valore;
    if (!chiamata_di(*e, "fuoricoda")) continue;
    // The release it makes follows the call.
    long long suoi = 0;
    auto dopo = e + 1;
    for (; dopo != a && chiamata_di(*dopo, "delete"); ++dopo) ++suoi;
    rilasci += suoi;
    e = dopo - 1;
    s.mostrati.push_back(valore);
    s.suoi.push_back(suoi);
    s.allocazioni.push_back(allocazioni);
    s.rilasci.push_back(rilasci);
  }
  s.allocazioni_fine = allocazioni;
  s.rilasci_fine = rilasci;
}

// The display's steps: the copy's, one for each value drained from the copy (read at its front
// and removed, one release each), and a last that lists all it showed; checked against `valori`,
// what the copy must show. Whether all were told (none left after the window).
bool passi_visualizzazione(Esito& esito, const Svuotamento& s, const std::vector<long long>& valori) {
  const std::string fase = "visualizzazione di " + s.nome;
  const std::string visualizzacoda_ = "visualizzacoda";
  const std::size_t copia = s.copia.size();
  const std::size_t m = s.mostrati.size();
  const bool tutti = dal_registro(esito, copia + m + 1, [&](std::size_t k, bool tenuto) {
    if (k < copia) {
      esito.aggiungi(s.copia[k]);
      return;
    }
    if (k == copia + m) {
      if (!tenuto) {
        esito.salta(fase, visualizzacoda_, 0);
        return;
      }
      Passo p;
      p.fase = fase;
      p.operazione = visualizzacoda_;
      p.valori.assign(s.mostrati.begin(),
                      s.mostrati.begin() + static_cast<long>(std::min(m, elencati_nel_passo)));
      if (m > elencati_nel_passo) p.valori_in_tutto = static_cast<long long>(m);
      p.allocazioni = s.allocazioni_fine;
      p.rilasci = s.rilasci_fine;
      p.testo = m == 0 ? "visualizzacoda: codavuota dà vero subito, e scrive "
                         "«Visualizzazione di una coda vuota!»."
                       : "visualizzacoda: codavuota dà vero, la sua copia è vuota; "
                         "distrutta all'uscita, non ha nodi da rilasciare.";
      esito.aggiungi(std::move(p));
      return;
    }
    const std::size_t j = k - copia;
    const long long suoi = s.suoi[j];
    const long long valore = s.mostrati[j];
    const std::string disaccordo =
        suoi == 1 ? "" : "fuoricoda rilascia un nodo, visti " + std::to_string(suoi) + " rilasci";
    if (!tenuto) {
      esito.salta(fase, visualizzacoda_, 1, disaccordo);
      return;
    }
    Passo p;
    p.fase = fase;
    p.operazione = visualizzacoda_;
    p.testo = "visualizzacoda: leggicoda dà " + std::to_string(valore) +
              ", scritto col suo tab; fuoricoda lo toglie dalla testa della copia di " + s.nome +
              " che ha ricevuto (" + quanti(suoi, "rilascio", "rilasci") + "), non da " + s.nome +
              ", che resta com'è.";
    p.percorso = {valore};
    p.struttura = "copia di " + s.nome;
    p.allocazioni = s.allocazioni[j];
    p.rilasci = s.rilasci[j];
    p.attesi_rilasci = s.rilasci[j] - suoi + 1;
    p.disaccordo = disaccordo;
    esito.aggiungi(std::move(p), 1);
  });
  if (tutti && s.mostrati != valori) {
    const std::string altri = "la copia mostra altri valori da quelli della sorgente";
    if (Passo* ultimo = esito.ultimo()) ultimo->disaccordo = altri;
    esito.disaccordi.push_back(fase + ": " + altri);
  }
  return tutti;
}

}  // namespace

std::vector<Passo> passi_copia(const std::string& fase, const std::vector<long long>& valori,
                               std::size_t vecchi, bool assegnazione, const std::string& visti) {
  const std::size_t n = valori.size();
  std::vector<Passo> passi;
  const std::string chi = assegnazione ? "operator=" : "ccoda(ccoda&)";
  const std::string dove = assegnazione ? "in coda2" : "nella copia";
  // What ccoda.cpp does, in its order: travasa (incoda into the temporary, fuoricoda from the
  // source: A R for each element), for an assignment the target emptied (R for each old node),
  // then restituisci (incoda into the source and into the target, fuoricoda from the temporary:
  // A A R for each element).
  const std::string travasa = ripeti("AR", n);
  const std::string svuota = ripeti("R", vecchi);
  const std::string restituisci = ripeti("AAR", n);
  const std::string attesa = travasa + svuota + restituisci;

  std::size_t letti = 0;  // how much of what was seen the steps so far account for
  auto passo = [&](std::string operazione, std::string testo, const std::string& parte,
                   std::vector<long long> contenuto) {
    Passo p;
    p.fase = fase;
    p.operazione = std::move(operazione);
    p.testo = std::move(testo);
    p.osservato = false;
    p.valori = std::move(contenuto);
    const std::string fatti = attesa.substr(0, letti + parte.size());
    p.attese_allocazioni = conta(fatti, 'A');
    p.attesi_rilasci = conta(fatti, 'R');
    const std::string visti_qui = visti.substr(0, std::min(visti.size(), letti + parte.size()));
    p.allocazioni = conta(visti_qui, 'A');
    p.rilasci = conta(visti_qui, 'R');
    if (visti_qui != fatti)
      p.disaccordo = chi + ": attese " + quanti(p.attese_allocazioni, "allocazione", "allocazioni") +
                     " e " + quanti(p.attesi_rilasci, "rilascio", "rilasci") + ", viste " +
                     std::to_string(p.allocazioni) + " e " + std::to_string(p.rilasci) +
                     (visti_qui.size() == fatti.size() ? " in un altro ordine" : "");
    letti += parte.size();
    passi.push_back(std::move(p));
  };
  // Why it runs, and what it does first.
  const std::string perche =
      assegnazione ? "coda2 = coda1 chiama l'operatore di assegnazione operator= di coda2, che copia "
                     "coda1 in coda2: "
                   : "visualizzacoda riceve la coda per valore, e la sua copia la fa il costruttore "
                     "di copia ccoda(ccoda&): ";
  passo(chi,
        perche + (n == 0 ? "crea la coda temporanea, ma la sorgente è vuota: non c'è nulla da "
                           "travasare."
                         : "crea la coda temporanea e travasa la sorgente: per ciascuno dei suoi " +
                               n_elementi(n) + " incoda nella temporanea e fuoricoda dalla sorgente (" +
                               n_allocazioni(n) + ", " + n_rilasci(n) + "). La temporanea ora " +
                               (n == 1 ? "lo tiene" : "li tiene tutti") +
                               ", la sorgente è vuota."),
        travasa, valori);
  if (assegnazione)
    passo(chi,
          vecchi == 0 ? "operator= svuota coda2 con fuoricoda finché codavuota: coda2 è già vuota, "
                        "nessun nodo da rilasciare."
                      : "operator= svuota coda2 con fuoricoda finché codavuota: " +
                            quanti(static_cast<long long>(vecchi), "nodo rilasciato",
                                   "nodi rilasciati") + ".",
          svuota, {});
  passo(chi,
        n == 0 ? chi + ": la temporanea è vuota, non c'è nulla da restituire; esce senza rilasci. "
                       "In tutto nessuna allocazione e " +
                     (vecchi == 0 ? std::string("nessun rilascio.") : n_rilasci(vecchi) + ".")
               : chi + " restituisce: per ogni elemento della temporanea incoda nella sorgente e " +
                     dove + ", poi fuoricoda dalla temporanea (" + n_allocazioni(2 * n) + ", " +
                     n_rilasci(n) + "). La temporanea, vuota, esce senza rilasci: in tutto " +
                     n_allocazioni(3 * n) + " e " + n_rilasci(2 * n + vecchi) + " per " + n_elementi(n) +
                     ".",
        restituisci, valori);
  if (visti.size() > attesa.size()) {
    Passo& ultimo = passi.back();
    ultimo.allocazioni = conta(visti, 'A');
    ultimo.rilasci = conta(visti, 'R');
    ultimo.disaccordo = chi + ": attese " +
                        quanti(ultimo.attese_allocazioni, "allocazione", "allocazioni") + " e " +
                        quanti(ultimo.attesi_rilasci, "rilascio", "rilasci") + ", viste " + std::to_string(ultimo.allocazioni) + " e " +
                        std::to_string(ultimo.rilasci);
  }
  return passi;
}

namespace {

// A display of `coda` (named `nome`) as the program makes it, observed: the copy it receives
// (derived, checked), then its own draining. Gives the source's nodes as the copy's refill left
// them, front first.
std::vector<const void*> visualizza(Esito& conti, Svuotamento& s, const std::string& nome,
                                    ccoda& coda, const std::vector<long long>& valori) {
  const std::string fase = "visualizzazione di " + nome;
  s.nome = nome;
  {
    const UscitaScartata scarto;
    osserva(conti, fase, [&] { visualizzacoda(coda); });
  }
  const auto& ev = osservatore::eventi();
  // The copy's work ends where the display's first call to its copy is seen.
  auto prima = ev.begin();
  while (prima != ev.end() && !chiamata_di(*prima, "codavuota")) ++prima;
  const std::string visti = sequenza(ev.begin(), prima);
  s.copia = passi_copia(fase, valori, 0, false, visti);
  for (Passo& p : s.copia) accorcia(p.valori, p.valori_in_tutto);
  std::vector<const void*> nodi = nodi_della_sorgente(ev.begin(), prima, valori.size());
  svuotamento_visto(s, prima, ev.end(), conta(visti, 'A'), conta(visti, 'R'));
  return nodi;
}

// How ~ccoda takes a node off the front: with fuoricoda.
std::string fuori_di_testa(long long valore) {
  return "rilascia con fuoricoda il nodo di testa, col valore " + std::to_string(valore) + ".";
}

const ParoleDelRilascio parole_del_rilascio{"~ccoda", "le code", "la coda è vuota",
                                            "Valore del nodo rilasciato", "La coda dopo il passo",
                                            fuori_di_testa};

// What filvara's steps are told from, kept from one observed run of an input: the values read;
// the acquisition (each value incoda took, with the allocations seen so far); the two displays;
// the assignment's derived steps; the two queues' release; the phases' counts. Any window of its
// steps is then told without running the program again: at 10^6 values a run observed takes
// about a second, five million steps told from the record a few milliseconds.
struct Registro {
  std::vector<long long> valori;
  bool acquisito = false;
  std::vector<long long> accodati;
  std::vector<long long> allocati;
  Svuotamento prima;
  std::vector<Passo> assegnazione;
  Svuotamento seconda;
  std::vector<Rilasciata> rilasciate;
  std::vector<Rilascio> rilasci;
  std::vector<Conteggio> conteggi;
};

// The acquisition as the calls seen tell it: each incoda, with the allocations after it.
void acquisizione_vista(Registro& r) {
  long long allocazioni = 0;
  const auto& ev = osservatore::eventi();
  for (auto e = ev.begin(); e != ev.end(); ++e) {
    if (!chiamata_di(*e, "incoda")) continue;
    for (auto dopo = e + 1; dopo != ev.end() && !chiamata_di(*dopo, "incoda"); ++dopo)
      if (chiamata_di(*dopo, "new")) ++allocazioni;
    r.accodati.push_back(e->valore);
    r.allocati.push_back(allocazioni);
  }
}

// The program's run on `testo`, observed, as a Registro.
Registro registra(const std::string& testo, bool finito) {
  Registro r;
  Esito conti;  // the phases' counts
  const UscitaScartata scarto;
  std::ostringstream err;
  // The program's two queues, destroyed at its end.
  Locale<ccoda> prima_coda;
  Locale<ccoda> seconda_coda;
  ccoda& coda1 = *prima_coda;
  ccoda& coda2 = *seconda_coda;
  // The values read, in a first pass on a queue of the view's own: what the copies and the
  // displays must give.
  {
    ccoda prova;
    disegno::acquisisci(testo, finito, std::cout.rdbuf(), err.rdbuf(),
                        [&] { acquisiscicoda(prova); });
    for (; !prova.codavuota(); prova.fuoricoda()) r.valori.push_back(prova.leggicoda());
  }
  err.str("");
  r.acquisito = disegno::acquisisci(testo, finito, std::cout.rdbuf(), err.rdbuf(), [&] {
    osserva(conti, "acquisizione", [&] { acquisiscicoda(coda1); });
  });
  acquisizione_vista(r);
  if (r.acquisito) {
    visualizza(conti, r.prima, "coda1", coda1, r.valori);
    osserva(conti, "assegnazione", [&] { coda2 = coda1; });
    const auto& ev = osservatore::eventi();
    r.assegnazione =
        passi_copia("assegnazione", r.valori, 0, true, sequenza(ev.begin(), ev.end()));
    for (Passo& p : r.assegnazione) accorcia(p.valori, p.valori_in_tutto);
    // coda1's nodes as the assignment's refill left them.
    std::vector<const void*> nodi1 = nodi_della_sorgente(ev.begin(), ev.end(), r.valori.size());
    std::vector<const void*> nodi2 = visualizza(conti, r.seconda, "coda2", coda2, r.valori);
    // After the pause, main's end destroys coda2, then coda1.
    r.rilasciate = {{"coda2", std::move(nodi2), r.seconda.mostrati},
                    {"coda1", std::move(nodi1), r.valori}};
    osserva(conti, fase_rilascio, [&] {
      seconda_coda.distruggi();
      prima_coda.distruggi();
    });
    r.rilasci = rilasci_visti(r.rilasciate, osservatore::eventi());
    // What the release was checked against, and what was seen: no longer needed.
    for (Rilasciata& q : r.rilasciate) std::vector<const void*>().swap(q.nodi);
    osservatore::libera();
  }
  r.conteggi = conti.conteggi;
  return r;
}

// The acquisition's steps: incoda(v) appends v at coda1's end, one allocation each.
void passi_acquisizione(Esito& esito, const Registro& r) {
  const std::string acquisizione = "acquisizione";
  const std::string incoda_ = "incoda";
  const bool tutti = dal_registro(esito, r.accodati.size(), [&](std::size_t k, bool tenuto) {
    const long long suoi = r.allocati[k] - (k == 0 ? 0 : r.allocati[k - 1]);
    const std::string disaccordo =
        suoi == 1 ? "" : "incoda alloca un nodo, viste " + std::to_string(suoi);
    if (!tenuto) {
      esito.salta(acquisizione, incoda_, 0, disaccordo);
      return;
    }
    const long long v = r.accodati[k];
    Passo p;
    p.fase = acquisizione;
    p.operazione = incoda_;
    p.testo = "acquisiscicoda: incoda(" + std::to_string(v) +
              ") appende il valore in fondo a coda1 (" + std::to_string(suoi) +
              (suoi == 1 ? " allocazione)." : " allocazioni).");
    p.percorso = {v};
    p.allocazioni = r.allocati[k];
    p.disaccordo = disaccordo;
    esito.aggiungi(std::move(p));
  });
  if (tutti) esito.stato_dopo(r.accodati);
}

// The steps a Registro tells, those of esito's window kept.
void racconta(Esito& esito, const Registro& r) {
  esito.elementi = r.valori.size();
  esito.conteggi = r.conteggi;
  passi_acquisizione(esito, r);
  if (!r.acquisito || esito.compiuta()) return;
  passi_visualizzazione(esito, r.prima, r.valori);
  if (esito.compiuta()) return;
  dal_registro(esito, r.assegnazione.size(),
               [&](std::size_t k, bool) { esito.aggiungi(r.assegnazione[k]); });
  if (esito.compiuta()) return;
  if (passi_visualizzazione(esito, r.seconda, r.valori)) esito.stato_dopo(r.seconda.mostrati);
  if (esito.compiuta()) return;
  passi_del_rilascio(esito, r.rilasciate, r.rilasci, parole_del_rilascio);
}

}  // namespace

// The program is run observed once for an input, and its record kept: the page's next requests
// are windows of the same input.
Esito passi_filvara(const std::string& testo, bool finito, const Finestra& finestra) {
  static Registro registro;
  static std::string registrato;
  static int finito_registrato = -1;
  if (finito_registrato != static_cast<int>(finito) || registrato != testo) {
    registro = registra(testo, finito);
    registrato = testo;
    finito_registrato = finito ? 1 : 0;
  }
  Esito esito = esito_vuoto("filvara", finestra);
  racconta(esito, registro);
  return esito;
}

}  // namespace passopasso

#ifdef __EMSCRIPTEN__
// The steps for the input given so far (`finito`: it has ended there), `quanti` of them from
// number `da` (the last ones when `da` is negative).
extern "C" EMSCRIPTEN_KEEPALIVE const char* passi(const char* testo, int lunghezza, int finito,
                                                  int da, int quanti) {
  return passopasso::risposta(passopasso::passi_filvara, testo, lunghezza, finito, da, quanti);
}
#endif
