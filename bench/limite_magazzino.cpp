// limite_magazzino: the work of `magazzino` written for speed alone, the yardstick the program is
// held to. It adds up the quantities per code in the same unbalanced tree of alberobin::s_nodo
// records (16-bit keys), one `new` per node and linked the way the tree links them, refuses a
// quantity that would carry a total out of the 16-bit range with the program's diagnostic, looks
// one code up and releases the nodes children before their parent, the left subtree before the
// right. Only the input and output (limite.h) and the way the release keeps its place are free.

#include <vector>

#include "classe_alberobin.h"
#include "limite.h"

namespace {

using nodo = alberobin::nodo;

nodo nuovonodo(std::int16_t codice, std::int16_t pezzi, nodo padre) {
  const nodo nuovo = new alberobin::s_nodo;
  nuovo->padre = padre;
  nuovo->destro = nullptr;
  nuovo->sinistro = nullptr;
  nuovo->codice = codice;
  nuovo->numpezzi = pezzi;
  return nuovo;
}

// The node of the code, or null.
nodo cerca(nodo n, std::int16_t codice) {
  while (n != nullptr && n->codice != codice) n = codice < n->codice ? n->sinistro : n->destro;
  return n;
}

// False, changing nothing, when the total would leave the 16-bit range.
bool inserisci(nodo& radice, std::int16_t codice, std::int16_t pezzi) {
  if (radice == nullptr) {
    radice = nuovonodo(codice, pezzi, nullptr);
    return true;
  }
  nodo n = radice;
  for (;;) {
    const std::int16_t qui = n->codice;
    if (codice == qui) {
      const int somma = n->numpezzi + pezzi;
      if (somma < INT16_MIN || somma > INT16_MAX) return false;
      n->numpezzi = static_cast<std::int16_t>(somma);
      return true;
    }
    nodo& figlio = codice < qui ? n->sinistro : n->destro;
    if (figlio == nullptr) {
      figlio = nuovonodo(codice, pezzi, n);
      return true;
    }
    n = figlio;
  }
}

void rifiutata(std::int16_t pezzi, std::int16_t codice, std::int16_t totale) {
  const std::string riga = "Quantita' rifiutata: " + std::to_string(pezzi) +
                           " porterebbe il totale del prodotto " + std::to_string(codice) +
                           " fuori dall'intervallo da -32768 a 32767; il totale resta " +
                           std::to_string(totale) + ".\n";
  limite::scrivitutto(2, riga.data(), riga.size());
}

}  // namespace

int main() {
  static limite::Uscita out;
  static limite::Ingresso in;
  out.testo("\tAcquisizione di un elenco di prodotti con relativa quantita'\n"
            "\n(per terminare l'inserimento digitare 0 al codice prodotto)\n");
  nodo radice = nullptr;
  long long codice;
  long long pezzi;
  while (in.leggi(out, "\nInserire il codice del prodotto: ", INT16_MIN, INT16_MAX, codice) &&
         codice != 0) {
    if (!in.leggi(out, "\t  Inserire la quantita': ", INT16_MIN, INT16_MAX, pezzi)) break;
    const auto c = static_cast<std::int16_t>(codice);
    const auto q = static_cast<std::int16_t>(pezzi);
    if (!inserisci(radice, c, q)) rifiutata(q, c, cerca(radice, c)->numpezzi);
  }
  out.testo("\n\tRicerca dell'articolo con relativo numero dei pezzi disponibili.\n");
  if (in.leggi(out, "\nInserisci il codice dell'articolo: ", INT16_MIN, INT16_MAX, codice)) {
    const nodo trovato = cerca(radice, static_cast<std::int16_t>(codice));
    if (trovato == nullptr) {
      out.testo("\narticolo non presente in magazzino.\n");
    } else {
      out.testo("\n\tQuantita' totale -> ");
      out.numero(trovato->numpezzi);
      out.testo("  pezzi\n");
    }
  }
  out.testo("\n");
  out.svuota();
  std::vector<nodo> pila;
  if (radice != nullptr) limite::rilascia(radice, pila);
  return 0;
}
