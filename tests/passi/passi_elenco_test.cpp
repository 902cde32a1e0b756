// elenco's steps: the loading keeps every character but the blanks, each append walking the whole
// list from the front; the purge's steps read, for each position, the characters after it and
// remove the repeats, leaving the list the program prints; the reversed copy puts each character
// at the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../comune/cartella_temporanea.h"
#include "classe_lista.h"
#include "passi.h"
#include "passi_prova.h"
#include "servizio.h"

using passopasso::Esito;
using passopasso::Passo;
using prova::della_fase;

namespace {

std::vector<long long> byte(const std::string& s) {
  std::vector<long long> b;
  for (const char c : s) b.push_back(static_cast<unsigned char>(c));
  return b;
}

// What the program prints of the purged list: its characters, each followed by two blanks.
std::string stampata(const std::string& testo) {
  // A file in a folder of this run's own: ctest runs each case in a process of its own, side by
  // side, and another build's tests may run at the same time.
  const CartellaTemporanea cartella("passi_elenco_test");
  EXPECT_FALSE(cartella.percorso().empty()) << "no scratch folder";
  const std::string nome = cartella.percorso() + "/elenco.txt";
  std::ofstream(nome, std::ios::binary) << testo;
  clista lista;
  std::fstream file(nome, std::ios::in);
  trasferisci(file, lista);
  epurazione(lista);
  std::ostringstream uscita;
  auto* prima = std::cout.rdbuf(uscita.rdbuf());
  stampa(lista);
  std::cout.rdbuf(prima);
  std::string caratteri;
  const std::string s = uscita.str();
  if (s == "La lista e' vuota!\n") return caratteri;
  for (std::size_t i = 0; i + 2 < s.size(); i += 3) caratteri += s[i];
  return caratteri;
}

const char* const testi[] = {"casa blu\n", "aaaa", "abcabcabc", "", "  \n", "x", "casa cara\nmare", "ab a",
                             "il gatto e la volpe\r\nvanno a spasso\n"};

class PassiElenco : public testing::TestWithParam<const char*> {};

TEST_P(PassiElenco, LoadingKeepsAllButBlanksAppendingAtTheEnd) {
  const std::string testo = GetParam();
  const Esito e = passopasso::passi_elenco(testo, true);
  EXPECT_TRUE(e.disaccordi.empty()) << e.disaccordi.front();
  std::string tenuti;
  for (const char c : testo)
    if (c != ' ' && c != '\r') tenuti += c;
  const auto passi = della_fase(e, "caricamento");
  ASSERT_EQ(passi.size(), tenuti.size() + 1);
  for (std::size_t i = 0; i < tenuti.size(); ++i) {
    // Each append reads every node before the end: all those loaded so far.
    EXPECT_EQ(passi[i]->percorso, byte(tenuti.substr(0, i)));
    EXPECT_EQ(passi[i]->valori, byte(tenuti.substr(0, i + 1)));
    EXPECT_EQ(passi[i]->allocazioni, static_cast<long long>(i) + 1);
    // Each append walks from the front to the last node: all those before it.
    const std::string t = passi[i]->testo;
    EXPECT_NE(t.find(i == 0   ? std::string("la lista è vuota")
                     : i == 1 ? std::string("predlista legge dalla testa 1 nodo, quello dopo cui")
                              : "predlista legge dalla testa " + std::to_string(i) +
                                    " nodi, fino a quello dopo cui"),
              std::string::npos)
        << t;
  }
  EXPECT_EQ(prova::conteggio(e, "caricamento").allocazioni,
            static_cast<long long>(tenuti.size()));
  EXPECT_EQ(passi.back()->allocazioni, static_cast<long long>(tenuti.size()));
  prova::json_come_esito(e);
  prova::parole_accordate(e);
}

TEST_P(PassiElenco, PurgeReadsTheLaterCharactersAndLeavesWhatTheProgramPrints) {
  const std::string testo = GetParam();
  const Esito e = passopasso::passi_elenco(testo, true);
  std::string lista;
  for (const char c : testo)
    if (c != ' ' && c != '\r') lista += c;
  const std::size_t caricati = lista.size();
  const auto passi = della_fase(e, "epurazione");
  // The test's own purge: for each position, every character after it is read, the equal ones go.
  std::size_t i = 0;
  for (; i < lista.size(); ++i) {
    ASSERT_LT(i, passi.size());
    EXPECT_EQ(passi[i]->percorso, byte(lista.substr(i + 1))) << "posizione " << i + 1;
    // The sentence lists each character read after the position, one by one.
    const std::string& t = passi[i]->testo;
    const std::size_t da = t.find("leggilista legge i successivi ");
    ASSERT_EQ(da == std::string::npos, i + 1 == lista.size()) << t;
    if (da != std::string::npos) {
      const std::string letti = t.substr(da, t.find("; ", da) - da);
      EXPECT_EQ(static_cast<std::size_t>(std::count(letti.begin(), letti.end(), ',')) + 1,
                lista.size() - i - 1)
          << t;
    }
    std::string resto;
    for (const char c : lista.substr(i + 1))
      if (c != lista[i]) resto += c;
    lista = lista.substr(0, i + 1) + resto;
    EXPECT_EQ(passi[i]->valori, byte(lista)) << "posizione " << i + 1;
    // The phase so far: one release for each character removed up to this position.
    EXPECT_EQ(passi[i]->rilasci, static_cast<long long>(caricati - lista.size()))
        << "posizione " << i + 1;
  }
  ASSERT_EQ(passi.size(), i + 1);
  EXPECT_EQ(passi.back()->rilasci, static_cast<long long>(caricati - lista.size()));
  EXPECT_EQ(prova::conteggio(e, "epurazione").rilasci, static_cast<long long>(caricati - lista.size()));
  EXPECT_EQ(passi.back()->valori, byte(stampata(testo)));
}

TEST_P(PassiElenco, ReversedCopyPutsEachCharacterAtTheFront) {
  const std::string testo = GetParam();
  const Esito e = passopasso::passi_elenco(testo, true);
  const std::string epurata = stampata(testo);
  const auto passi = della_fase(e, "inversione");
  ASSERT_FALSE(passi.empty());
  std::string invertita;
  for (std::size_t i = 0; i < epurata.size(); ++i) {
    invertita = epurata[i] + invertita;
    EXPECT_EQ(passi[i]->valori, byte(invertita));
    EXPECT_TRUE(passi[i]->percorso.empty());  // in front of the first node: nothing read
    EXPECT_EQ(passi[i]->allocazioni, static_cast<long long>(i) + 1);  // one node each, so far
  }
  EXPECT_TRUE(passi.back()->con_stato);
  EXPECT_EQ(passi.back()->stato, byte(invertita));
}

// The two listings, lista1 then lista2: each writes the characters it reads from the front, the
// purged list and its reverse as the program prints them.
TEST_P(PassiElenco, ListingsWriteEachListFromTheFront) {
  const std::string testo = GetParam();
  const Esito e = passopasso::passi_elenco(testo, true);
  const std::string epurata = stampata(testo);
  const std::string invertita(epurata.rbegin(), epurata.rend());
  const auto passi = della_fase(e, "stampa");
  ASSERT_EQ(passi.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const Passo& p = *passi[k];
    const std::string nome = k == 0 ? "lista1" : "lista2";
    const std::string& lista = k == 0 ? epurata : invertita;
    EXPECT_EQ(p.struttura, nome);
    EXPECT_TRUE(p.osservato);
    EXPECT_EQ(p.percorso, byte(lista));
    EXPECT_EQ(p.valori, byte(lista));
    EXPECT_EQ(p.allocazioni, 0);
    EXPECT_EQ(p.rilasci, 0);
    const std::string attesa =
        lista.empty() ? "stampa(" + nome + "): la lista è vuota; scrive «La lista e' vuota!»."
                      : "stampa(" + nome + ") scorre la lista dalla testa con primolista e "
                        "succlista fino a finelista e scrive " + std::to_string(lista.size()) +
                        (lista.size() == 1 ? " carattere" : " caratteri");
    EXPECT_EQ(p.testo.rfind(attesa, 0), 0u) << p.testo;
  }
  EXPECT_EQ(prova::conteggio(e, "stampa").allocazioni, 0);
}

// At the end of main lista2, then lista1, each released from the front, one step a node with the
// list after it; every node the program allocated given back.
TEST_P(PassiElenco, DestructorsReleaseBothListsFrontFirst) {
  const std::string testo = GetParam();
  const Esito e = passopasso::passi_elenco(testo, true);
  EXPECT_TRUE(e.disaccordi.empty()) << e.disaccordi.front();
  const std::string epurata = stampata(testo);
  const std::string invertita(epurata.rbegin(), epurata.rend());
  const auto passi = della_fase(e, "rilascio");
  if (epurata.empty()) {
    ASSERT_EQ(passi.size(), 2u);
    EXPECT_EQ(passi[0]->testo, "Alla fine di main ~clista distrugge lista2: la lista è vuota, "
                               "nessun nodo da rilasciare.");
    EXPECT_EQ(passi[1]->struttura, "lista1");
  } else {
    ASSERT_EQ(passi.size(), 2 * epurata.size());
  }
  for (std::size_t k = 0; k < passi.size() && !epurata.empty(); ++k) {
    const bool seconda = k < epurata.size();
    const std::string& lista = seconda ? invertita : epurata;
    const std::size_t i = k % epurata.size();
    const Passo& p = *passi[k];
    EXPECT_EQ(p.struttura, seconda ? "lista2" : "lista1");
    EXPECT_EQ(p.percorso, byte(lista.substr(i, 1))) << k;
    EXPECT_EQ(p.valori, byte(lista.substr(i + 1))) << k;
    EXPECT_EQ(p.rilasci, static_cast<long long>(k) + 1);
    EXPECT_TRUE(p.disaccordo.empty()) << p.disaccordo;
    EXPECT_NE(p.testo.find("toglie con canclista il primo nodo"), std::string::npos) << p.testo;
  }
  EXPECT_EQ(prova::conteggio(e, "rilascio").rilasci, static_cast<long long>(2 * epurata.size()));
  prova::rilascio_per_ultimo_e_pareggio(e);
  prova::json_come_esito(e);
  prova::parole_accordate(e);
}

INSTANTIATE_TEST_SUITE_P(Testi, PassiElenco, testing::ValuesIn(testi));

TEST(PassiElencoFile, NoFileLeavesTheListsEmpty) {
  const Esito e = passopasso::passi_elenco("", false);
  ASSERT_FALSE(e.passi.empty());
  EXPECT_EQ(e.passi.front().testo, "elenco.txt non si apre: le liste restano vuote.");
  EXPECT_TRUE(e.disaccordi.empty());
}

// Every step within reach: the phases in the program's order, predlista's walks (the nodes before
// each position it finds, counted here on the test's own list) and any window of steps the same as
// the whole answer's.
TEST(PassiElencoPortata, PhasesInOrderWithPredlistasWalks) {
  const std::string testo = "il gatto e la volpe vanno a spasso nel bosco\ncasa cara mare";
  std::vector<long long> lista;
  for (const char c : testo)
    if (c != ' ') lista.push_back(static_cast<unsigned char>(c));
  const long long m = static_cast<long long>(lista.size());
  long long tolti = 0;  // the positions the purge's removals find
  for (std::size_t i = 0; i < lista.size(); ++i)
    for (std::size_t j = i + 1; j < lista.size();) {
      if (lista[j] != lista[i]) {
        ++j;
        continue;
      }
      tolti += static_cast<long long>(j);
      lista.erase(lista.begin() + static_cast<long>(j));
    }
  const Esito e = passopasso::passi_elenco(testo, true);
  prova::fasi_in_ordine(e, {"caricamento", "epurazione", "inversione", "stampa", "rilascio"});
  ASSERT_EQ(e.fasi.size(), 5u);
  EXPECT_EQ(e.fasi[0].letti, m * (m - 1) / 2);
  EXPECT_EQ(e.fasi[1].letti, tolti);
  EXPECT_EQ(e.fasi[1].passi, lista.size() + 1);
  EXPECT_EQ(e.fasi[2].letti, 0);
  EXPECT_EQ(e.fasi[4].passi, 2 * lista.size());
  EXPECT_TRUE(e.disaccordi.empty());
  prova::finestre_come_intero(passopasso::passi_elenco, testo, true);
  prova::json_come_esito(passopasso::passi_elenco(testo, true, {40, 30}));
}

// A long list: a step keeps the first elencati_nel_passo nodes predlista reads and of the list
// after it, and says how many they are in all; any window, the same as the whole answer's.
TEST(PassiElencoPortata, LongListsKeptInPartWithTheirCounts) {
  std::string testo;
  for (int i = 0; i < 700; ++i) testo += static_cast<char>('a' + (i * 7) % 26);
  const Esito e = passopasso::passi_elenco(testo, true);
  const auto caricamento = prova::della_fase(e, "caricamento");
  ASSERT_EQ(caricamento.size(), 701u);
  const passopasso::Passo& corto = *caricamento[400];
  EXPECT_EQ(corto.percorso.size(), 400u);
  EXPECT_EQ(corto.percorso_in_tutto, -1);
  EXPECT_EQ(corto.valori.size(), 401u);
  EXPECT_EQ(corto.valori_in_tutto, -1);
  const passopasso::Passo& lungo = *caricamento[650];
  ASSERT_EQ(lungo.percorso.size(), passopasso::elencati_nel_passo);
  EXPECT_EQ(lungo.percorso_in_tutto, 650);
  EXPECT_EQ(lungo.valori_in_tutto, 651);
  for (std::size_t i = 0; i < lungo.percorso.size(); ++i)
    EXPECT_EQ(lungo.percorso[i], static_cast<unsigned char>(testo[i])) << i;
  const auto rilascio = prova::della_fase(e, passopasso::fase_rilascio);
  ASSERT_FALSE(rilascio.empty());
  EXPECT_EQ(rilascio.front()->valori_in_tutto, -1);  // 26 letters left after the purge
  prova::finestre_come_intero(passopasso::passi_elenco, testo, true);
  prova::json_come_esito(passopasso::passi_elenco(testo, true, {600, 60}));
}

}  // namespace
