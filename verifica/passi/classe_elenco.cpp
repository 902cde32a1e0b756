// elenco's class view: the list of VERIFICA_CLASSE driven through what elenco's dialogue and
// services make on it for the bytes of elenco.txt (the model's elenco.cpp and
// def_servizio_lista.cpp): lista1 and lista2 made, each character trasferisci keeps inslista'd at
// lista1's first position taken once (the end of the empty list), the purge's comparisons and
// canclista of each later occurrence, the reversed copy into lista2 at its front, the two
// listings, and at main's end the destructors of lista2 and lista1, one step per block released.
//
//   classe_elenco <the bytes of elenco.txt> <steps' file>
//
// What the loops do is fixed by the input (the characters kept, and the purge worked out on them):
// where the class's positions end before it, or go on after it, the step says so and its phase
// stops there. Its class calls are quadro.h's wrappers (verifica/prove/lista.h), its watch and
// steps vista.h's.
#include VERIFICA_CLASSE

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lista.h"
#include "vista.h"

namespace {

namespace op = verifica::op;
using verifica::lista::Lista;

const std::string fissato_tolto = "un nodo per elemento tolto";
const std::string fissato_rilascio = "un nodo alla volta dalla testa";

// trasferisci's characters, by leggitesto's rule: carriage returns dropped, a Ctrl-Z the end of
// the data; the blanks left out.
std::vector<long long> caratteri_tenuti(const std::string& testo) {
  std::vector<long long> c;
  for (const char b : testo) {
    if (b == 26) break;
    if (b != '\r' && b != ' ') c.push_back(static_cast<unsigned char>(b));
  }
  return c;
}

// A character as the step view names it: «a», or the name of a blank or a control byte.
std::string carattere(long long c) {
  if (c > 0x20 && c < 0x7f) return std::string("«") + static_cast<char>(c) + "»";
  if (c == '\t') return "tabulazione";
  if (c == '\n') return "a capo";
  const char* const cifre = "0123456789ABCDEF";
  return std::string("byte 0x") + cifre[(c >> 4) & 0xf] + cifre[c & 0xf];
}

std::string il_nodo(long long c) { return "il nodo " + carattere(c); }

// A character the list gives back, as a byte.
long long byte(verifica::Numero c) { return c & 0xff; }

// The list's reading: each walk of the dialogue's, and the sentence of where it met the class's
// list ending, or going on, against the input.
struct Lettura {
  explicit Lettura(Lista& l) : lista(l) {}
  Lista& lista;
  PosLista p = nullptr;
  PosLista q = nullptr;
  std::string fuori;  // set: the class's list is not the input's; the phase ends at this step
};

const std::string finisce = "la lista finisce prima di quanto dà l'ingresso";
const std::string continua = "la lista continua oltre quanto dà l'ingresso";

// Writes a step of `fase` whose calls were measured in `c`, with what `l` met said.
void scrivi(passopasso::Passo s, const vista::Conti& c, const Lettura& l,
            const std::string& fissato = "") {
  s.testo += vista::memoria(c) + "." + (l.fuori.empty() ? "" : " Qui " + l.fuori + ".");
  vista::scrivi(std::move(s), c, fissato);
}

// trasferisci: primolista once, then inslista before it of each character kept.
void carica(Lista& lista1, const std::vector<long long>& caratteri) {
  PosLista p = nullptr;
  for (std::size_t i = 0; i < caratteri.size(); ++i) {
    const long long c = caratteri[i];
    const vista::Conti k = vista::misura("inslista", "lista1", false, [&] {
      if (i == 0) p = op::primolista(*lista1);
      op::inslista(*lista1, verifica::lista::elem(static_cast<char>(c)), p);
    });
    vista::nomina_unico(k, c);
    passopasso::Passo s = vista::passo("caricamento", "inslista", "lista1",
                                       "trasferisci: inslista(" + carattere(c) + ")" +
                                           vista::memoria(k) + ".");
    s.percorso = {c};
    vista::scrivi(std::move(s), k, vista::fissato_nodo);
  }
  if (!caratteri.empty()) return;
  const vista::Conti k = vista::misura("trasferisci", "lista1", false, [&] {
    p = op::primolista(*lista1);
  });
  vista::scrivi(vista::passo("caricamento", "trasferisci", "lista1",
                             "trasferisci: il file non ha caratteri da inserire" +
                                 vista::memoria(k) + "."),
                k);
}

// One comparison of the purge: the characters at p and q, the one at q kept in `letti`; false
// when the class says q is the end.
bool confronta(Lettura& l, std::vector<long long>& letti) {
  if (op::finelista(*l.lista, l.q)) {
    l.fuori = finisce;
    return false;
  }
  op::leggilista(*l.lista, l.p);
  letti.push_back(byte(op::leggilista(*l.lista, l.q)));
  return true;
}

// The purge's calls for one step at position `i`: at the position's start its p (primolista, or
// the one the position before moved to) and q after it; `diversi` comparisons that keep q; then
// with `togli` the equal one and canclista(q), else the end of q and p moved on (`ultima`: to
// the end).
void epura_tratto(Lettura& l, std::size_t i, bool apre, std::size_t diversi, bool togli,
                  bool ultima, std::vector<long long>& letti) {
  if (apre && i == 0) {
    l.p = op::primolista(*l.lista);
    if (op::finelista(*l.lista, l.p)) {
      l.fuori = finisce;
      return;
    }
  }
  if (apre) l.q = op::succlista(*l.lista, l.p);
  for (std::size_t k = 0; k < diversi; ++k) {
    if (!confronta(l, letti)) return;
    l.q = op::succlista(*l.lista, l.q);
  }
  if (togli) {
    if (!confronta(l, letti)) return;
    const PosLista tolto = l.q;
    l.q = op::succlista(*l.lista, l.q);
    op::canclista(*l.lista, tolto);
    return;
  }
  if (!op::finelista(*l.lista, l.q)) {
    l.fuori = continua;
    return;
  }
  l.p = op::succlista(*l.lista, l.p);
  if (op::finelista(*l.lista, l.p) != ultima) l.fuori = ultima ? continua : finisce;
}

// The purge on the input's characters: for each position the comparisons with those after it,
// one step per canclista (its block's release), one at the position's end. Returns the list
// it leaves.
std::vector<long long> epura(Lista& lista1, std::vector<long long> c) {
  Lettura l(lista1);
  if (c.empty()) {
    const vista::Conti k = vista::misura("epurazione", "lista1", false, [&] {
      if (!op::finelista(*lista1, op::primolista(*lista1))) l.fuori = continua;
    });
    scrivi(vista::passo("epurazione", "epurazione", "lista1",
                        "epurazione: la lista è vuota, nulla da confrontare"),
           k, l);
    return c;
  }
  for (std::size_t i = 0; i < c.size() && l.fuori.empty(); ++i) {
    bool apre = true;
    std::size_t diversi = 0;
    for (std::size_t j = i + 1; j <= c.size() && l.fuori.empty();) {
      const bool togli = j < c.size() && c[j] == c[i];
      if (j < c.size() && !togli) {
        ++diversi;
        ++j;
        continue;
      }
      const bool ultima = !togli && i + 1 == c.size();
      std::vector<long long> letti;
      const bool inizio = apre;
      const std::string operazione = togli ? "canclista" : "epurazione";
      const vista::Conti k = vista::misura(operazione, "lista1", togli, [&] {
        epura_tratto(l, i, inizio, diversi, togli, ultima, letti);
      });
      const std::string dove = "epurazione, posizione " + std::to_string(i + 1) + " (" +
                               carattere(c[i]) + "): " + std::to_string(letti.size()) +
                               (letti.size() == 1 ? " confronto" : " confronti");
      passopasso::Passo s = vista::passo("epurazione", togli ? "canclista" : "epurazione",
                                         "lista1", dove);
      s.valori = std::move(letti);
      if (togli) {
        s.testo += (l.fuori.empty() ? ";" : ". Qui " + l.fuori + ";");
        vista::scrivi_rilasci(s, k, fissato_tolto, il_nodo);
        c.erase(c.begin() + static_cast<long>(j));
      } else {
        s.testo += ", nessun altro uguale";
        scrivi(std::move(s), k, l);
      }
      apre = false;
      diversi = 0;
      if (!togli) break;
    }
  }
  return c;
}

// ordine_inverso: each character of lista1, front first, inslista'd at lista2's front.
void inverti(Lista& lista1, Lista& lista2, const std::vector<long long>& c) {
  Lettura l(lista1);
  for (std::size_t i = 0; i < c.size() && l.fuori.empty(); ++i) {
    long long letto = -1;
    const vista::Conti k = vista::misura("inslista", "lista2", false, [&] {
      if (i == 0) l.p = op::primolista(*lista1);
      if (op::finelista(*lista1, l.p)) {
        l.fuori = finisce;
        return;
      }
      letto = byte(op::leggilista(*lista1, l.p));
      op::inslista(*lista2, verifica::lista::elem(static_cast<char>(letto)),
                   op::primolista(*lista2));
      l.p = op::succlista(*lista1, l.p);
      if (i + 1 == c.size() && !op::finelista(*lista1, l.p)) l.fuori = continua;
    });
    if (letto >= 0) vista::nomina_unico(k, letto);
    passopasso::Passo s = vista::passo(
        "inversione", "inslista", "lista2",
        letto < 0 ? std::string("ordine_inverso: nessun carattere da lista1")
                  : "ordine_inverso: inslista(" + carattere(letto) + ") in testa a lista2");
    if (letto >= 0) s.percorso = {letto};
    scrivi(std::move(s), k, l, vista::fissato_nodo);
  }
  if (!c.empty()) return;
  const vista::Conti k = vista::misura("ordine_inverso", "lista2", false, [&] {
    if (!op::finelista(*lista1, op::primolista(*lista1))) l.fuori = continua;
  });
  scrivi(vista::passo("inversione", "ordine_inverso", "lista2",
                      "ordine_inverso: lista1 è vuota, lista2 resta vuota"),
         k, l);
}

// stampa: listavuota, then the walk from the front reading each character; at most the `n` the
// input gives.
void stampa(Lista& lista, const std::string& nome, std::size_t n) {
  Lettura l(lista);
  std::vector<long long> letti;
  bool vuota = false;
  const vista::Conti k = vista::misura("stampa", nome, false, [&] {
    vuota = op::listavuota(*lista);
    if (vuota) return;
    PosLista p = op::primolista(*lista);
    for (; letti.size() < n && !op::finelista(*lista, p); p = op::succlista(*lista, p))
      letti.push_back(byte(op::leggilista(*lista, p)));
    if (letti.size() < n) l.fuori = finisce;
    if (letti.size() == n && !op::finelista(*lista, p)) l.fuori = continua;
  });
  if (vuota && n > 0) l.fuori = finisce;
  passopasso::Passo s =
      vista::passo("stampa", "stampa", nome,
                   vuota ? "stampa(" + nome + "): listavuota dà vero"
                         : "stampa(" + nome + ") legge " + std::to_string(letti.size()) +
                               (letti.size() == 1 ? " carattere" : " caratteri"));
  s.percorso = std::move(letti);
  scrivi(std::move(s), k, l);
}

// main's dialogue on its two lists, made: the loading, the purge, the reversed copy, the two
// listings.
void dialogo(Lista& lista1, Lista& lista2, const std::vector<long long>& caratteri) {
  carica(lista1, caratteri);
  const std::vector<long long> epurata = epura(lista1, caratteri);
  inverti(lista1, lista2, epurata);
  stampa(lista1, "lista1", epurata.size());
  stampa(lista2, "lista2", epurata.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<long long> caratteri = caratteri_tenuti(vista::avvia(argc, argv, "elenco"));
  // main's two lists, destroyed at its end in the reverse order.
  std::optional<Lista> lista1;
  std::optional<Lista> lista2;
  const bool fatte = vista::crea(lista1, "caricamento", "clista()", "lista1") &&
                     vista::crea(lista2, "caricamento", "clista()", "lista2");
  if (fatte) dialogo(*lista1, *lista2, caratteri);
  if (fatte) {
    vista::distruggi(lista2, passopasso::fase_rilascio, "~clista", "lista2", fissato_rilascio,
                     il_nodo);
    vista::distruggi(lista1, passopasso::fase_rilascio, "~clista", "lista1", fissato_rilascio,
                     il_nodo);
  }
  vista::fine(caratteri.size());
  return 0;
}
