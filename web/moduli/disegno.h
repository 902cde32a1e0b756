// What the drawing modules share: the answer they give the page, a small JSON text built by hand
// (numbers, lists of numbers, and the reader's diagnostics as hexadecimal bytes, so that any byte
// of a refused token reaches the page as it is), and the walk of a tree through its public
// operations: the whole tree's shape for the overview, and the part of it the page draws.
#ifndef WEB_DISEGNO_H
#define WEB_DISEGNO_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace disegno {

// Builds one JSON object; the members are written in the order they are added.
class Risposta {
 public:
  Risposta() { testo_ = "{"; }

  Risposta& numero(const char* nome, long long valore) {
    chiave(nome);
    testo_ += std::to_string(valore);
    return *this;
  }
  Risposta& vero(const char* nome, bool valore) {
    chiave(nome);
    testo_ += valore ? "true" : "false";
    return *this;
  }
  Risposta& numeri(const char* nome, const std::vector<long long>& valori) {
    chiave(nome);
    lista(valori);
    return *this;
  }
  // A row of boxes: {"v":[the first values],"n":how many there are in all}.
  Risposta& fila(const char* nome, const std::vector<long long>& valori, long long totale) {
    chiave(nome);
    testo_ += "{\"v\":";
    lista(valori);
    testo_ += ",\"n\":" + std::to_string(totale) + "}";
    return *this;
  }
  // Raw JSON written as it is: an object or a list made by the caller.
  Risposta& grezzo(const char* nome, const std::string& json) {
    chiave(nome);
    testo_ += json;
    return *this;
  }
  // Each line of the reader's diagnostics, as the bytes written, in hexadecimal.
  Risposta& diagnostiche(const char* nome, const std::string& righe) {
    chiave(nome);
    testo_ += '[';
    static const char cifre[] = "0123456789abcdef";
    bool prima = true;
    std::size_t inizio = 0;
    while (inizio < righe.size()) {
      std::size_t fine = righe.find('\n', inizio);
      if (fine == std::string::npos) fine = righe.size();
      if (!prima) testo_ += ',';
      prima = false;
      testo_ += '"';
      for (std::size_t i = inizio; i < fine; ++i) {
        const unsigned char c = static_cast<unsigned char>(righe[i]);
        testo_ += cifre[c >> 4];
        testo_ += cifre[c & 15];
      }
      testo_ += '"';
      inizio = fine + 1;
    }
    testo_ += ']';
    return *this;
  }

  // The finished text; valid until the next answer is built.
  const char* fine() {
    testo_ += '}';
    return testo_.c_str();
  }

 private:
  void lista(const std::vector<long long>& valori) {
    testo_ += '[';
    for (std::size_t i = 0; i < valori.size(); ++i) {
      if (i > 0) testo_ += ',';
      testo_ += std::to_string(valori[i]);
    }
    testo_ += ']';
  }
  void chiave(const char* nome) {
    if (testo_.size() > 1) testo_ += ',';
    testo_ += '"';
    testo_ += nome;
    testo_ += "\":";
  }

  std::string testo_;
};

// The whole tree's shape, walked once in preorder through the public operations (an explicit
// stack, so any height is fine): each node, its parent's position (-1 for the root), its side,
// its depth in edges (the root's is 0, as the program counts), the nodes of its subtree itself
// included, and over the whole tree the nodes on each level and the sum of the depths.
template <typename Albero>
struct Forma {
  std::vector<typename Albero::nodo> nodi;
  std::vector<long long> padre;
  std::vector<long long> profondita;
  std::vector<bool> sinistro;
  std::vector<long long> sotto;
  std::vector<long long> livelli;
  long long somma_profondita = 0;

  std::size_t size() const { return nodi.size(); }
  // The position of the left or right child of `i`, -1 for none: in preorder the left child comes
  // right after its parent, the right one after the whole left subtree.
  long long figlio(long long i, bool sinistra) const {
    const auto dopo = static_cast<std::size_t>(i) + 1;
    if (dopo >= nodi.size() || padre[dopo] != i) return -1;
    if (sinistro[dopo]) {
      if (sinistra) return static_cast<long long>(dopo);
      const auto destro = dopo + static_cast<std::size_t>(sotto[dopo]);
      return destro < nodi.size() && padre[destro] == i ? static_cast<long long>(destro) : -1;
    }
    return sinistra ? -1 : static_cast<long long>(dopo);
  }
};

template <typename Albero>
Forma<Albero> forma(const Albero& albero) {
  Forma<Albero> f;
  if (albero.binalberovuoto()) return f;
  struct Passo {
    typename Albero::nodo n;
    long long padre;
    bool sinistro;
  };
  std::vector<Passo> pila{{albero.binradice(), -1, false}};
  while (!pila.empty()) {
    const Passo p = pila.back();
    pila.pop_back();
    const long long indice = static_cast<long long>(f.nodi.size());
    const long long d = p.padre < 0 ? 0 : f.profondita[static_cast<std::size_t>(p.padre)] + 1;
    f.nodi.push_back(p.n);
    f.padre.push_back(p.padre);
    f.profondita.push_back(d);
    f.sinistro.push_back(p.sinistro);
    f.sotto.push_back(1);
    if (static_cast<std::size_t>(d) == f.livelli.size()) f.livelli.push_back(0);
    ++f.livelli[static_cast<std::size_t>(d)];
    f.somma_profondita += d;
    if (!albero.destrovuoto(p.n)) pila.push_back({albero.figliodestro(p.n), indice, false});
    if (!albero.sinistrovuoto(p.n)) pila.push_back({albero.figliosinistro(p.n), indice, true});
  }
  for (std::size_t i = f.nodi.size(); i-- > 1;)
    f.sotto[static_cast<std::size_t>(f.padre[i])] += f.sotto[i];
  return f;
}

// The position in preorder of `n` (-1 for none): the way down to it from the root, found by
// climbing through the parents, followed in the positions.
template <typename Albero>
long long indice(const Albero& albero, const Forma<Albero>& f, typename Albero::nodo n) {
  if (n == nullptr || f.size() == 0) return -1;
  std::vector<typename Albero::nodo> salita;
  for (; n != nullptr; n = albero.binpadre(n)) salita.push_back(n);
  long long i = 0;
  for (std::size_t k = salita.size() - 1; k-- > 0;) {
    const bool sinistra = albero.figliosinistro(salita[k + 1]) == salita[k];
    i = f.figlio(i, sinistra);
  }
  return i;
}

// Nodes of a tree larger than the page is given that are drawn: the levels near the root, as many
// as fill this many nodes (a balanced tree's first 7 levels), so the drawing stays one the page
// can show; the path to the searched node, its first and last stretches when longer than twice
// this, each path node's other child and the searched node's subtree down to a few levels.
constexpr long long vicino_radice = 127;
constexpr long long tratto_percorso = 60;
constexpr long long sotto_cercato = 3;

// Which nodes are described: all when there are at most `limite`, else the part above around the
// root and around position `ultimo` (the end of the search's walk, -1 for none).
template <typename Albero>
std::vector<bool> scelti(const Forma<Albero>& f, long long ultimo, long long limite) {
  const std::size_t n = f.size();
  std::vector<bool> scelto(n, n <= static_cast<std::size_t>(limite < 0 ? 0 : limite));
  if (n == 0 || scelto[0]) return scelto;
  if (ultimo >= 0) {
    std::vector<long long> percorso;
    for (long long i = ultimo; i >= 0; i = f.padre[static_cast<std::size_t>(i)])
      percorso.push_back(i);
    const auto lungo = static_cast<long long>(percorso.size());
    for (long long k = 0; k < lungo; ++k) {
      const long long d = lungo - 1 - k;  // its depth
      if (d >= tratto_percorso && k >= tratto_percorso) continue;
      const long long i = percorso[static_cast<std::size_t>(k)];
      scelto[static_cast<std::size_t>(i)] = true;
      for (const bool lato : {true, false}) {
        const long long c = f.figlio(i, lato);
        if (c >= 0) scelto[static_cast<std::size_t>(c)] = true;
      }
    }
    const long long fondo = f.profondita[static_cast<std::size_t>(ultimo)] + sotto_cercato;
    const auto fine = static_cast<std::size_t>(ultimo + f.sotto[static_cast<std::size_t>(ultimo)]);
    for (auto i = static_cast<std::size_t>(ultimo); i < fine; ++i)
      if (f.profondita[i] <= fondo) scelto[i] = true;
  }
  long long livello = 0;
  for (long long contati = 0; livello < static_cast<long long>(f.livelli.size()); ++livello) {
    contati += f.livelli[static_cast<std::size_t>(livello)];
    if (contati > vicino_radice) break;
  }
  if (livello == 0) livello = 1;  // the root at least
  for (std::size_t i = 0; i < n; ++i)
    if (f.profondita[i] < livello) scelto[i] = true;
  return scelto;
}

// The number of the insertion that added each node of `f` (in preorder): the first of `chiavi`, the
// keys in the order they were inserted, that holds its key.
template <typename Albero>
std::vector<long long> inserzioni(const Albero& albero, const Forma<Albero>& f,
                                  const std::vector<long long>& chiavi) {
  std::unordered_map<long long, long long> prima;
  for (std::size_t i = 0; i < chiavi.size(); ++i)
    prima.emplace(chiavi[i], static_cast<long long>(i));
  std::vector<long long> numeri(f.size(), -1);
  for (std::size_t i = 0; i < f.size(); ++i) {
    const auto k = prima.find(static_cast<long long>(albero.legginodo(f.nodi[i])));
    if (k != prima.end()) numeri[i] = k->second;
  }
  return numeri;
}

// The nodes described, in preorder, as a JSON list: {"c":key,"q":quantity,"p":the position in
// this list of the nearest ancestor described,"s":1 for a left child,"i":the number of the
// insertion that added it (`inserito`),"r":its place in the release, in postorder}, with "g": the
// nodes left out between them when that ancestor is not the parent, and "xs"/"xd": the nodes of a
// left or right subtree not described at all. `nuovo` gets each node's position in the list (-1 if
// out). In postorder a node comes after the nodes before it in preorder that are not its
// ancestors, and after its own subtree.
template <typename Albero, typename Quantita>
std::string json_scelti(const Albero& albero, const Forma<Albero>& f, const std::vector<bool>& scelto,
                        Quantita quantita, bool con_quantita, const std::vector<long long>& inserito,
                        std::vector<long long>& nuovo) {
  const std::size_t n = f.size();
  std::vector<bool> contiene(scelto);  // something in the subtree is described
  for (std::size_t i = n; i-- > 1;)
    if (contiene[i]) contiene[static_cast<std::size_t>(f.padre[i])] = true;
  nuovo.assign(n, -1);
  std::string testo = "[";
  long long quanti = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!scelto[i]) continue;
    nuovo[i] = quanti++;
    long long avo = f.padre[i];
    long long salto = 0;
    while (avo >= 0 && !scelto[static_cast<std::size_t>(avo)]) {
      avo = f.padre[static_cast<std::size_t>(avo)];
      ++salto;
    }
    if (testo.size() > 1) testo += ',';
    testo += "{\"c\":" + std::to_string(albero.legginodo(f.nodi[i]));
    if (con_quantita) testo += ",\"q\":" + std::to_string(quantita(f.nodi[i]));
    testo += ",\"p\":" + std::to_string(avo < 0 ? -1 : nuovo[static_cast<std::size_t>(avo)]);
    testo += f.sinistro[i] ? ",\"s\":1" : ",\"s\":0";
    testo += ",\"i\":" + std::to_string(inserito[i]) + ",\"r\":" +
             std::to_string(static_cast<long long>(i) - f.profondita[i] + f.sotto[i] - 1);
    if (salto > 0) testo += ",\"g\":" + std::to_string(salto);
    for (const bool lato : {true, false}) {
      const long long c = f.figlio(static_cast<long long>(i), lato);
      if (c >= 0 && !contiene[static_cast<std::size_t>(c)])
        testo += (lato ? ",\"xs\":" : ",\"xd\":") + std::to_string(f.sotto[static_cast<std::size_t>(c)]);
    }
    testo += '}';
  }
  return testo + "]";
}

// The positions in the list described of the nodes from the root down to position `fine` (-1 for
// none), those described only.
template <typename Albero>
std::vector<long long> percorso_scelto(const Forma<Albero>& f, long long fine,
                                       const std::vector<long long>& nuovo) {
  std::vector<long long> indici;
  for (long long i = fine; i >= 0; i = f.padre[static_cast<std::size_t>(i)])
    if (nuovo[static_cast<std::size_t>(i)] >= 0) indici.push_back(nuovo[static_cast<std::size_t>(i)]);
  return std::vector<long long>(indici.rbegin(), indici.rend());
}

// What the overview of the whole tree's shape needs: how many nodes, the nodes on each level and
// the sum of their depths.
template <typename Albero>
void panoramica(Risposta& r, const Forma<Albero>& f) {
  r.numero("quanti", static_cast<long long>(f.size()))
      .numeri("livelli", f.livelli)
      .numero("somma_profondita", f.somma_profondita);
}

}  // namespace disegno

#endif
