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

std::string elenca(const std::vector<long long>& c) {
  std::string t;
  for (std::size_t i = 0; i < c.size(); ++i) t += (i > 0 ? ", " : "") + carattere(c[i]);
  return t;
}

// How many nodes predlista(p) reads from the front: those before p, all of them at the end.
std::size_t prima_di(const std::vector<pos>& nodi, pos p) {
  if (p == nullptr) return nodi.size();
  return static_cast<std::size_t>(std::find(nodi.begin(), nodi.end(), p) - nodi.begin());
}

// The copy kept step by step against the real list, at the end of a phase.
void confronta(Esito& esito, const std::string& fase, const std::vector<long long>& copia,
               const clista& lista, const std::string& nome) {
  if (esito.passi.empty()) return;
  const std::vector<long long> vera = caratteri(lista);
  if (vera != copia) {
    Passo& p = esito.passi.back();
    p.disaccordo += (p.disaccordo.empty() ? "" : "; ") + nome + " vale " + elenca(vera) +
                    ", i passi danno " + elenca(copia);
    esito.disaccordi.push_back(fase + ": " + p.disaccordo);
  }
}

void passi_caricamento(Esito& esito, const std::string& testo, const clista& lista1,
                       long long spazi) {
  std::vector<pos> nodi;
  std::vector<long long> copia;
  long long allocazioni = 0;
  const auto& ev = osservatore::eventi();
  for (auto e = ev.begin(); e != ev.end(); ++e) {
    if (std::string(e->operazione) != "inslista") continue;
    long long suoi = 0;
    pos nuovo = nullptr;  // the node it allocates, seen by operator new
    for (auto dopo = e + 1; dopo != ev.end() && std::string(dopo->operazione) == "new"; ++dopo) {
      ++suoi;
      nuovo = static_cast<pos>(const_cast<void*>(dopo->nodo));
    }
    allocazioni += suoi;
    const pos p = static_cast<pos>(const_cast<void*>(e->nodo));
    const std::size_t k = prima_di(nodi, p);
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
    if (suoi != 1) passo.disaccordo = "inslista alloca un nodo, viste " + std::to_string(suoi);
    // The new node takes p's place.
    const auto posto = static_cast<long>(std::min(k, nodi.size()));
    nodi.insert(nodi.begin() + posto, nuovo);
    copia.insert(copia.begin() + posto, e->valore);
    passo.valori = copia;
    esito.aggiungi(std::move(passo));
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

void passi_epurazione(Esito& esito, const std::vector<pos>& iniziali,
                      const std::vector<long long>& prima, const clista& lista1) {
  std::vector<pos> nodi = iniziali;
  std::vector<long long> copia = prima;
  // For each node of the list, the characters after it compared with it and those removed.
  struct Posizione {
    std::vector<long long> letti;
    std::vector<std::string> tolti;
    std::size_t quanti_tolti = 0;
    long long rilasci = 0;  // the releases its removals make
    bool con_stato = false;
    std::vector<long long> stato;  // the list once its comparisons are done
  };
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
      const std::size_t i = prima_di(nodi, in_attesa);
      const std::size_t j = prima_di(nodi, n);
      esterno = i < j ? in_attesa : n;
      const pos successivo = i < j ? n : in_attesa;
      Posizione& x = di(esterno);
      x.letti.push_back(copia[prima_di(nodi, successivo)]);
      x.con_stato = true;
      x.stato = copia;
      in_attesa = nullptr;
    } else if (op == "canclista") {
      const std::size_t k = prima_di(nodi, n);
      if (k >= nodi.size()) continue;
      Posizione& x = di(esterno);
      x.tolti.push_back(carattere(copia[k]) + " (predlista legge " + std::to_string(k) +
                        (k == 1 ? " nodo" : " nodi") + " dalla testa)");
      ++x.quanti_tolti;
      nodi.erase(nodi.begin() + static_cast<long>(k));
      copia.erase(copia.begin() + static_cast<long>(k));
      x.stato = copia;
    } else if (op == "delete") {
      ++rilasci;
      ++di(esterno).rilasci;
    }
  }
  // A step for each node that stayed, in list order: the outer loop's positions.
  std::size_t indice = 0;
  long long rilasci_finora = 0;
  for (const pos p : nodi) {
    ++indice;
    Posizione& x = di(p);
    rilasci_finora += x.rilasci;
    Passo passo;
    passo.fase = "epurazione";
    passo.operazione = "epurazione";
    passo.percorso = x.letti;
    passo.rilasci = rilasci_finora;
    const std::string c = carattere(copia[indice - 1]);
    passo.testo = "epurazione, posizione " + std::to_string(indice) + " (" + c + "): ";
    if (x.letti.empty()) {
      passo.testo += "nessun carattere dopo; ";
    } else {
      passo.testo += "leggilista legge i successivi " + elenca(x.letti) + "; ";
    }
    if (x.tolti.empty()) {
      passo.testo += "nessuno uguale, nulla da togliere.";
    } else {
      std::string tolti;
      for (std::size_t i = 0; i < x.tolti.size(); ++i) tolti += (i > 0 ? ", " : "") + x.tolti[i];
      passo.testo += "canclista toglie " + tolti + ".";
    }
    passo.valori = x.con_stato ? x.stato : copia;
    esito.aggiungi(std::move(passo));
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
    Passo passo = derivato("inversione", "inslista");
    passo.allocazioni = allocazioni + 1;  // the node it allocates follows the call
    passo.valori = copia;
    passo.testo = "ordine_inverso: leggilista dà " + carattere(e->valore) + " da lista1; " +
                  "inslista lo mette in lista2 prima di primolista, in testa: predlista non " +
                  "legge nodi.";
    esito.aggiungi(std::move(passo));
  }
  if (!esito.passi.empty() && esito.passi.back().fase == "inversione") {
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
    esito.passi.back().disaccordo = "attesa lista1 rovesciata, " + elenca(attesa);
    esito.disaccordi.push_back("inversione: " + esito.passi.back().disaccordo);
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
    if (std::string(e.operazione) == "leggilista") p.percorso.push_back(e.valore);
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

Esito passi_elenco(const std::string& testo, bool esiste, std::size_t limite) {
  Esito esito = esito_vuoto("elenco", limite);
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
  const bool dettaglio = esito.conta(esiste ? tenuti : 0);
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
    osserva(esito, "caricamento", dettaglio, [&] { trasferisci(file1, lista1); });
    if (dettaglio) passi_caricamento(esito, testo, lista1, spazi);
  } else {
    Passo p;
    p.fase = "caricamento";
    p.operazione = "trasferisci";
    p.testo = "elenco.txt non si apre: le liste restano vuote.";
    esito.aggiungi(std::move(p));
  }
  file1.close();

  std::vector<pos> nodi;
  const std::vector<long long> prima = caratteri(lista1, &nodi);
  osserva(esito, "epurazione", dettaglio, [&] { epurazione(lista1); });
  if (dettaglio) passi_epurazione(esito, nodi, prima, lista1);
  osserva(esito, "inversione", dettaglio, [&] { ordine_inverso(lista1, lista2); });
  if (dettaglio) passi_inversione(esito, lista1, lista2);
  for (const auto& stampata : {std::pair<const clista*, const char*>{&lista1, "lista1"},
                                {&lista2, "lista2"}}) {
    const UscitaScartata scarto;
    osserva(esito, "stampa", dettaglio, [&] { stampa(*stampata.first); });
    if (dettaglio) passo_stampa(esito, *stampata.first, stampata.second);
  }

  // After the pause, main's end destroys lista2, then lista1.
  const std::vector<Rilasciata> liste{da_rilasciare(lista2, "lista2"),
                                      da_rilasciare(lista1, "lista1")};
  osserva(esito, fase_rilascio, dettaglio, [&] {
    seconda_lista.distruggi();
    prima_lista.distruggi();
  });
  if (dettaglio)
    passi_rilascio_dalla_testa(esito, liste, parole_del_rilascio);
  else
    conta_rilascio(esito, static_cast<long long>(liste[0].nodi.size() + liste[1].nodi.size()));
  return esito;
}

}  // namespace passopasso

#ifdef __EMSCRIPTEN__
// The steps for the bytes of elenco.txt, or for no file at all when `esiste` is 0, with steps for
// at most `limite` characters.
extern "C" EMSCRIPTEN_KEEPALIVE const char* passi(const char* testo, int lunghezza, int esiste,
                                                  int limite) {
  return passopasso::risposta(passopasso::passi_elenco, testo, lunghezza, esiste, limite);
}
#endif
