// What the class views of main and magazzino share: the tree of VERIFICA_CLASSE (through
// verifica/prove/albero.h's wrappers) made, each insertion's descent as the model's services make
// it (def_servizio.cpp of main and magazzino alike), a search's descent, and the destructor at
// main's end, one step per node released, in the order the exercise fixes. Every loop that asks
// the tree where to go is bounded by the nodes the input put in. Included after the class header.
#ifndef VERIFICA_ALBERO_VISTA_H
#define VERIFICA_ALBERO_VISTA_H

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "albero.h"
#include "vista.h"

namespace vista {
namespace albero {

namespace op = verifica::op;
using Albero = verifica::albero::Albero;

const std::string fissato_rilascio = "i figli prima del padre, il sinistro prima del destro";

inline std::string il_nodo(long long k) { return "il nodo " + std::to_string(k); }

inline ChiaveAlbero chiave(long long k) { return static_cast<ChiaveAlbero>(k); }

inline bool crea(std::optional<Albero>& t, const std::string& fase) {
  const Conti c = misura("alberobin()", "", false, [&] { t.emplace(); });
  scrivi(passo(fase, "alberobin()", "", "alberobin() crea l'albero, vuoto" + memoria(c) + "."), c);
  return t.has_value();
}

// The keys the tree holds so far, by the input alone: how many nodes a descent may meet, and
// whether an insertion adds one.
struct Chiavi {
  std::set<long long> chiavi;
  std::size_t limite() const { return chiavi.size() + 1; }
};

struct Discesa {
  std::vector<long long> letti;  // the keys read, one per node met
  bool aggiunto = false;          // a node hung for the key
  bool trovato = false;
  bool interrotta = false;        // stopped after as many nodes as the tree can hold
  NodoAlbero ultimo = nullptr;    // the node last read
  bool sinistra = false;          // the side the key would go to from it
};

// A descent from the root by the keys read, until the key or a side with nothing to go to: with
// `con_vuoti` as main's versovalore and inseriscivalore, and magazzino's inserisci (sinistrovuoto
// and destrovuoto before each child), else as magazzino's cercanodo (the child itself, null when
// none). Where it stops: the node last read and the side it would go to.
inline Discesa cerca(Albero& t, long long v, std::size_t limite, bool con_vuoti) {
  Discesa d;
  if (op::binalberovuoto(*t)) return d;
  NodoAlbero n = op::binradice(*t);
  for (std::size_t k = 0; k < limite && n != nullptr; ++k) {
    const long long qui = op::legginodo(*t, n);
    d.letti.push_back(qui);
    d.ultimo = n;
    if (qui == v) {
      d.trovato = true;
      return d;
    }
    d.sinistra = v < qui;
    if (con_vuoti && (d.sinistra ? op::sinistrovuoto(*t, n) : op::destrovuoto(*t, n))) return d;
    n = d.sinistra ? op::figliosinistro(*t, n) : op::figliodestro(*t, n);
  }
  d.interrotta = n != nullptr;
  return d;
}

// The insertion's calls as inseriscivalore and inserisci make them: the root on an empty tree
// (its node allocated here, as the services allocate it), else the descent, and at the empty side
// where it stops the child hung and written.
inline Discesa inserisci(Albero& t, long long v, std::size_t limite) {
  if (op::binalberovuoto(*t)) {
    NodoAlbero nuovo = nullptr;
    {
      // The service's own allocation of the root, counted as the insertion's.
      const verifica::Passo allocazione("new");
      nuovo = verifica::albero::nuovo_nodo();
    }
    nomina(nuovo, v);
    op::insbinradice(*t, nuovo);
    op::scrivinodo(*t, chiave(v), op::binradice(*t));
    Discesa d;
    d.aggiunto = true;
    return d;
  }
  Discesa d = cerca(t, v, limite, true);
  if (d.trovato || d.interrotta || d.ultimo == nullptr) return d;
  if (d.sinistra) {
    op::insfigliosinistro(*t, d.ultimo);
    op::scrivinodo(*t, chiave(v), op::figliosinistro(*t, d.ultimo));
  } else {
    op::insfigliodestro(*t, d.ultimo);
    op::scrivinodo(*t, chiave(v), op::figliodestro(*t, d.ultimo));
  }
  d.aggiunto = true;
  return d;
}

inline std::string elenco(const std::vector<long long>& v) {
  std::string t;
  for (std::size_t i = 0; i < v.size() && i < 20; ++i) t += (i ? ", " : "") + std::to_string(v[i]);
  return v.size() > 20 ? t + "..." : t;
}

inline std::string letti(const Discesa& d) {
  return d.letti.empty() ? "nessun nodo letto" : "legge " + elenco(d.letti);
}

inline std::string interrotta(const Discesa& d, std::size_t limite) {
  return d.interrotta ? " Dopo " + std::to_string(limite) +
                            " nodi, quanti l'albero può averne, il passo si ferma."
                      : "";
}

// One insertion's step, of `operazione` (the service) in `fase`.
inline void passo_inserimento(Albero& t, Chiavi& chiavi, long long v, const std::string& fase,
                              const std::string& operazione) {
  const std::size_t limite = chiavi.limite();
  Discesa d;
  const Conti c = misura(operazione, "", false, [&] { d = inserisci(t, v, limite); });
  if (d.aggiunto) nomina_unico(c, v);
  const bool nuovo = chiavi.chiavi.insert(v).second;
  passopasso::Passo p =
      passo(fase, operazione, "",
            operazione + "(" + std::to_string(v) + ") " + letti(d) +
                (d.aggiunto ? "; aggiunge il nodo " + std::to_string(v)
                            : d.trovato ? "; la chiave c'è già" : "") +
                memoria(c) + "." + interrotta(d, limite));
  p.percorso = std::move(d.letti);
  scrivi(std::move(p), c, nuovo ? fissato_nodo : "");
}

// The destructor at main's end: one step per node released.
inline void rilascia(std::optional<Albero>& t) {
  const Conti c = misura("~alberobin", "", true, [&] { t.reset(); });
  scrivi_rilasci(passo(passopasso::fase_rilascio, "~alberobin", "", ""), c, fissato_rilascio,
                 il_nodo);
}

}  // namespace albero
}  // namespace vista

#endif
