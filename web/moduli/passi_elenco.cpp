// elenco's step view: the text of elenco.txt through the program's own services into real clista
// objects, as the program does, observed (osservatore.h): the loading without blanks, the purge of
// repeated characters, the reversed copy, the two listings and the two lists' destructors at the end
// of main. Each inslista and canclista first finds the node before
// its position with predlista, a walk from the front of the list inside the list's own file: that
// walk is derived from the documented algorithm (it reads every node before the position) on a copy
// of the list kept step by step, and the copy is checked against the real list after each phase.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "classe_lista.h"
#include "passi.h"
#include "passi_comune.h"
#include "servizio.h"

namespace passopasso {
namespace {

using pos = clista::pos;

// A character as a sentence names it: the page's one name for each byte, the same as
// web/pagina/nomi.js gives the step view's keys, the drawing and the comparison. A tab, LF, CR and
// a space have a name of their own, a printable character is itself in «», any other byte is
// "byte 0x" and two upper-case hex digits.
std::string carattere(long long c) {
  switch (c) {
    case 0x09: return "tabulazione";
    case 0x0a: return "a capo";
    case 0x0d: return "ritorno carrello";
    case 0x20: return "spazio";
    default: break;
  }
  if (c > 0x20 && c < 0x7f) return std::string("«") + static_cast<char>(c) + "»";
  const char* const cifre = "0123456789ABCDEF";
  return std::string("byte 0x") + cifre[(c >> 4) & 0xf] + cifre[c & 0xf];
}

// The list's characters (as bytes) and nodes, walked through its public operations.
std::vector<long long> caratteri(const clista& lista, std::vector<pos>* nodi = nullptr) {
  std::vector<long long> c;
  for (pos p = lista.primolista(); !lista.finelista(p); p = lista.succlista(p)) {
    c.push_back(static_cast<unsigned char>(lista.leggilista(p)));
    if (nodi != nullptr) nodi->push_back(p);
  }
  return c;
}

std::string elenca(const std::vector<long long>& c) { return elencati(c, carattere); }

// How many nodes predlista(p) reads from the front: those before p, all of them at the end.
std::size_t prima_di(const std::vector<pos>& nodi, pos p) {
  if (p == nullptr) return nodi.size();
  return static_cast<std::size_t>(std::find(nodi.begin(), nodi.end(), p) - nodi.begin());
}

// The copy kept step by step against the real list, at the end of a phase.
void confronta(Esito& esito, const std::string& fase, const std::vector<long long>& copia,
               const clista& lista, const std::string& nome) {
  if (esito.numero == 0) return;
  const std::vector<long long> vera = caratteri(lista);
  if (vera != copia) {
    const std::string diversa = nome + " vale " + elenca(vera) + ", i passi danno " + elenca(copia);
    std::string disaccordo = diversa;
    if (Passo* p = esito.ultimo()) {
      p->disaccordo += (p->disaccordo.empty() ? "" : "; ") + diversa;
      disaccordo = p->disaccordo;
    }
    esito.disaccordi.push_back(fase + ": " + disaccordo);
  }
}

void passi_caricamento(Esito& esito, const std::string& testo, const clista& lista1,
                       long long spazi) {
  std::vector<pos> nodi;
  std::vector<long long> copia;
  long long allocazioni = 0;
  const auto& ev = osservatore::eventi();
  for (auto e = ev.begin(); e != ev.end(); ++e) {
    if (!chiamata_di(*e, "inslista")) continue;
    long long suoi = 0;
    pos nuovo = nullptr;  // the node it allocates, seen by operator new
    for (auto dopo = e + 1; dopo != ev.end() && chiamata_di(*dopo, "new"); ++dopo) {
      ++suoi;
      nuovo = static_cast<pos>(const_cast<void*>(dopo->nodo));
    }
    allocazioni += suoi;
    const pos p = static_cast<pos>(const_cast<void*>(e->nodo));
    const std::size_t k = prima_di(nodi, p);
    const std::string disaccordo =
        suoi == 1 ? "" : "inslista alloca un nodo, viste " + std::to_string(suoi);
    // The new node takes p's place.
    const auto posto = static_cast<long>(std::min(k, nodi.size()));
    nodi.insert(nodi.begin() + posto, nuovo);
    if (!esito.tiene()) {
      copia.insert(copia.begin() + posto, e->valore);
      esito.salta("caricamento", "inslista", static_cast<long long>(k), disaccordo);
      continue;
    }
    Passo passo = derivato("caricamento", "inslista");
    passo.percorso.assign(copia.begin(), copia.begin() + static_cast<long>(k));
    passo.allocazioni = allocazioni;
    const std::string c = carattere(e->valore);
    if (k == 0 && p == nullptr) {
      passo.testo = "trasferisci: la lista è vuota; inslista(" + c + ", fine) alloca il nodo e ne "
                    "fa il primo (predlista non legge nodi).";
    } else if (k == 0) {
      passo.testo = "trasferisci: inslista(" + c + ", primo) alloca il nodo e lo mette in testa "
                    "(predlista non legge nodi).";
    } else {
      passo.testo = "trasferisci: inslista(" + c + ", " + (p == nullptr ? "fine" : "primo") +
                    ") alloca il nodo; predlista legge dalla testa " +
                    (k == 1 ? std::string("1 nodo, quello dopo cui va messo.")
                            : std::to_string(k) + " nodi, fino a quello dopo cui va messo.");
    }
    passo.disaccordo = disaccordo;
    copia.insert(copia.begin() + posto, e->valore);
    passo.valori = copia;
    esito.aggiungi(std::move(passo), static_cast<long long>(k));
  }
  Passo fine = derivato("caricamento", "trasferisci");
  fine.valori = copia;
  fine.allocazioni = allocazioni;
  const long long inseriti = static_cast<long long>(copia.size());
  fine.testo = testo.empty() ? "trasferisci: il file è vuoto, non c'è nulla da inserire."
                             : "trasferisci ha inserito " +
                                   quanti(inseriti, "carattere", "caratteri") + " di " +
                                   std::to_string(testo.size()) + " byte del file, " +
                                   (spazi == 0 ? std::string("senza spazi da saltare.")
                                               : "saltando " + quanti(spazi, "spazio", "spazi") +
                                                     ".");
  esito.aggiungi(std::move(fine));
  confronta(esito, "caricamento", copia, lista1, "lista1");
}

// For each node of the purged list, the characters after it compared with it and those removed,
// from the calls the purge made: a step for each, in list order (the outer loop's positions).
struct Posizione {
  std::vector<long long> letti;
  std::vector<std::pair<long long, std::size_t>> tolti;  // character, nodes predlista reads
  long long predlista = 0;  // nodes its removals' predlista walks read
  long long rilasci = 0;    // the releases its removals make
  bool con_stato = false;
  std::vector<long long> stato;  // the list once its comparisons are done
};

void passo_di_posizione(Esito& esito, const Posizione& x, std::size_t indice, long long c,
                        long long rilasci) {
  if (!esito.tiene()) {
    esito.salta("epurazione", "epurazione", x.predlista);
    return;
  }
  Passo passo;
  passo.fase = "epurazione";
  passo.operazione = "epurazione";
  passo.percorso = x.letti;
  passo.rilasci = rilasci;
  passo.testo = "epurazione, posizione " + std::to_string(indice) + " (" + carattere(c) + "): ";
  if (x.letti.empty()) {
    passo.testo += "nessun carattere dopo; ";
  } else {
    passo.testo += "leggilista legge i successivi " + elenca(x.letti) + "; ";
  }
  if (x.tolti.empty()) {
    passo.testo += "nessuno uguale, nulla da togliere.";
  } else {
    std::vector<long long> numeri(x.tolti.size());
    for (std::size_t i = 0; i < numeri.size(); ++i) numeri[i] = static_cast<long long>(i);
    passo.testo += "canclista toglie " + elencati(numeri, [&](long long i) {
      const auto& t = x.tolti[static_cast<std::size_t>(i)];
      return carattere(t.first) + " (predlista legge " + std::to_string(t.second) +
             (t.second == 1 ? " nodo" : " nodi") + " dalla testa)";
    }) + ".";
  }
  passo.valori = x.stato;
  esito.aggiungi(std::move(passo), x.predlista);
}

void passi_epurazione(Esito& esito, const std::vector<pos>& iniziali,
                      const std::vector<long long>& prima, const clista& lista1) {
  std::vector<pos> nodi = iniziali;
  std::vector<long long> copia = prima;
  // Each node's place in the list before the purge, which keeps their order, and its character.
  std::map<pos, std::pair<std::size_t, long long>> dati;
  for (std::size_t i = 0; i < iniziali.size(); ++i) dati[iniziali[i]] = {i, prima[i]};
  std::vector<std::pair<pos, Posizione>> posizioni;
  auto di = [&](pos p) -> Posizione& {
    for (auto& x : posizioni)
      if (x.first == p) return x.second;
    posizioni.push_back({p, Posizione()});
    return posizioni.back().second;
  };
  long long rilasci = 0;
  pos in_attesa = nullptr;  // the first of a comparison's two reads
  pos esterno = nullptr;    // the node the others are compared with
  // A position's comparisons are done when the next one's begin: the list then is its state.
  const auto fatta = [&]() {
    if (esterno == nullptr) return;
    Posizione& x = di(esterno);
    x.con_stato = true;
    x.stato = copia;
  };
  const auto& ev = osservatore::eventi();
  for (auto e = ev.begin(); e != ev.end(); ++e) {
    const std::string op = e->operazione;
    const pos n = static_cast<pos>(const_cast<void*>(e->nodo));
    if (op == "leggilista") {
      if (in_attesa == nullptr) {
        in_attesa = n;
        continue;
      }
      // Of the two, the one nearer the front is the node the other is compared with.
      const bool prima_l_attesa = dati[in_attesa].first < dati[n].first;
      const pos davanti = prima_l_attesa ? in_attesa : n;
      if (davanti != esterno) fatta();
      esterno = davanti;
      di(esterno).letti.push_back(dati[prima_l_attesa ? n : in_attesa].second);
      in_attesa = nullptr;
    } else if (op == "canclista") {
      const std::size_t k = prima_di(nodi, n);
      if (k >= nodi.size()) continue;
      Posizione& x = di(esterno);
      x.tolti.push_back({copia[k], k});
      x.predlista += static_cast<long long>(k);
      nodi.erase(nodi.begin() + static_cast<long>(k));
      copia.erase(copia.begin() + static_cast<long>(k));
    } else if (op == "delete") {
      ++rilasci;
      ++di(esterno).rilasci;
    }
  }
  fatta();
  std::size_t indice = 0;
  long long rilasci_finora = 0;
  for (const pos p : nodi) {
    Posizione& x = di(p);
    rilasci_finora += x.rilasci;
    if (!x.con_stato) x.stato = copia;
    passo_di_posizione(esito, x, indice + 1, copia[indice], rilasci_finora);
    ++indice;
  }
  // What the purge must leave: the first occurrence of each character, in order.
  std::vector<long long> attesa;
  for (const long long c : prima)
    if (std::find(attesa.begin(), attesa.end(), c) == attesa.end()) attesa.push_back(c);
  const long long tolti_attesi = static_cast<long long>(prima.size() - attesa.size());
  Passo fine = derivato("epurazione", "epurazione");
  fine.valori = copia;
  fine.rilasci = rilasci;
  fine.attesi_rilasci = tolti_attesi;
  const std::size_t tolti = prima.size() - copia.size();
  const long long restano = static_cast<long long>(copia.size());
  if (copia.empty())
    fine.testo = "epurazione: la lista è vuota, non c'è nulla da epurare.";
  else if (tolti == 0)
    fine.testo = "epurazione non ha tolto nulla, nessun carattere è ripetuto: " +
                 std::string(restano == 1 ? "resta 1 carattere." : "restano tutti i ") +
                 (restano == 1 ? "" : std::to_string(restano) + " caratteri.");
  else
    fine.testo = "epurazione ha tolto " +
                 quanti(static_cast<long long>(tolti), "carattere ripetuto", "caratteri ripetuti") +
                 (tolti == 1 ? ", con un rilascio; " : ", un rilascio ciascuno; ") +
                 (restano == 1 ? "resta 1 carattere, " : "restano " + std::to_string(restano) +
                                                             " caratteri, ognuno ") +
                 "alla sua prima comparsa.";
  if (copia != attesa || rilasci != tolti_attesi)
    fine.disaccordo = "attese le prime comparse " + elenca(attesa) + " con " +
                      std::to_string(tolti_attesi) + " rilasci, i passi danno " + elenca(copia) +
                      " con " + std::to_string(rilasci);
  esito.aggiungi(std::move(fine));
  confronta(esito, "epurazione", copia, lista1, "lista1");
}

void passi_inversione(Esito& esito, const clista& lista1, const clista& lista2) {
  std::vector<long long> copia;
  long long allocazioni = 0;
  const auto& ev = osservatore::eventi();
  for (auto e = ev.begin(); e != ev.end(); ++e) {
    const std::string op = e->operazione;
    if (op == "new") ++allocazioni;
    if (op != "inslista" || e->oggetto != &lista2) continue;
    copia.insert(copia.begin(), e->valore);
    if (!esito.tiene()) {
      esito.salta("inversione", "inslista", 0);
      continue;
    }
    Passo passo = derivato("inversione", "inslista");
    passo.allocazioni = allocazioni + 1;  // the node it allocates follows the call
    passo.valori = copia;
    passo.testo = "ordine_inverso: leggilista dà " + carattere(e->valore) + " da lista1; " +
                  "inslista lo mette in lista2 prima di primolista, in testa: predlista non " +
                  "legge nodi.";
    esito.aggiungi(std::move(passo));
  }
  if (!esito.fasi.empty() && esito.fasi.back().fase == "inversione") {
    esito.stato_dopo(copia);
  } else {
    Passo vuota;
    vuota.fase = "inversione";
    vuota.operazione = "ordine_inverso";
    vuota.testo = "ordine_inverso: lista1 è vuota, lista2 resta vuota.";
    vuota.con_stato = true;
    esito.aggiungi(std::move(vuota));
  }
  std::vector<long long> attesa = caratteri(lista1);
  std::reverse(attesa.begin(), attesa.end());
  if (attesa != copia) {
    const std::string rovesciata = "attesa lista1 rovesciata, " + elenca(attesa);
    if (Passo* p = esito.ultimo()) p->disaccordo = rovesciata;
    esito.disaccordi.push_back("inversione: " + rovesciata);
  }
  confronta(esito, "inversione", copia, lista2, "lista2");
}

// A listing: stampa walks the list from the front and writes each character it reads (leggilista),
// so the characters read are what it prints; checked against the list walked here.
void passo_stampa(Esito& esito, const clista& lista, const std::string& nome) {
  const std::vector<long long> attesa = caratteri(lista);
  Passo p;
  p.fase = "stampa";
  p.operazione = "stampa";
  p.struttura = nome;
  p.nome_percorso = "Caratteri scritti, nel loro ordine";
  for (const osservatore::Evento& e : osservatore::eventi())
    if (chiamata_di(e, "leggilista")) p.percorso.push_back(e.valore);
  p.valori = attesa;
  const long long n = static_cast<long long>(attesa.size());
  p.testo = attesa.empty()
                ? "stampa(" + nome + "): la lista è vuota; scrive «La lista e' vuota!»."
                : "stampa(" + nome + ") scorre la lista dalla testa con primolista e succlista "
                  "fino a finelista e scrive " + quanti(n, "carattere", "caratteri") +
                  ", ciascuno letto con leggilista e seguito da due spazi: " + elenca(p.percorso) +
                  ". Non alloca né rilascia nulla.";
  if (p.percorso != attesa)
    p.disaccordo = nome + " vale " + elenca(attesa) + ", stampa legge " + elenca(p.percorso);
  esito.aggiungi(std::move(p));
}

// How ~clista takes a node off the front: with canclista, at the first position.
std::string primo_tolto(long long c) {
  return "toglie con canclista il primo nodo, " + carattere(c) + " (predlista non legge nodi).";
}

const ParoleDelRilascio parole_del_rilascio{"~clista", "le liste", "la lista è vuota",
                                            "Carattere del nodo rilasciato", "", primo_tolto};

// A list as its destructor will find it: its nodes and characters, front first.
Rilasciata da_rilasciare(const clista& lista, const std::string& nome) {
  Rilasciata r;
  r.nome = nome;
  std::vector<pos> nodi;
  r.valori = caratteri(lista, &nodi);
  r.nodi.assign(nodi.begin(), nodi.end());
  return r;
}

// A file of our own for the text, in the system's temporary folder, removed when done.
class FileTemporaneo {
 public:
  FileTemporaneo() {
    std::error_code guasto;
    std::random_device caso;
    percorso_ = (std::filesystem::temp_directory_path(guasto) /
                 ("passi_elenco_" + std::to_string(caso()) + ".txt"))
                    .string();
  }
  ~FileTemporaneo() { std::remove(percorso_.c_str()); }
  FileTemporaneo(const FileTemporaneo&) = delete;
  FileTemporaneo& operator=(const FileTemporaneo&) = delete;
  const std::string& percorso() const { return percorso_; }

 private:
  std::string percorso_;
};

}  // namespace

Esito passi_elenco(const std::string& testo, bool esiste, const Finestra& finestra) {
  Esito esito = esito_vuoto("elenco", finestra);
  // The characters the loading keeps, by the program's text rule (leggitesto: carriage returns
  // dropped, Ctrl-Z the end of the data) without the blanks.
  long long spazi = 0;
  std::size_t tenuti = 0;
  for (const char c : testo) {
    if (c == 26) break;
    if (c == '\r') continue;
    if (c == ' ')
      ++spazi;
    else
      ++tenuti;
  }
  esito.elementi = esiste ? tenuti : 0;
  // The program's two lists, destroyed at its end.
  Locale<clista> prima_lista;
  Locale<clista> seconda_lista;
  clista& lista1 = *prima_lista;
  clista& lista2 = *seconda_lista;
  const FileTemporaneo temporaneo;
  if (esiste) {
    std::ofstream scrittura(temporaneo.percorso(), std::ios::binary);
    scrittura.write(testo.data(), static_cast<std::streamsize>(testo.size()));
  }
  std::fstream file1;
  file1.open(temporaneo.percorso(), std::ios::in);
  if (file1.is_open()) {
    osserva(esito, "caricamento", [&] { trasferisci(file1, lista1); });
    passi_caricamento(esito, testo, lista1, spazi);
  } else {
    Passo p;
    p.fase = "caricamento";
    p.operazione = "trasferisci";
    p.testo = "elenco.txt non si apre: le liste restano vuote.";
    esito.aggiungi(std::move(p));
  }
  file1.close();

  if (esito.compiuta()) return esito;
  std::vector<pos> nodi;
  const std::vector<long long> prima = caratteri(lista1, &nodi);
  osserva(esito, "epurazione", [&] { epurazione(lista1); });
  passi_epurazione(esito, nodi, prima, lista1);
  if (esito.compiuta()) return esito;
  osserva(esito, "inversione", [&] { ordine_inverso(lista1, lista2); });
  passi_inversione(esito, lista1, lista2);
  for (const auto& stampata : {std::pair<const clista*, const char*>{&lista1, "lista1"},
                                {&lista2, "lista2"}}) {
    if (esito.compiuta()) return esito;
    const UscitaScartata scarto;
    osserva(esito, "stampa", [&] { stampa(*stampata.first); });
    passo_stampa(esito, *stampata.first, stampata.second);
  }

  if (esito.compiuta()) return esito;
  // After the pause, main's end destroys lista2, then lista1.
  const std::vector<Rilasciata> liste{da_rilasciare(lista2, "lista2"),
                                      da_rilasciare(lista1, "lista1")};
  osserva(esito, fase_rilascio, [&] {
    seconda_lista.distruggi();
    prima_lista.distruggi();
  });
  passi_rilascio_dalla_testa(esito, liste, parole_del_rilascio);
  return esito;
}

}  // namespace passopasso

#ifdef __EMSCRIPTEN__
// The steps for the bytes of elenco.txt, or for no file at all when `esiste` is 0, `quanti` of them
// from number `da` (the last ones when `da` is negative).
extern "C" EMSCRIPTEN_KEEPALIVE const char* passi(const char* testo, int lunghezza, int esiste,
                                                  int da, int quanti) {
  return passopasso::risposta(passopasso::passi_elenco, testo, lunghezza, esiste, da, quanti);
}
#endif
