// What the step views share: the answer before its steps, a stretch of observation counted under
// its phase, a derived step, the output the services write kept away without allocating, a tree
// walk read back from the calls seen, and the answer of each drawing module's exported passi.
#ifndef WEB_PASSI_COMUNE_H
#define WEB_PASSI_COMUNE_H

#include <algorithm>
#include <cstring>
#include <iostream>
#include <new>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include "osservatore.h"
#include "passi.h"

namespace passopasso {

// Whether `e` is a call of `nome` (or "new", "delete"): compared in place, as the step views read
// every event of an input of 10^6 values.
inline bool chiamata_di(const osservatore::Evento& e, const char* nome) {
  return std::strcmp(e.operazione, nome) == 0;
}

// The answer of `programma`'s step view before its steps, keeping those of `finestra`.
inline Esito esito_vuoto(const std::string& programma, const Finestra& finestra) {
  Esito esito;
  esito.programma = programma;
  esito.finestra(finestra);
  return esito;
}

// "1 nodo", "3 nodi": a count with its noun in agreement.
inline std::string quanti(long long n, const std::string& uno, const std::string& molti) {
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

// At most this many items of a list a sentence names: a long walk or listing is said in part.
constexpr std::size_t elencati_al_piu = 100;

// "50, 30, 20": the names `nome` gives the first elencati_al_piu of `v`, then how many more.
template <typename Nome>
std::string elencati(const std::vector<long long>& v, Nome nome) {
  std::string t;
  const std::size_t n = std::min(v.size(), elencati_al_piu);
  for (std::size_t i = 0; i < n; ++i) t += (i > 0 ? ", " : "") + nome(v[i]);
  if (v.size() > n) t += ", … e ancora " + std::to_string(v.size() - n);
  return t;
}

// Runs `operazione` observed, adds its counts to those of `fase`, and gives the phase's counts so
// far (until another phase's are added); with `eventi` false only the counts are kept, not what was
// seen. Run once for each insertion of 10^5: the phase is looked for from the last.
template <typename Operazione>
const Conteggio& osserva(Esito& esito, const std::string& fase, Operazione operazione,
                         bool eventi = true) {
  osservatore::avvia(eventi);
  operazione();
  osservatore::ferma();
  Conteggio* c = nullptr;
  for (auto k = esito.conteggi.rbegin(); k != esito.conteggi.rend() && c == nullptr; ++k)
    if (k->fase == fase) c = &*k;
  if (c == nullptr) {
    esito.conteggi.push_back({fase, 0, 0, 0});
    c = &esito.conteggi.back();
  }
  c->allocazioni += osservatore::allocazioni();
  c->rilasci += osservatore::rilasci();
  c->chiamate += osservatore::chiamate();
  return *c;
}

// The step's counts: those of its phase so far.
inline void nella_fase(Passo& p, const Conteggio& c) {
  p.allocazioni = c.allocazioni;
  p.rilasci = c.rilasci;
}

// A derived step of `fase`, made by `operazione`.
inline Passo derivato(const std::string& fase, const std::string& operazione) {
  Passo p;
  p.fase = fase;
  p.operazione = operazione;
  p.osservato = false;
  return p;
}

// A local of the program (a queue, a list) whose destructor the step view runs where the program's
// end runs it, while it observes; in place, so that no allocation of its own is seen.
template <typename T>
class Locale {
 public:
  Locale() { new (spazio_) T(); }
  ~Locale() { distruggi(); }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;
  T& operator*() { return *std::launder(reinterpret_cast<T*>(spazio_)); }
  void distruggi() {
    if (!vivo_) return;
    vivo_ = false;
    (**this).~T();
  }

 private:
  alignas(T) unsigned char spazio_[sizeof(T)];
  bool vivo_ = true;
};

// A structure a destructor releases at the end of main, front first (a queue, a list): its name,
// and its nodes with their values, front first, before the release.
struct Rilasciata {
  std::string nome;
  std::vector<const void*> nodi;
  std::vector<long long> valori;
};

// The words for such a release: the destructor, the structures ("le code"), an empty one ("la coda
// è vuota"), what `percorso` and `valori` hold (valori: the structure after the step; empty for the
// program's usual name), and how the destructor takes a node off the front, given its value.
struct ParoleDelRilascio {
  std::string distruttore;
  std::string tutte;
  std::string vuota;
  std::string nome_percorso;
  std::string nome_resto;
  std::string (*toglie)(long long valore);
};

// A step of such a release before any block is seen: the structure `nome` is empty.
inline Passo passo_di_rilascio_vuoto(const ParoleDelRilascio& parole, const std::string& nome,
                                     long long numero) {
  Passo p;
  p.fase = fase_rilascio;
  p.operazione = parole.distruttore;
  p.struttura = nome;
  p.testo = "Alla fine di main " + parole.distruttore + " distrugge " + nome + ": " + parole.vuota +
            ", nessun nodo da rilasciare.";
  p.rilasci = numero;
  p.attese_allocazioni = 0;
  p.attesi_rilasci = numero;
  return p;
}

// The disagreement of a block released that is not the next node of `r`, in the order the
// destructors must follow.
inline std::string non_di_testa(const Rilasciata& r) {
  return "atteso il primo nodo di " + r.nome + " (ognuna dalla testa, nell'ordine in cui sono "
         "distrutte)";
}

// The step `p` of a block released, the `i`-th node of `r`: the words, the list after it (what
// the step shows of it), and `giusto`: whether the block is that node (`finora`: the structure of
// the node released before, if any).
inline void nodo_di_testa(Passo& p, const Rilasciata& r, std::size_t i, const Rilasciata* finora,
                          const ParoleDelRilascio& parole, bool giusto) {
  p.struttura = r.nome;
  p.percorso = {r.valori[i]};
  // What is left of it, kept to what the step shows (a queue of 10^6 has as many steps).
  const std::size_t resto = r.valori.size() - i - 1;
  const auto primo = r.valori.begin() + static_cast<long>(i) + 1;
  p.valori.assign(primo, primo + static_cast<long>(std::min(resto, elencati_nel_passo)));
  if (resto > elencati_nel_passo) p.valori_in_tutto = static_cast<long long>(resto);
  const std::string chi =
      finora == nullptr ? "alla fine di main " + parole.tutte + " sono distrutte nell'ordine "
                          "inverso a quello in cui sono dichiarate, prima " + r.nome + ": " +
                              parole.distruttore
      : finora != &r    ? "poi " + r.nome + ": " + parole.distruttore
                        : parole.distruttore + " di " + r.nome;
  p.testo += chi + " " + parole.toglie(r.valori[i]) +
             (i + 1 == r.valori.size() ? " " + r.nome + " ora è vuota." : "");
  if (!giusto) p.disaccordo = non_di_testa(r);
}

// A step of the release at the end of main, as the blocks released tell it: the structure (its
// index among those released) and its node (-1: the structure is empty, a step of its own; a
// structure -1: a block that is none of their nodes), the release's number, the structure of the
// node released before it (-1 for none), and whether the block is the node it must be.
struct Rilascio {
  long long struttura = -1;
  long long nodo = -1;
  long long numero = 0;
  long long prima = -1;
  bool giusto = true;
};

// The steps the destructors' releases in `eventi` make, checked against the order they must follow:
// the `strutture` in their order (locals are destroyed in reverse order of declaration), each from
// the front; a step of its own for one with nothing to release.
inline std::vector<Rilascio> rilasci_visti(const std::vector<Rilasciata>& strutture,
                                           const std::vector<osservatore::Evento>& eventi) {
  std::vector<std::pair<long long, std::size_t>> attesi;  // structure, index
  for (std::size_t s = 0; s < strutture.size(); ++s)
    for (std::size_t i = 0; i < strutture[s].valori.size(); ++i)
      attesi.push_back({static_cast<long long>(s), i});
  std::vector<Rilascio> passi;
  std::size_t dette = 0;  // the structures reached so far
  long long numero = 0;
  long long finora = -1;  // the structure of the node released before
  const auto fino_a = [&](long long s) {
    for (; dette < strutture.size() && static_cast<long long>(dette) != s; ++dette)
      if (strutture[dette].valori.empty())
        passi.push_back({static_cast<long long>(dette), -1, numero, finora, true});
  };
  for (const osservatore::Evento& e : eventi) {
    if (!chiamata_di(e, "delete")) continue;
    const std::size_t k = static_cast<std::size_t>(numero++);
    if (k >= attesi.size()) {
      passi.push_back({-1, -1, numero, finora, false});
      continue;
    }
    const auto [s, i] = attesi[k];
    fino_a(s);
    const Rilasciata& r = strutture[static_cast<std::size_t>(s)];
    passi.push_back({s, static_cast<long long>(i), numero, finora, r.nodi[i] == e.nodo});
    finora = s;
  }
  fino_a(-1);
  return passi;
}

// The step a Rilascio makes (`attesi`: the nodes of all the structures).
inline Passo passo_di_rilascio(const std::vector<Rilasciata>& strutture, const Rilascio& r,
                               const ParoleDelRilascio& parole, long long attesi) {
  if (r.struttura >= 0 && r.nodo < 0)
    return passo_di_rilascio_vuoto(parole, strutture[static_cast<std::size_t>(r.struttura)].nome,
                                   r.numero);
  Passo p;
  p.fase = fase_rilascio;
  p.operazione = parole.distruttore;
  p.nome_percorso = parole.nome_percorso;
  p.nome_valori = parole.nome_resto;
  p.rilasci = r.numero;
  p.attese_allocazioni = 0;
  p.attesi_rilasci = std::min(r.numero, attesi);
  p.testo = "Rilascio n. " + std::to_string(r.numero) + ": ";
  if (r.struttura < 0) {
    p.testo += "un blocco che non è un nodo di " + parole.tutte + ".";
    p.disaccordo = "atteso nessun rilascio";
    return p;
  }
  nodo_di_testa(p, strutture[static_cast<std::size_t>(r.struttura)],
                static_cast<std::size_t>(r.nodo), r.prima < 0 ? nullptr : &strutture[static_cast<std::size_t>(r.prima)],
                parole, r.giusto);
  return p;
}

// The steps of `quanti` told from what a step view kept of a phase: step k made by `passo(k,
// tenuto)`, which adds it when kept (`tenuto`) and counts it otherwise. With the summary known,
// those before the window are passed in one go, and none after it is told. Whether all were.
template <typename Fai>
bool dal_registro(Esito& esito, std::size_t quanti, Fai passo) {
  std::size_t k = 0;
  if (esito.prima()) {
    k = std::min(quanti, esito.da - esito.numero);
    esito.numero += k;
  }
  for (; k < quanti; ++k) {
    if (esito.compiuta()) return false;
    passo(k, esito.tiene());
  }
  return true;
}

// The steps of a release the `visti` tell (rilasci_visti), and the disagreement when fewer blocks
// were released than the structures held.
inline void passi_del_rilascio(Esito& esito, const std::vector<Rilasciata>& strutture,
                               const std::vector<Rilascio>& visti, const ParoleDelRilascio& parole) {
  long long attesi = 0;
  for (const Rilasciata& r : strutture) attesi += static_cast<long long>(r.valori.size());
  const bool tutti = dal_registro(esito, visti.size(), [&](std::size_t k, bool tenuto) {
    const Rilascio& r = visti[k];
    if (tenuto || (r.struttura >= 0 && r.nodo < 0)) {
      esito.aggiungi(passo_di_rilascio(strutture, r, parole, attesi));
      return;
    }
    // Counted only, with the check of the block's order.
    esito.salta(fase_rilascio, parole.distruttore, 0,
                r.struttura < 0 ? "atteso nessun rilascio"
                : r.giusto      ? ""
                                : non_di_testa(strutture[static_cast<std::size_t>(r.struttura)]));
  });
  const long long visti_in_tutto = visti.empty() ? 0 : visti.back().numero;
  if (tutti && visti_in_tutto < attesi)
    esito.disaccordi.push_back(std::string(fase_rilascio) + ": attesi " + std::to_string(attesi) +
                               " rilasci, visti " + std::to_string(visti_in_tutto));
}

// One step for each block the destructors released in the last stretch observed, as
// rilasci_visti tells them.
inline void passi_rilascio_dalla_testa(Esito& esito, const std::vector<Rilasciata>& strutture,
                                       const ParoleDelRilascio& parole) {
  passi_del_rilascio(esito, strutture, rilasci_visti(strutture, osservatore::eventi()), parole);
}

// A stream buffer that drops what it is given, allocating nothing: standard output while an
// observed service writes, so the stream's growth is not counted as the operation's.
class Scarto : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Standard output on a Scarto while it lives.
class UscitaScartata {
 public:
  UscitaScartata() : prima_(std::cout.rdbuf(&scarto_)) {}
  ~UscitaScartata() { std::cout.rdbuf(prima_); }
  UscitaScartata(const UscitaScartata&) = delete;
  UscitaScartata& operator=(const UscitaScartata&) = delete;

 private:
  Scarto scarto_;
  std::streambuf* prima_;
};

// A walk down a tree as the calls seen tell it: the nodes whose key was read (legginodo), each once
// in the order first read, each with the side taken from it towards the next (the child
// figliosinistro or figliodestro gave), and the node a walk added (insbinradice,
// insfigliosinistro, insfigliodestro).
struct Cammino {
  std::vector<const void*> nodi;
  std::vector<long long> chiavi;
  std::string lati;              // lati[i]: 's' or 'd' from nodi[i] to nodi[i + 1]; '?' unknown
  const void* nuovo = nullptr;   // the node added, if any
  char lato_nuovo = 0;           // 'r' the root, 's' or 'd' the child of the last node read
  long long allocazioni = 0;
  long long rilasci = 0;
};

// Whether a node is among the distinct `nodi` a walk has read so far: looked for in place while the
// walk is short (each insertion of 10^5 values), in a set once it is long (a chain of 10^5).
class GiaLetti {
 public:
  explicit GiaLetti(const std::vector<const void*>& nodi) : nodi_(nodi) {}
  bool contiene(const void* n) {
    if (nodi_.size() <= in_place_) return std::find(nodi_.begin(), nodi_.end(), n) != nodi_.end();
    insieme_.insert(nodi_.begin() + static_cast<long>(insieme_.size()), nodi_.end());
    return insieme_.count(n) > 0;
  }

 private:
  static constexpr std::size_t in_place_ = 32;
  const std::vector<const void*>& nodi_;
  std::set<const void*> insieme_;  // the first of nodi_, all of them once the walk is long
};

// A node read again counts once, where it was first read: a walk written recursively reads a node
// again on its way back, and one may read a key several times at each node. Read once for each
// insertion of 10^5: the side is found from the latest move back (the one a walk has just made).
inline Cammino cammino(const std::vector<osservatore::Evento>& eventi) {
  Cammino c;
  std::vector<std::pair<const void*, std::pair<const void*, char>>> mosse;  // node, child, side
  GiaLetti gia(c.nodi);
  for (const osservatore::Evento& e : eventi) {
    const auto op = [&](const char* nome) { return chiamata_di(e, nome); };
    if (op("legginodo")) {
      if (gia.contiene(e.nodo)) continue;
      if (!c.nodi.empty()) {
        char lato = '?';
        for (auto m = mosse.rbegin(); m != mosse.rend(); ++m) {
          if (m->first == c.nodi.back() && m->second.first == e.nodo) {
            lato = m->second.second;
            break;
          }
        }
        c.lati += lato;
      }
      c.nodi.push_back(e.nodo);
      c.chiavi.push_back(e.valore);
    } else if (op("figliosinistro") || op("figliodestro")) {
      mosse.push_back({e.nodo, {e.risultato, op("figliosinistro") ? 's' : 'd'}});
    } else if (op("insbinradice")) {
      c.nuovo = e.risultato;
      c.lato_nuovo = 'r';
    } else if (op("insfigliosinistro") || op("insfigliodestro")) {
      c.nuovo = e.risultato;
      c.lato_nuovo = op("insfigliosinistro") ? 's' : 'd';
    } else if (op("new")) {
      ++c.allocazioni;
    } else if (op("delete")) {
      ++c.rilasci;
    }
  }
  return c;
}

// "35 < 50, a sinistra" for each node of the walk but the last.
inline std::string discesa(long long valore, const Cammino& c) {
  std::string t;
  for (std::size_t i = 0; i + 1 < c.nodi.size(); ++i) {
    if (!t.empty()) t += "; ";
    if (c.lati[i] != 's' && c.lati[i] != 'd') {
      t += std::to_string(c.chiavi[i]) + " (lato non visto)";
      continue;
    }
    const bool sinistra = c.lati[i] == 's';
    t += std::to_string(c.chiavi[i]) + " (" + std::to_string(valore) + (sinistra ? " < " : " > ") +
         std::to_string(c.chiavi[i]) + (sinistra ? ", a sinistra)" : ", a destra)");
  }
  return t;
}

// A step view: the answer for an input, `finito` as the view takes it, keeping the steps of a
// window.
using Vista = Esito (*)(const std::string&, bool, const Finestra&);

// The answer of `vista` for `testo` with the steps of `finestra`; with its `da` negative, the last
// `quanti`. With `noto`, the summary of the whole answer for the same input, one replay up to the
// window's end makes it: the step view stops at the first phase past the window, and the summary is
// the one known. Without it, a first replay keeps the first steps and counts them all, and only
// when there are more than fit in the window and the last ones are asked for, a second keeps
// those, with the summary of the first.
inline Esito finestra_di(Vista vista, const std::string& testo, bool finito, Finestra finestra,
                         const Sommario* noto = nullptr) {
  if (finestra.da < 0) {
    if (noto == nullptr) {
      finestra.da = 0;
      const Esito esito = vista(testo, finito, finestra);
      if (esito.numero <= finestra.quanti) return esito;
      const Sommario intero = esito.sommario();
      finestra.da = -1;
      return finestra_di(vista, testo, finito, finestra, &intero);
    }
    finestra.da = static_cast<long long>(
        noto->numero > finestra.quanti ? noto->numero - finestra.quanti : 0);
  }
  if (noto == nullptr) return vista(testo, finito, finestra);
  finestra.noto = noto;
  Esito esito = vista(testo, finito, finestra);
  esito.con_sommario(*noto);
  return esito;
}

// What each drawing module's exported passi answers: the steps `vista` gives for the `lunghezza`
// bytes of `testo` (`finito` as the view takes it), `quanti` of them kept from number `da` (the
// last `quanti` when `da` is negative; a negative `quanti` as 0), as JSON text valid until the next
// call. The summary of the last input answered is kept: a window of the same input, the page's
// next request, is then one replay that ends with the window.
inline const char* risposta(Vista vista, const char* testo, int lunghezza, int finito, int da,
                            int quanti) {
  static std::string json_passi;
  static std::string ultimo_testo;
  static int ultimo_finito = -1;
  static Sommario sommario;
  const std::string t(testo, static_cast<std::size_t>(lunghezza));
  const bool noto = t == ultimo_testo && finito == ultimo_finito;
  const Esito esito =
      finestra_di(vista, t, finito != 0,
                  {da, static_cast<std::size_t>(quanti < 0 ? 0 : quanti)}, noto ? &sommario : nullptr);
  if (!noto) {
    ultimo_testo = t;
    ultimo_finito = finito;
    sommario = esito.sommario();
  }
  json_passi = json(esito);
  return json_passi.c_str();
}

}  // namespace passopasso

#endif
