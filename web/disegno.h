// What the drawing modules share: the answer they give the page, a small JSON text built by hand
// (numbers, lists of numbers, and the reader's diagnostics as hexadecimal bytes, so that any byte
// of a refused token reaches the page as it is), and the walk of a tree through its public
// operations.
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

// One node of a tree as the page draws it: its position in preorder, its parent's (-1 for the
// root) and which child of it it is.
struct Nodo {
  long long chiave;
  long long quantita;
  long long padre;
  bool sinistro;
};

// The nodes of `albero` in preorder, reached through its public operations only: the root, then
// each node's left subtree before its right one. An explicit stack, so any height is fine. Only
// the first `massimo` are described (in preorder each node's parent comes before it, so they are
// a tree too); `posizioni` gets every node. `quantita` reads a node's quantity (the warehouse's
// service) or gives 0.
template <typename Albero, typename Quantita>
std::vector<Nodo> preordine(const Albero& albero, Quantita quantita, std::size_t massimo,
                            std::vector<typename Albero::nodo>& posizioni) {
  std::vector<Nodo> nodi;
  if (albero.binalberovuoto()) return nodi;
  struct Passo {
    typename Albero::nodo n;
    long long padre;
    bool sinistro;
  };
  std::vector<Passo> pila{{albero.binradice(), -1, false}};
  while (!pila.empty()) {
    const Passo p = pila.back();
    pila.pop_back();
    const long long indice = static_cast<long long>(posizioni.size());
    if (nodi.size() < massimo)
      nodi.push_back({albero.legginodo(p.n), quantita(p.n), p.padre, p.sinistro});
    posizioni.push_back(p.n);
    if (!albero.destrovuoto(p.n)) pila.push_back({albero.figliodestro(p.n), indice, false});
    if (!albero.sinistrovuoto(p.n)) pila.push_back({albero.figliosinistro(p.n), indice, true});
  }
  return nodi;
}

// The nodes as a JSON list: {"c":key,"q":quantity,"p":parent,"s":1 for a left child}.
inline std::string json_nodi(const std::vector<Nodo>& nodi, bool con_quantita) {
  std::string testo = "[";
  for (std::size_t i = 0; i < nodi.size(); ++i) {
    if (i > 0) testo += ',';
    testo += "{\"c\":" + std::to_string(nodi[i].chiave);
    if (con_quantita) testo += ",\"q\":" + std::to_string(nodi[i].quantita);
    testo += ",\"p\":" + std::to_string(nodi[i].padre);
    testo += nodi[i].sinistro ? ",\"s\":1}" : ",\"s\":0}";
  }
  return testo + "]";
}

// The positions in preorder of the nodes from the root down to `n`, climbing through the parents;
// only those below `massimo`, the nodes described.
template <typename Albero>
std::vector<long long> percorso(const Albero& albero, typename Albero::nodo n,
                                const std::vector<typename Albero::nodo>& posizioni,
                                std::size_t massimo) {
  std::unordered_map<typename Albero::nodo, long long> indice;
  for (std::size_t i = 0; i < posizioni.size() && i < massimo; ++i)
    indice[posizioni[i]] = static_cast<long long>(i);
  std::vector<long long> indici;
  for (; n != nullptr; n = albero.binpadre(n)) {
    const auto trovato = indice.find(n);
    if (trovato != indice.end()) indici.insert(indici.begin(), trovato->second);
  }
  return indici;
}

// The position in preorder of `n`, -1 for none.
template <typename Nodo>
long long posizione(Nodo n, const std::vector<Nodo>& posizioni) {
  for (std::size_t i = 0; n != nullptr && i < posizioni.size(); ++i)
    if (posizioni[i] == n) return static_cast<long long>(i);
  return -1;
}

}  // namespace disegno

#endif
