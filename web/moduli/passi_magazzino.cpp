// magazzino's step view: the program's input read as the program reads it, and each code with its
// quantity given to the program's inserisci on the real tree, observed (osservatore.h): the walk
// down to the code's node or to where its new leaf goes, the search of the code asked for, and the
// release of the tree when the program ends (passi_albero.h). A
// total that grows, or a quantity refused, is the service's own work on the node (aggiungiquantita,
// in the services' file): derived, and checked against the real result and the node's total.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <optional>
#include <string>
#include <utility>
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
using codice_t = alberobin::tipoelem;
using quantita_t = decltype(alberobin::s_nodo::numpezzi);

// Whether a code's new total fits in its 16 bits: else aggiungiquantita refuses the quantity.
bool nei_16_bit(long long somma) { return somma >= -32768 && somma <= 32767; }

// Empty when an insertion allocated one node for a code added and none for a code there; else the
// disagreement.
std::string memoria_inserimento(const Cammino& c) {
  const long long attese = c.nuovo != nullptr ? 1 : 0;
  if (c.allocazioni == attese) return "";
  return "attese " + quanti(attese, "allocazione", "allocazioni") + ", viste " +
         std::to_string(c.allocazioni);
}

void passo_inserimento(Esito& esito, codice_t cod, quantita_t pezzi, bool c_era, long long prima,
                       bool accettata, long long dopo, const Cammino& c, const Conteggio& fase) {
  Passo p = passo_del_cammino("acquisizione", "inserisci", c);
  p.valori = {cod, pezzi, dopo};
  nella_fase(p, fase);
  const std::string nome = "inserisci(" + std::to_string(cod) + ", " + std::to_string(pezzi) + ")";
  if (c.lato_nuovo == 'r') {
    p.testo = nome + ": il magazzino è vuoto; insbinradice fa del nodo nuovo la radice, col codice " +
              std::to_string(cod) + " e il totale " + std::to_string(pezzi) + ".";
  } else if (c.nuovo != nullptr) {
    const bool sinistra = c.lato_nuovo == 's';
    p.testo = nome + " legge " + letti(cod, c) +
              chiave_e_lato(cod, c.chiavi.back(), cod < c.chiavi.back()) + ": " +
              (sinistra ? "insfigliosinistro(" : "insfigliodestro(") +
              std::to_string(c.chiavi.back()) + ") appende la foglia nuova, col codice " +
              std::to_string(cod) + " e il totale " + std::to_string(pezzi) + ".";
  } else if (!c.chiavi.empty()) {
    // aggiungiquantita, in the services' own file: the sum, refused outside 16 bits.
    p.osservato = false;
    const long long somma = prima + pezzi;
    const bool entra = nei_16_bit(somma);
    p.testo = nome + " legge " + letti(cod, c) + std::to_string(c.chiavi.back()) +
              ", il codice stesso: ";
    if (entra) {
      p.testo += "aggiungiquantita porta il suo totale da " + std::to_string(prima) + " a " +
                 std::to_string(somma) + ".";
    } else {
      p.testo += "il totale " + std::to_string(prima) + " più " + std::to_string(pezzi) + " fa " +
                 std::to_string(somma) + ", fuori dall'intervallo da -32768 a 32767: quantità "
                 "rifiutata, il totale resta " + std::to_string(prima) + ".";
      p.valori.push_back(somma);
      p.nome_valori = "Codice, quantità, totale, somma rifiutata";
      p.operazione = "inserisci (rifiutata)";
    }
    if (!c_era) p.disaccordo = "il codice non era nel magazzino, ma nessun nodo è stato aggiunto";
    else if (entra != accettata || dopo != (entra ? somma : prima))
      p.disaccordo = std::string("attesa la quantità ") + (entra ? "accolta" : "rifiutata") +
                     " col totale " + std::to_string(entra ? somma : prima) + ", inserisci l'ha " +
                     (accettata ? "accolta" : "rifiutata") + " col totale " + std::to_string(dopo);
  }
  const std::string memoria = memoria_inserimento(c);
  if (!memoria.empty()) p.disaccordo += (p.disaccordo.empty() ? "" : "; ") + memoria;
  esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
}

void passi_ricerca(Esito& esito, codice_t cod, alberobin& albero) {
  nodo trovato = nullptr;
  Conteggio fase =
      osserva(esito, "ricerca", [&] { trovato = cercanodo(cod, albero.binradice(), albero); });
  const std::string nome = "cercanodo(" + std::to_string(cod) + ")";
  {
    const Cammino c = cammino(osservatore::eventi());
    Passo p = passo_del_cammino("ricerca", "cercanodo", c);
    p.valori = {trovato != nullptr ? 1 : 0};
    p.nome_valori = "Trovato (1 sì, 0 no)";
    nella_fase(p, fase);
    if (albero.binalberovuoto()) {
      p.testo = nome + ": il magazzino è vuoto; «articolo non presente in magazzino.»";
    } else if (trovato != nullptr) {
      p.testo = nome + " legge " + letti(cod, c) + std::to_string(c.chiavi.back()) +
                ", il codice cercato.";
    } else {
      p.testo = nome + " legge " + letti(cod, c) +
                chiave_e_lato(cod, c.chiavi.back(), cod < c.chiavi.back()) +
                ": il codice non c'è, «articolo non presente in magazzino.»";
    }
    if ((trovato != nullptr) != (!c.chiavi.empty() && c.chiavi.back() == cod))
      p.disaccordo = "l'ultimo codice letto e il nodo dato da cercanodo non si accordano";
    esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
  }
  if (trovato == nullptr) return;
  quantita_t totale = 0;
  fase = osserva(esito, "ricerca", [&] { totale = ricercaquantita(cod, albero.binradice(), albero); });
  {
    const Cammino c = cammino(osservatore::eventi());
    Passo p = passo_del_cammino("ricerca", "ricercaquantita", c);
    p.osservato = false;
    p.valori = {totale};
    p.nome_valori = "Totale del codice";
    nella_fase(p, fase);
    p.testo = "ricercaquantita(" + std::to_string(cod) + ") rifà la stessa discesa con cercanodo e "
              "legge il totale del nodo con leggiquantita: " + quanti(totale, "pezzo", "pezzi") +
              ".";
    if (totale != leggiquantita(trovato))
      p.disaccordo = "il nodo tiene " + std::to_string(leggiquantita(trovato)) +
                     ", ricercaquantita dà " + std::to_string(totale);
    esito.aggiungi(std::move(p), static_cast<long long>(c.nodi.size()));
  }
}

}  // namespace

Esito passi_magazzino(const std::string& testo, bool finito, const Finestra& finestra) {
  Esito esito = esito_vuoto("magazzino", finestra);
  const auto letto = leggi_e_conta(esito, disegno::leggi_voci<codice_t, quantita_t>, testo, finito);

  std::optional<alberobin> contenitore;
  alberobin& albero = contenitore.emplace();
  for (const auto& voce : letto.voci) {
    const codice_t cod = voce.first;
    const quantita_t pezzi = voce.second;
    // Each insertion, and the search, only while its steps may be needed.
    if (esito.compiuta()) return esito;
    if (esito.prima()) {
      osserva(esito, "acquisizione", [&] { inserisci(cod, pezzi, albero.binradice(), albero); }, false);
      esito.passa();
      continue;
    }
    const nodo prima = cercanodo(cod, albero.binradice(), albero);
    const long long totale_prima = prima != nullptr ? leggiquantita(prima) : 0;
    bool accettata = false;
    const Conteggio fase = osserva(
        esito, "acquisizione", [&] { accettata = inserisci(cod, pezzi, albero.binradice(), albero); });
    const Cammino c = cammino(osservatore::eventi());
    if (!esito.tiene()) {
      // Counted only: a refused quantity is a step of its own operation.
      const bool rifiutata = c.nuovo == nullptr && !c.chiavi.empty() &&
                             !nei_16_bit(totale_prima + pezzi);
      esito.salta("acquisizione", rifiutata ? "inserisci (rifiutata)" : "inserisci",
                  static_cast<long long>(c.nodi.size()), memoria_inserimento(c));
      continue;
    }
    const nodo dopo = cercanodo(cod, albero.binradice(), albero);
    passo_inserimento(esito, cod, pezzi, prima != nullptr, totale_prima, accettata,
                      dopo != nullptr ? leggiquantita(dopo) : 0, c, fase);
  }
  if (esito.ultimo() != nullptr)
    esito.stato_dopo(preordine(albero, [&](nodo n, std::vector<long long>& v) {
      v.push_back(albero.legginodo(n));
      v.push_back(leggiquantita(n));
    }));
  if (esito.compiuta()) return esito;
  if (letto.cercato && !esito.fase_passata("ricerca")) passi_ricerca(esito, letto.chiave, albero);
  if (esito.compiuta()) return esito;
  // The program ends after the search, or where its input ends.
  if (letto.cercato || finito)
    passi_rilascio(esito, contenitore,
                   [](long long k) { return "il nodo del codice " + std::to_string(k); });
  return esito;
}

}  // namespace passopasso

#ifdef __EMSCRIPTEN__
// The steps for the input given so far (`finito`: it has ended there), `quanti` of them from
// number `da` (the last ones when `da` is negative).
extern "C" EMSCRIPTEN_KEEPALIVE const char* passi(const char* testo, int lunghezza, int finito,
                                                  int da, int quanti) {
  return passopasso::risposta(passopasso::passi_magazzino, testo, lunghezza, finito, da, quanti);
}
#endif
