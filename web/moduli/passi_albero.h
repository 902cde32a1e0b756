// What the two tree step views share (main on the 32-bit tree, magazzino on the 16-bit one): the
// program's input read and counted, the tree's values in the drawing's order, the words for a
// walk down it, and the release of the tree at the end of main.
#ifndef WEB_PASSI_ALBERO_H
#define WEB_PASSI_ALBERO_H

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "disegno.h"
#include "passi_comune.h"

namespace passopasso {

// The program's input as `leggi` (leggi_valori, leggi_voci: the program's own reading, as the
// drawing makes it) reads it from `testo`, `finito` when it ends there; its diagnostics are
// dropped, as the panel shows the program's own. Its entries are counted in `esito`.
template <typename Leggi>
auto leggi_e_conta(Esito& esito, Leggi leggi, const std::string& testo, bool finito) {
  std::ostringstream err;
  auto letto = leggi(testo, finito, err);
  esito.elementi = letto.voci.size();
  return letto;
}

// What `valori(n, v)` appends to v for each node n, in preorder (the drawing's order), the tree of
// either width walked through its public operations.
template <typename Albero, typename Valori>
std::vector<long long> preordine(const Albero& albero, Valori valori) {
  std::vector<long long> v;
  for (const typename Albero::nodo n : disegno::forma(albero).nodi) valori(n, v);
  return v;
}

// The tree's nodes in postorder (children before their parent, the left before the right), walked
// through the public operations with a stack: the order its release must follow.
template <typename Albero>
std::vector<typename Albero::nodo> postordine(const Albero& albero) {
  using nodo = typename Albero::nodo;
  std::vector<nodo> ordine;
  if (albero.binalberovuoto()) return ordine;
  std::vector<std::pair<nodo, bool>> pila{{albero.binradice(), false}};
  while (!pila.empty()) {
    const auto [n, figli_fatti] = pila.back();
    pila.pop_back();
    if (figli_fatti) {
      ordine.push_back(n);
      continue;
    }
    pila.push_back({n, true});
    if (!albero.destrovuoto(n)) pila.push_back({albero.figliodestro(n), false});
    if (!albero.sinistrovuoto(n)) pila.push_back({albero.figliosinistro(n), false});
  }
  return ordine;
}

// Empty when the `i`-th block released (from 0) is the node the postorder `attesi` has there; else
// the disagreement. `nodo` names a node by its key.
template <typename Nodo, typename Nome>
std::string fuori_ordine(std::size_t i, const void* blocco, const std::vector<Nodo>& attesi,
                         const std::map<const void*, long long>& chiavi, Nome nodo) {
  if (i < attesi.size() && attesi[i] == blocco) return "";
  return "atteso " +
         (i < attesi.size() ? nodo(chiavi.at(attesi[i])) : std::string("nessun rilascio")) +
         " (i figli prima del padre, il sinistro prima del destro)";
}

// One step of the tree's release: the `numero`-th block released, `chiave` its node's key when it
// is one (null when not), `figli` how many children it had, against the `attesi` nodes in the order
// the destructor must release them; `nodo` names a node by its key ("il nodo 50").
template <typename Nodo, typename Nome>
Passo passo_di_rilascio(long long numero, const long long* chiave, int figli, const void* blocco,
                        const std::vector<Nodo>& attesi, const std::map<const void*, long long>& chiavi,
                        Nome nodo) {
  const std::size_t i = static_cast<std::size_t>(numero - 1);
  Passo p;
  p.fase = fase_rilascio;
  p.operazione = "~alberobin";
  p.valori = {numero};
  p.nome_percorso = "Chiave del nodo rilasciato";
  p.nome_valori = "Numero del rilascio";
  p.rilasci = numero;
  // What the release must have made so far: one node each, none allocated.
  p.attese_allocazioni = 0;
  p.attesi_rilasci = std::min(numero, static_cast<long long>(attesi.size()));
  if (chiave == nullptr) {
    p.testo = "Rilascio n. " + std::to_string(numero) + ": un blocco che non è un nodo "
              "dell'albero.";
  } else {
    p.percorso = {*chiave};
    p.testo = "Rilascio n. " + std::to_string(numero) + ": " + nodo(*chiave) +
              (figli == 0 ? ", una foglia." : ", i cui figli sono già rilasciati.");
  }
  p.disaccordo = fuori_ordine(i, blocco, attesi, chiavi, nodo);
  return p;
}

// The release of the tree when the program ends, after its pause: the destructor, inside the
// class's own file, releases the nodes with cancsottobinalbero, which the replaced operator delete
// sees one by one; each release is a step, checked against the postorder the class must follow.
// `nodo` names a node by its key.
template <typename Albero, typename Nome>
void passi_rilascio(Esito& esito, std::optional<Albero>& albero, Nome nodo) {
  // Before the nodes are gone: each one's key and children, and the order the release must take.
  const auto attesi = postordine(*albero);
  std::map<const void*, long long> chiave;
  std::map<const void*, int> figli;
  for (const auto n : attesi) {
    chiave[n] = albero->legginodo(n);
    figli[n] = (albero->sinistrovuoto(n) ? 0 : 1) + (albero->destrovuoto(n) ? 0 : 1);
  }
  osserva(esito, fase_rilascio, [&] { albero.reset(); });
  std::vector<long long> ordine;
  long long numero = 0;
  for (const osservatore::Evento& e : osservatore::eventi()) {
    if (!chiamata_di(e, "delete")) continue;
    const auto trovata = chiave.find(e.nodo);
    const bool del_albero = trovata != chiave.end();
    if (del_albero) ordine.push_back(trovata->second);
    const std::size_t i = static_cast<std::size_t>(numero++);
    if (!esito.tiene()) {
      // Counted only, with the check of the order.
      esito.salta(fase_rilascio, "~alberobin", 0, fuori_ordine(i, e.nodo, attesi, chiave, nodo));
      continue;
    }
    esito.aggiungi(passo_di_rilascio(numero, del_albero ? &trovata->second : nullptr,
                                     del_albero ? figli[e.nodo] : 0, e.nodo, attesi, chiave, nodo));
  }
  if (numero < static_cast<long long>(attesi.size()))
    esito.disaccordi.push_back(std::string(fase_rilascio) + ": attesi " +
                               std::to_string(attesi.size()) + " rilasci, visti " +
                               std::to_string(numero));
  if (numero == 0) {
    Passo p;
    p.fase = fase_rilascio;
    p.operazione = "~alberobin";
    p.testo = "Alla fine di main il distruttore ~alberobin trova l'albero vuoto: nessun nodo da "
              "rilasciare.";
    p.attese_allocazioni = 0;
    p.attesi_rilasci = 0;
    esito.aggiungi(std::move(p));
  } else if (Passo* ultimo = esito.ultimo()) {
    ultimo->testo += " L'albero non ha più nodi: il distruttore ~alberobin li ha rilasciati tutti "
                     "con cancsottobinalbero.";
  }
  esito.stato_dopo(ordine);
}

// "50: 35 < 50 e il figlio sinistro manca".
inline std::string chiave_e_lato(long long valore, long long chiave, bool sinistra) {
  return std::to_string(chiave) + ": " + std::to_string(valore) + (sinistra ? " < " : " > ") +
         std::to_string(chiave) + " e il figlio " + (sinistra ? "sinistro" : "destro") + " manca";
}

// The walk's descent (discesa) followed by "; poi ", or nothing when it read a single node.
inline std::string letti(long long valore, const Cammino& c) {
  const std::string d = discesa(valore, c);
  return d.empty() ? "" : d + "; poi ";
}

// A step about a walk: its phase, its operation and the keys it read.
inline Passo passo_del_cammino(const std::string& fase, const std::string& operazione,
                               const Cammino& c) {
  Passo p;
  p.fase = fase;
  p.operazione = operazione;
  p.percorso = c.chiavi;
  return p;
}

}  // namespace passopasso

#endif
