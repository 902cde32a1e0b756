// main's step view: the program's input read as the program reads it, and each of its operations
// run on the real tree with the program's services, observed (osservatore.h): the insertion of each
// value, the listing in preorder once the acquisition ends, the search of the value asked for with its walks as the program makes them (ricerca, then
// profonditaelemento if found, sommapercorso), the height (profondita) and the release of the tree
// when the program ends, which the destructor makes inside the class's own file and the replaced
// operator delete sees node by node (passi_albero.h).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classe_alberobin.h"
#include "leggi_valore.h"
#include "passi.h"
#include "passi_albero.h"
#include "passi_comune.h"
#include "servizio.h"

namespace passopasso {
namespace {

using nodo = alberobin::nodo;
using tipoelem = alberobin::tipoelem;

// Empty when an insertion allocated one node for each node added, and nothing else; else the
// disagreement.
std::string memoria_inserimento(const Cammino& c) {
  const long long attese = c.nuovo != nullptr ? 1 : 0;
  if (c.allocazioni == attese && c.rilasci == 0) return "";
  return "attese " + quanti(attese, "allocazione", "allocazioni") + " e nessun rilascio, viste " +
         quanti(c.allocazioni, "allocazione", "allocazioni") + " e " +
         quanti(c.rilasci, "rilascio", "rilasci");
}

void passo_inserimento(Esito& esito, tipoelem v, const Cammino& c, const Conteggio& fase) {
  Passo p = passo_del_cammino("inserimento", "inseriscivalore", c);
  p.valori = {v};
  nella_fase(p, fase);
  const std::string nome = "inseriscivalore(" + std::to_string(v) + ")";
  if (c.lato_nuovo == 'r') {
    p.testo = nome + ": l'albero è vuoto; insbinradice fa del nodo nuovo la radice e scrivinodo vi "
              "scrive " + std::to_string(v) + ".";
  } else if (c.nodi.empty()) {
    p.testo = nome + ": nessun nodo letto.";
  } else {
    const long long ultimo = c.chiavi.back();
    p.testo = nome + " legge " + letti(v, c);
    if (c.nuovo != nullptr) {
      const bool sinistra = c.lato_nuovo == 's';
      p.testo += chiave_e_lato(v, ultimo, sinistra) + ": " +
                 (sinistra ? "insfigliosinistro(" : "insfigliodestro(") + std::to_string(ultimo) +
                 ") appende la foglia nuova e scrivinodo vi scrive " + std::to_string(v) + ".";
    } else {
      p.testo += std::to_string(ultimo) + ": è il valore stesso, già presente; l'inserimento si "
                 "ferma qui e non aggiunge nulla.";
    }
  }
  p.disaccordo = memoria_inserimento(c);
  esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
}

// The words for a walk that ends at its last node: found there, or off the tree on the value's
// side.
std::string fine_cammino(long long v, const Cammino& c, bool trovato) {
  const long long ultimo = c.chiavi.back();
  if (trovato) return std::to_string(ultimo) + ", il valore cercato";
  return chiave_e_lato(v, ultimo, v < ultimo) + ": il cammino esce dall'albero";
}

void passi_ricerca(Esito& esito, tipoelem v, alberobin& albero) {
  const nodo radice = albero.binradice();
  const bool vuoto = albero.binalberovuoto();
  bool presente = false;
  Conteggio fase;
  {
    const UscitaScartata scarto;  // ricerca writes its line on an empty tree
    fase = osserva(esito, "ricerca", [&] { presente = ricerca(v, radice, albero); });
  }
  const std::string sv = std::to_string(v);
  {
    const Cammino c = cammino(osservatore::eventi());
    Passo p = passo_del_cammino("ricerca", "ricerca", c);
    p.valori = {presente ? 1 : 0};
    p.nome_valori = "Trovato (1 sì, 0 no)";
    nella_fase(p, fase);
    if (vuoto) {
      p.testo = "ricerca(" + sv + "): l'albero è vuoto; scrive «Albero privo di elementi!» e dà "
                "falso.";
    } else {
      const bool trovato = !c.chiavi.empty() && c.chiavi.back() == v;
      p.testo = "ricerca(" + sv + ") legge " + letti(v, c) + fine_cammino(v, c, trovato) +
                (presente ? ": dà vero." : ": dà falso.");
      if (trovato != presente)
        p.disaccordo = std::string("l'ultimo nodo letto ") + (trovato ? "è" : "non è") +
                       " il valore, ma ricerca dà " + (presente ? "vero" : "falso");
    }
    esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
  }

  if (presente) {
    std::int32_t profondita_vera = 0;
    fase = osserva(esito, "ricerca", [&] { profondita_vera = profonditaelemento(v, radice, albero); });
    {
      const Cammino c = cammino(osservatore::eventi());
      Passo p = passo_del_cammino("ricerca", "profonditaelemento", c);
      p.valori = {profondita_vera};
      p.nome_valori = "Profondità";
      nella_fase(p, fase);
      const long long archi = static_cast<long long>(c.nodi.size()) - 1;
      p.testo = "profonditaelemento(" + sv + ") rifà la discesa: " + letti(v, c) +
                fine_cammino(v, c, true) +
                (archi == 0 ? ", la radice stessa"
                            : ", a " + quanti(archi, "arco", "archi") + " dalla radice") +
                ": dà " + std::to_string(profondita_vera) + ".";
      if (archi != profondita_vera)
        p.disaccordo = "i nodi letti danno la profondità " + std::to_string(archi) +
                       ", profonditaelemento dà " + std::to_string(profondita_vera);
      esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
    }
  }

  std::int64_t somma_vera = 0;
  fase = osserva(esito, "ricerca", [&] { somma_vera = sommapercorso(v, radice, albero); });
  {
    const Cammino c = cammino(osservatore::eventi());
    Passo p = passo_del_cammino("ricerca", "sommapercorso", c);
    nella_fase(p, fase);
    long long somma = 0;
    std::string parziali;
    for (const long long k : c.chiavi) {
      somma += k;
      p.valori.push_back(somma);
      parziali += (parziali.empty() ? "" : ", ") + std::to_string(k) + " → " + std::to_string(somma);
    }
    const bool trovato = !c.chiavi.empty() && c.chiavi.back() == v;
    const long long attesa = trovato ? somma : -1;
    if (!trovato) p.valori.push_back(-1);
    p.nome_valori = trovato ? "Somme parziali" : "Somme parziali, poi il risultato -1";
    if (vuoto) {
      p.testo = "sommapercorso(" + sv + "): l'albero è vuoto; dà -1.";
    } else {
      p.testo = "sommapercorso(" + sv + ") somma le chiavi lette (" + parziali + "); " +
                (trovato ? "arriva al valore: dà " + std::to_string(somma_vera) + "."
                         : fine_cammino(v, c, false) + ": dà " + std::to_string(somma_vera) + ".");
    }
    if (attesa != somma_vera)
      p.disaccordo = "le chiavi lette danno " + std::to_string(attesa) + ", sommapercorso dà " +
                     std::to_string(somma_vera);
    esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
  }
}

// The memory a walk takes and gives back apart from the tree's nodes (its own stack), from the
// allocations and releases seen: those of a block that is none of the tree's `nodi`.
struct Memoria {
  long long nodi_allocati = 0, nodi_rilasciati = 0;
  long long proprie = 0, proprie_rilasciate = 0;
};

Memoria memoria(std::vector<nodo> nodi) {
  Memoria m;
  std::sort(nodi.begin(), nodi.end(), std::less<nodo>());
  for (const osservatore::Evento& e : osservatore::eventi()) {
    const std::string op = e.operazione;
    if (op != "new" && op != "delete") continue;
    const bool del_albero = std::binary_search(nodi.begin(), nodi.end(),
                                               static_cast<nodo>(const_cast<void*>(e.nodo)),
                                               std::less<nodo>());
    long long& conto = op == "new" ? (del_albero ? m.nodi_allocati : m.proprie)
                                   : (del_albero ? m.nodi_rilasciati : m.proprie_rilasciate);
    ++conto;
  }
  return m;
}

// "50, 30, 20", the first elencati_al_piu of them.
std::string elenca(const std::vector<long long>& chiavi) {
  return elencati(chiavi, [](long long k) { return std::to_string(k); });
}

// A walk's own memory on its step: the tree's nodes it allocates or releases (none) and its stack's
// blocks, all given back, said after its sentence; `chi` names the walk ("la visita").
void memoria_del_passo(Passo& p, const Memoria& m, const std::string& chi) {
  p.allocazioni = m.nodi_allocati;
  p.rilasci = m.nodi_rilasciati;
  p.allocazioni_proprie = m.proprie;
  p.rilasci_propri = m.proprie_rilasciate;
  p.testo += m.proprie == 0 ? " Non alloca memoria propria."
                            : " La pila dei destri è memoria propria " + chi +
                                  ", non nodi dell'albero: " +
                                  quanti(m.proprie, "allocazione", "allocazioni") + " e " +
                                  quanti(m.proprie_rilasciate, "rilascio", "rilasci") + ".";
  if (m.nodi_allocati != 0 || m.nodi_rilasciati != 0)
    p.disaccordo = p.operazione + " non tocca i nodi, ma ne alloca " +
                   std::to_string(m.nodi_allocati) + " e ne rilascia " +
                   std::to_string(m.nodi_rilasciati);
  else if (m.proprie != m.proprie_rilasciate)
    p.disaccordo = "la pila " + chi + " prende " + quanti(m.proprie, "allocazione", "allocazioni") +
                   " e ne rende " + std::to_string(m.proprie_rilasciate);
}

// The visit profondita makes, told from the calls it makes, with its own memory apart from the
// nodes.
Passo passo_visita(const alberobin& albero, std::int32_t altezza_vera, const Memoria& m,
                   long long& letti) {
  // Each node the loop stands on is asked for its left child first: the order of those calls is
  // the order of the visit.
  std::set<const void*> visitati;
  Passo visita;
  for (const osservatore::Evento& e : osservatore::eventi())
    if (chiamata_di(e, "sinistrovuoto") && e.nodo != nullptr &&
        visitati.insert(e.nodo).second) {
      visita.percorso.push_back(albero.legginodo(static_cast<nodo>(const_cast<void*>(e.nodo))));
    }
  visita.fase = "altezza";
  visita.operazione = "profondita";
  visita.valori = {altezza_vera};
  visita.nome_valori = "Altezza";
  if (albero.binalberovuoto()) {
    visita.testo = "profondita: l'albero è vuoto; dà 0.";
  } else {
    visita.testo = "profondita visita i nodi in preordine, ogni nodo prima del suo sottoalbero "
                   "sinistro e poi del destro (tiene da parte i destri ancora da visitare, ciascuno "
                   "col suo livello), e dà il livello più profondo raggiunto: " +
                   std::to_string(altezza_vera) + ".";
  }
  memoria_del_passo(visita, m, "della visita");
  const std::size_t nodi = postordine(albero).size();
  letti = static_cast<long long>(visitati.size());
  if (visitati.size() != nodi)
    visita.disaccordo += (visita.disaccordo.empty() ? "" : "; ") + std::string("la visita legge ") +
                         std::to_string(visitati.size()) + " nodi su " + std::to_string(nodi);
  return visita;
}

// The listing the program makes after the acquisition: preordine writes each key as it reads it
// (legginodo), so the keys read, in order, are the listing; checked against the preorder walked
// through the public operations, with the walk's own memory apart from the nodes.
void passi_preordine(Esito& esito, const alberobin& albero) {
  {
    const UscitaScartata scarto;
    osserva(esito, "visita in preordine", [&] { ::preordine(albero.binradice(), albero); });
  }
  Passo p;
  p.fase = "visita in preordine";
  p.operazione = "preordine";
  p.nome_percorso = "Chiavi scritte, nel loro ordine";
  for (const osservatore::Evento& e : osservatore::eventi())
    if (chiamata_di(e, "legginodo")) p.percorso.push_back(e.valore);
  const std::vector<long long> attesa =
      passopasso::preordine(albero, [&](nodo n, std::vector<long long>& v) {
        v.push_back(albero.legginodo(n));
      });
  const long long n = static_cast<long long>(attesa.size());
  p.testo = albero.binalberovuoto()
                ? "preordine: l'albero è vuoto; scrive «Albero privo di elementi!»."
                : "preordine scrive " + quanti(n, "chiave", "chiavi") + ", una per riga, ogni "
                  "nodo prima del suo sottoalbero sinistro e poi del destro (tiene da parte i "
                  "destri ancora da scrivere): " + elenca(p.percorso) + ".";
  memoria_del_passo(p, memoria(postordine(albero)), "della visita");
  if (p.percorso != attesa)
    p.disaccordo += (p.disaccordo.empty() ? "" : "; ") + std::string("atteso il preordine ") +
                    elenca(attesa);
  const long long letti = static_cast<long long>(p.percorso.size());
  esito.aggiungi(std::move(p), letti);
}

// What profondita computes, by the recursive definition, on the tree as it is.
Passo passo_definizione(const alberobin& albero, std::int32_t altezza_vera, const Passo& visita) {
  Passo definizione = derivato("altezza", "profondita");
  definizione.nome_percorso = "Chiavi dei nodi, dai figli ai padri";
  definizione.nome_valori = "Altezza di ciascun nodo";
  definizione.allocazioni = visita.allocazioni;
  definizione.rilasci = visita.rilasci;
  definizione.allocazioni_proprie = visita.allocazioni_proprie;
  definizione.rilasci_propri = visita.rilasci_propri;
  std::map<nodo, long long> altezza;
  const std::vector<nodo> ordine = postordine(albero);
  for (const nodo n : ordine) {
    long long h = 0;
    if (!albero.sinistrovuoto(n)) h = std::max(h, 1 + altezza[albero.figliosinistro(n)]);
    if (!albero.destrovuoto(n)) h = std::max(h, 1 + altezza[albero.figliodestro(n)]);
    altezza[n] = h;
    definizione.percorso.push_back(albero.legginodo(n));
    definizione.valori.push_back(h);
  }
  const long long attesa = ordine.empty() ? 0 : altezza[albero.binradice()];
  definizione.testo =
      ordine.empty()
          ? "Per definizione l'altezza di una foglia è 0 e quella di un nodo è 1 più la maggiore "
            "dei suoi figli; l'albero è vuoto, non ha radice, e profondita dà 0."
          : "Per definizione l'altezza di una foglia è 0 e quella di un nodo è 1 più la maggiore "
            "dei suoi figli; calcolata dai figli ai padri, alla radice è " +
                std::to_string(attesa) + ".";
  if (attesa != altezza_vera)
    definizione.disaccordo = "la definizione dà " + std::to_string(attesa) + ", profondita dà " +
                             std::to_string(altezza_vera);
  return definizione;
}

void passi_altezza(Esito& esito, alberobin& albero) {
  std::int32_t altezza_vera = 0;
  osserva(esito, "altezza", [&] { altezza_vera = profondita(albero.binradice(), albero); });
  long long letti = 0;
  const Passo visita = passo_visita(albero, altezza_vera, memoria(postordine(albero)), letti);
  const Passo definizione = passo_definizione(albero, altezza_vera, visita);
  esito.aggiungi(visita, letti);
  esito.aggiungi(definizione);
}

}  // namespace

Esito passi_main(const std::string& testo, bool finito, const Finestra& finestra) {
  Esito esito = esito_vuoto("main", finestra);
  const auto letto = leggi_e_conta(esito, disegno::leggi_valori<tipoelem>, testo, finito);

  std::optional<alberobin> albero;
  albero.emplace();
  // Each phase, each insertion, starts only while its steps may be needed.
  const std::string inserimento = "inserimento";
  const std::string inseriscivalore_ = "inseriscivalore";
  for (const tipoelem v : letto.voci) {
    if (esito.compiuta()) return esito;
    if (esito.prima()) {
      osserva(esito, inserimento, [&] { inseriscivalore(v, albero->binradice(), *albero); }, false);
      esito.passa();
      continue;
    }
    const Conteggio fase = osserva(esito, inserimento,
                                   [&] { inseriscivalore(v, albero->binradice(), *albero); });
    const Cammino c = cammino(osservatore::eventi());
    if (esito.tiene())
      passo_inserimento(esito, v, c, fase);
    else
      esito.salta(inserimento, inseriscivalore_, static_cast<long long>(c.nodi.size()),
                  memoria_inserimento(c));
  }
  if (esito.ultimo() != nullptr)
    esito.stato_dopo(preordine(
        *albero, [&](nodo n, std::vector<long long>& v) { v.push_back(albero->legginodo(n)); }));
  if (esito.compiuta()) return esito;
  // The walks change nothing: one before the window is passed as a whole, not run.
  if (letto.acquisito && !esito.fase_passata("visita in preordine")) passi_preordine(esito, *albero);
  if (letto.cercato) {
    if (esito.compiuta()) return esito;
    if (!esito.fase_passata("ricerca")) passi_ricerca(esito, letto.chiave, *albero);
    if (esito.compiuta()) return esito;
    if (!esito.fase_passata("altezza")) passi_altezza(esito, *albero);
  }
  if (esito.compiuta()) return esito;
  // The program ends after the search, or where its input ends.
  if (letto.cercato || finito)
    passi_rilascio(esito, albero, [](long long k) { return "il nodo " + std::to_string(k); });
  return esito;
}

}  // namespace passopasso

#ifdef __EMSCRIPTEN__
// The steps for the input given so far (`finito`: it has ended there), `quanti` of them from
// number `da` (the last ones when `da` is negative).
extern "C" EMSCRIPTEN_KEEPALIVE const char* passi(const char* testo, int lunghezza, int finito,
                                                  int da, int quanti) {
  return passopasso::risposta(passopasso::passi_main, testo, lunghezza, finito, da, quanti);
}
#endif
