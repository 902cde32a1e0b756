// magazzino's steps: each code's walk against a walk the test makes on a search tree of its own,
// the new leaf or the total that grows, and a quantity that would carry a total out of 16 bits
// shown as refused, its total unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "passi.h"
#include "passi_prova.h"

using passopasso::Esito;
using passopasso::Passo;

namespace {

struct Nodo {
  long long codice;
  long long totale;
  std::unique_ptr<Nodo> sinistro, destro;
};

struct Caso {
  const char* nome;
  std::vector<std::pair<long long, long long>> voci;
  long long cercato;
};

const Caso casi[] = {
    {"codici_diversi", {{50, 1}, {30, 2}, {70, 3}, {20, 4}, {40, 5}}, 40},
    {"totale_che_cresce", {{5, 10}, {3, 1}, {5, 7}, {5, -2}}, 5},
    {"rifiutata_in_alto", {{9, 32000}, {9, 700}, {9, 767}}, 9},
    {"rifiutata_in_basso", {{-4, -32768}, {-4, -1}, {2, 1}}, 3},
    {"negativi_a_sinistra", {{-1, 1}, {-5, 1}, {-3, 1}}, -3},
    {"un_pezzo", {{8, 1}, {4, 2}}, 8},
    {"vuoto", {}, 8},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class PassiMagazzino : public testing::TestWithParam<Caso> {};

void postordine(const Nodo* n, std::vector<long long>& ordine) {
  if (n == nullptr) return;
  postordine(n->sinistro.get(), ordine);
  postordine(n->destro.get(), ordine);
  ordine.push_back(n->codice);
}

TEST_P(PassiMagazzino, EachCodeWalksToItsNodeOrItsNewLeaf) {
  const Caso& c = GetParam();
  std::string testo;
  for (const auto& [cod, q] : c.voci) testo += std::to_string(cod) + " " + std::to_string(q) + "\n";
  testo += "0\n" + std::to_string(c.cercato) + "\n";
  const Esito e = passopasso::passi_magazzino(testo, true);
  EXPECT_TRUE(e.disaccordi.empty()) << e.disaccordi.front();
  std::unique_ptr<Nodo> radice;
  std::size_t i = 0;
  long long codici = 0;  // the test's own tree's nodes
  for (const auto& [cod, q] : c.voci) {
    ASSERT_LT(i, e.passi.size());
    const Passo& p = e.passi[i++];
    std::vector<long long> letti;
    std::unique_ptr<Nodo>* posto = &radice;
    while (*posto != nullptr) {
      letti.push_back((*posto)->codice);
      if ((*posto)->codice == cod) break;
      posto = cod < (*posto)->codice ? &(*posto)->sinistro : &(*posto)->destro;
    }
    EXPECT_EQ(p.percorso, letti) << "codice " << cod;
    if (*posto == nullptr) {
      *posto = std::make_unique<Nodo>(Nodo{cod, q, nullptr, nullptr});
      ++codici;
      EXPECT_EQ(p.operazione, "inserisci");
    } else {
      const long long somma = (*posto)->totale + q;
      const bool rifiutata = somma < -32768 || somma > 32767;
      if (!rifiutata) (*posto)->totale = somma;
      EXPECT_EQ(p.operazione, rifiutata ? "inserisci (rifiutata)" : "inserisci") << "codice " << cod;
      EXPECT_EQ(p.valori[2], (*posto)->totale) << "codice " << cod;
      EXPECT_EQ(p.nome_valori, rifiutata ? "Codice, quantità, totale, somma rifiutata" : "");
    }
    // The phase so far: one node allocated for each code the test's own tree holds now.
    EXPECT_EQ(p.allocazioni, codici) << "codice " << cod;
    EXPECT_EQ(p.rilasci, 0);
  }
  EXPECT_EQ(prova::conteggio(e, "acquisizione").allocazioni, codici);
  ASSERT_LT(i, e.passi.size());
  // The search: the node found or not, then its total, each named for what it is.
  const Nodo* n = radice.get();
  while (n != nullptr && n->codice != c.cercato)
    n = c.cercato < n->codice ? n->sinistro.get() : n->destro.get();
  const Passo& cerca = e.passi[i];
  EXPECT_EQ(cerca.operazione, "cercanodo");
  EXPECT_EQ(cerca.valori, std::vector<long long>{n != nullptr ? 1 : 0});
  EXPECT_EQ(cerca.nome_valori, "Trovato (1 sì, 0 no)");
  EXPECT_NE(cerca.testo.find(n != nullptr      ? ", il codice cercato."
                            : radice == nullptr ? "il magazzino è vuoto"
                                                : "il codice non c'è"),
            std::string::npos)
      << cerca.testo;
  const std::size_t ricerca = n != nullptr ? 2 : 1;
  ASSERT_GE(e.passi.size(), i + ricerca);
  if (n != nullptr) {
    const Passo& totale = e.passi[i + 1];
    EXPECT_EQ(totale.valori, std::vector<long long>{n->totale});
    EXPECT_EQ(totale.nome_valori, "Totale del codice");
    const std::string pezzi = std::to_string(n->totale) + (n->totale == 1 ? " pezzo." : " pezzi.");
    EXPECT_NE(totale.testo.find("leggiquantita: " + pezzi), std::string::npos) << totale.testo;
  }
  // The release after the pause, last: the test's own tree in postorder, or a step that says it is
  // empty; every node the acquisition took given back.
  std::vector<long long> ordine;
  postordine(radice.get(), ordine);
  const auto rilascio = prova::della_fase(e, "rilascio");
  ASSERT_EQ(e.passi.size(), i + ricerca + rilascio.size());
  ASSERT_EQ(rilascio.size(), std::max<std::size_t>(1, ordine.size()));
  for (std::size_t k = 0; k < ordine.size(); ++k) {
    EXPECT_EQ(rilascio[k]->percorso, std::vector<long long>{ordine[k]});
    EXPECT_EQ(rilascio[k]->testo.rfind("Rilascio n. " + std::to_string(k + 1) +
                                           ": il nodo del codice " + std::to_string(ordine[k]),
                                       0),
              0u)
        << rilascio[k]->testo;
    EXPECT_EQ(rilascio[k]->rilasci, static_cast<long long>(k) + 1);
  }
  EXPECT_EQ(prova::conteggio(e, "rilascio").rilasci, codici);
  prova::json_come_esito(e);
  prova::parole_accordate(e);
  prova::rilascio_per_ultimo_e_pareggio(e);
}

INSTANTIATE_TEST_SUITE_P(Casi, PassiMagazzino, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& i) { return i.param.nome; });

// Every step within reach: the phases in the program's order, a refused quantity a stretch of its
// own operation, and any window of steps the same as the whole answer's.
TEST(PassiMagazzinoPortata, PhasesInOrderAndWindowsAsTheWhole) {
  const std::string testo = "9 32000\n3 1\n9 700\n9 767\n12 4\n3 2\n0\n9\n";
  const Esito e = passopasso::passi_magazzino(testo, true);
  prova::fasi_in_ordine(e, {"acquisizione", "ricerca", "rilascio"});
  std::vector<std::string> tratti;
  for (const auto& r : e.tratti) tratti.push_back(r.operazione + " " + std::to_string(r.passi));
  EXPECT_EQ(tratti, (std::vector<std::string>{"inserisci 3", "inserisci (rifiutata) 1", "inserisci 2",
                                               "cercanodo 1", "ricercaquantita 1", "~alberobin 3"}));
  prova::finestre_come_intero(passopasso::passi_magazzino, testo, true);
}

}  // namespace
