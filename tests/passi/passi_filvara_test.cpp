// filvara's steps: the copy the display receives makes 3n allocations and 2n releases in the order
// ccoda.cpp makes them, the display drains its copy one release a value, the assignment is
// reported as the real code does it; and the check of a derived step reports a disagreement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "passi.h"
#include "passi_prova.h"

using passopasso::Esito;
using passopasso::Passo;
using prova::della_fase;

namespace {

std::vector<long long> valori(std::size_t n) {
  std::vector<long long> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<long long>((i * 7 + 3) % 20));
  return v;
}

std::string ingresso(const std::vector<long long>& v) {
  std::string testo;
  for (const long long x : v) testo += std::to_string(x) + "\n";
  return testo + "-1\n";
}

class PassiFilvara : public testing::TestWithParam<std::size_t> {};

TEST_P(PassiFilvara, CopyMakesThreeAllocationsAndTwoReleasesAnElement) {
  const auto v = valori(GetParam());
  const long long n = static_cast<long long>(v.size());
  const Esito e = passopasso::passi_filvara(ingresso(v), true);
  EXPECT_TRUE(e.disaccordi.empty()) << e.disaccordi.front();
  for (const char* fase : {"visualizzazione di coda1", "visualizzazione di coda2"}) {
    const auto passi = della_fase(e, fase);
    // The copy's derived steps, then a step per value shown, then the empty copy.
    ASSERT_EQ(passi.size(), 2 + v.size() + 1) << fase;
    EXPECT_FALSE(passi[0]->osservato);
    EXPECT_EQ(passi[0]->allocazioni, n);
    EXPECT_EQ(passi[0]->rilasci, n);
    EXPECT_EQ(passi[0]->valori, v);  // the temporary holds them all
    EXPECT_EQ(passi[1]->attese_allocazioni, 3 * n);
    EXPECT_EQ(passi[1]->attesi_rilasci, 2 * n);
    EXPECT_EQ(passi[1]->allocazioni, 3 * n);
    EXPECT_EQ(passi[1]->rilasci, 2 * n);
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Passo& p = *passi[2 + i];
      EXPECT_TRUE(p.osservato);
      EXPECT_EQ(p.percorso, std::vector<long long>{v[i]});
      EXPECT_EQ(p.rilasci, 2 * n + static_cast<long long>(i) + 1);  // one release a value shown
      EXPECT_EQ(p.allocazioni, 3 * n);
      // What is drained is the copy the display received, not the queue it shows.
      const std::string coda = std::string(fase).substr(std::string(fase).size() - 5);
      EXPECT_EQ(p.struttura, "copia di " + coda);
      EXPECT_NE(p.testo.find("fuoricoda lo toglie dalla testa della copia di " + coda +
                             " che ha ricevuto (1 rilascio), non da " + coda + ", che resta com'è."),
                std::string::npos)
          << p.testo;
    }
    EXPECT_EQ(passi.back()->valori, v);
    // The copy named for what it is and why it runs; an empty source has nothing to move.
    EXPECT_NE(passi[0]->testo.find("visualizzacoda riceve la coda per valore, e la sua copia la fa "
                                   "il costruttore di copia ccoda(ccoda&)"),
              std::string::npos)
        << passi[0]->testo;
    EXPECT_NE(passi[0]->testo.find(n == 0 ? "non c'è nulla da travasare"
                                   : "per ciascuno dei suoi " + std::to_string(n) +
                                         (n == 1 ? " elemento" : " elementi")),
              std::string::npos)
        << passi[0]->testo;
    // The display makes no allocation of its own and releases each node of its copy.
    EXPECT_EQ(prova::conteggio(e, fase).allocazioni, 3 * n);
    EXPECT_EQ(prova::conteggio(e, fase).rilasci, 3 * n);
    EXPECT_EQ(passi.back()->rilasci, 3 * n);
  }
  // The assignment to the empty second queue: the same moves, and nothing of its own to release.
  const auto assegnazione = della_fase(e, "assegnazione");
  ASSERT_EQ(assegnazione.size(), 3u);
  EXPECT_NE(assegnazione[0]->testo.find("coda2 = coda1 chiama l'operatore di assegnazione operator="),
            std::string::npos)
      << assegnazione[0]->testo;
  EXPECT_NE(assegnazione[1]->testo.find("coda2 è già vuota, nessun nodo da rilasciare"),
            std::string::npos)
      << assegnazione[1]->testo;
  EXPECT_EQ(assegnazione.back()->allocazioni, 3 * n);
  EXPECT_EQ(assegnazione.back()->rilasci, 2 * n);
  const auto seconda = della_fase(e, "visualizzazione di coda2");
  EXPECT_TRUE(seconda.back()->con_stato);
  EXPECT_EQ(seconda.back()->stato, v);
  // The values acquired, counted by the test: one incoda step and one allocation each.
  EXPECT_EQ(della_fase(e, "acquisizione").size(), v.size());
  EXPECT_EQ(prova::conteggio(e, "acquisizione").allocazioni, n);
  prova::json_come_esito(e);
  prova::parole_accordate(e);
}

// At the end of main coda2, then coda1, each released from the front: one step a node, the queue
// after it; an empty queue said as such. Every node the program allocated is given back.
TEST_P(PassiFilvara, DestructorsReleaseBothQueuesFrontFirst) {
  const auto v = valori(GetParam());
  const Esito e = passopasso::passi_filvara(ingresso(v), true);
  EXPECT_TRUE(e.disaccordi.empty()) << e.disaccordi.front();
  const auto passi = della_fase(e, "rilascio");
  if (v.empty()) {
    ASSERT_EQ(passi.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string coda = k == 0 ? "coda2" : "coda1";
      EXPECT_EQ(passi[k]->struttura, coda);
      EXPECT_EQ(passi[k]->testo, "Alla fine di main ~ccoda distrugge " + coda +
                                     ": la coda è vuota, nessun nodo da rilasciare.");
    }
  } else {
    ASSERT_EQ(passi.size(), 2 * v.size());
  }
  for (std::size_t k = 0; k < passi.size() && !v.empty(); ++k) {
    const std::size_t i = k % v.size();
    const std::string coda = k < v.size() ? "coda2" : "coda1";
    const Passo& p = *passi[k];
    EXPECT_EQ(p.operazione, "~ccoda");
    EXPECT_EQ(p.struttura, coda) << k;
    EXPECT_EQ(p.percorso, std::vector<long long>{v[i]}) << k;
    EXPECT_EQ(p.valori, std::vector<long long>(v.begin() + static_cast<long>(i) + 1, v.end()));
    EXPECT_EQ(p.rilasci, static_cast<long long>(k) + 1);
    EXPECT_EQ(p.attesi_rilasci, static_cast<long long>(k) + 1);
    EXPECT_EQ(p.attese_allocazioni, 0);
    EXPECT_TRUE(p.disaccordo.empty()) << p.disaccordo;
    const std::string numero = "Rilascio n. " + std::to_string(k + 1) + ": ";
    const std::string chi = k == 0 ? "alla fine di main le code sono distrutte nell'ordine inverso "
                                     "a quello in cui sono dichiarate, prima coda2: ~ccoda"
                            : k == v.size() ? "poi coda1: ~ccoda"
                                            : "~ccoda di " + coda;
    EXPECT_EQ(p.testo, numero + chi + " rilascia con fuoricoda il nodo di testa, col valore " +
                           std::to_string(v[i]) + "." +
                           (i + 1 == v.size() ? " " + coda + " ora è vuota." : ""));
  }
  const long long n = static_cast<long long>(v.size());
  EXPECT_EQ(prova::conteggio(e, "rilascio").rilasci, 2 * n);
  EXPECT_EQ(prova::conteggio(e, "rilascio").allocazioni, 0);
  prova::rilascio_per_ultimo_e_pareggio(e);
}

INSTANTIATE_TEST_SUITE_P(Elementi, PassiFilvara, testing::Values(0, 1, 2, 5, 64));

// 3 5 0: ten allocations an element over the program, and as many releases once the destructors
// are counted; the last step of each phase says its whole.
TEST(PassiFilvaraFine, ThreeValuesAllocateAndReleaseThirtyBlocks) {
  const Esito e = passopasso::passi_filvara("3 5 0", true);
  long long allocazioni = 0, rilasci = 0;
  for (const char* fase : {"acquisizione", "visualizzazione di coda1", "assegnazione",
                           "visualizzazione di coda2", "rilascio"}) {
    const auto passi = della_fase(e, fase);
    ASSERT_FALSE(passi.empty()) << fase;
    allocazioni += passi.back()->allocazioni;
    rilasci += passi.back()->rilasci;
  }
  EXPECT_EQ(allocazioni, 30);
  EXPECT_EQ(rilasci, 30);
}

TEST(PassiFilvaraAcquisizione, EachIncodaAllocatesOneNode) {
  const auto v = valori(6);
  const Esito e = passopasso::passi_filvara(ingresso(v), false);
  const auto passi = della_fase(e, "acquisizione");
  ASSERT_EQ(passi.size(), v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(passi[i]->operazione, "incoda");
    EXPECT_EQ(passi[i]->allocazioni, static_cast<long long>(i) + 1);
  }
  EXPECT_EQ(passi.back()->stato, v);
}

TEST(PassiFilvaraAcquisizione, UnfinishedInputStopsAfterTheAcquisition) {
  const Esito e = passopasso::passi_filvara("4 5", false);
  EXPECT_EQ(della_fase(e, "acquisizione").size(), 2u);
  EXPECT_TRUE(della_fase(e, "assegnazione").empty());
  EXPECT_TRUE(della_fase(e, "rilascio").empty());
}

// Every step within reach: the phases in the program's order, one node read at the front for each
// value a display shows, and any window of steps the same as the whole answer's.
TEST(PassiFilvaraPortata, PhasesInOrderAndWindowsAsTheWhole) {
  const auto v = valori(30);
  const Esito e = passopasso::passi_filvara(ingresso(v), true);
  prova::fasi_in_ordine(e, {"acquisizione", "visualizzazione di coda1", "assegnazione",
                            "visualizzazione di coda2", "rilascio"});
  ASSERT_EQ(e.fasi.size(), 5u);
  const std::size_t passi[] = {30, 2 + 30 + 1, 3, 2 + 30 + 1, 60};
  const long long letti[] = {0, 30, 0, 30, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(e.fasi[i].passi, passi[i]) << e.fasi[i].fase;
    EXPECT_EQ(e.fasi[i].letti, letti[i]) << e.fasi[i].fase;
  }
  EXPECT_TRUE(e.disaccordi.empty());
  prova::finestre_come_intero(passopasso::passi_filvara, ingresso(v), true);
  prova::json_come_esito(passopasso::passi_filvara(ingresso(v), true, {50, 60}));
}

// The derived steps of a copy against sequences that are not what ccoda.cpp does.
struct Sequenza {
  const char* nome;
  std::string visti;
  bool d_accordo;
};

class PassiCopia : public testing::TestWithParam<Sequenza> {};

TEST_P(PassiCopia, ADerivedStepThatDisagreesSaysSo) {
  const Sequenza& s = GetParam();
  const std::vector<long long> tre{1, 2, 3};
  const auto passi = passopasso::passi_copia("copia", tre, 0, false, s.visti);
  bool disaccordo = false;
  Esito e;
  for (const Passo& p : passi) {
    disaccordo = disaccordo || !p.disaccordo.empty();
    e.aggiungi(p);
  }
  EXPECT_EQ(disaccordo, !s.d_accordo);
  EXPECT_EQ(e.disaccordi.empty(), s.d_accordo);
  const std::string testo = passopasso::json(e);
  EXPECT_EQ(testo.find("\"disaccordi\":[]") != std::string::npos, s.d_accordo) << testo;
}

INSTANTIATE_TEST_SUITE_P(Sequenze, PassiCopia,
                         testing::Values(Sequenza{"come_il_codice", "ARARARAARAARAAR", true},
                                         Sequenza{"un_allocazione_in_piu", "ARARARAARAARAARA", false},
                                         Sequenza{"un_rilascio_in_meno", "ARARARAARAARAA", false},
                                         Sequenza{"ordine_diverso", "RARARAAARAARAAR", false}),
                         [](const testing::TestParamInfo<Sequenza>& i) { return i.param.nome; });

}  // namespace
