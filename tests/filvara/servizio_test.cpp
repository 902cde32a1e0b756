// filvara's services. The acquisition: what it appends to a queue that may hold elements already,
// what it writes and where it stops. The display: what it writes for an empty and a filled queue,
// and that the caller's queue ends with the same elements in the same order, every node of the
// copy released.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "allocazioni.h"
#include "ccoda.h"
#include "servizio.h"

namespace {

std::vector<std::int32_t> elementi(ccoda& coda) {
  std::vector<std::int32_t> valori;
  for (; !coda.codavuota(); coda.fuoricoda()) valori.push_back(coda.leggicoda());
  return valori;
}

const std::string intestazione =
    "\t\t -- Acquisizione di una coda di interi positivi --\n"
    "(Per terminare inserire un numero negativo)\n";
const std::string prompt = "\tInserire un intero positivo: ";

struct Acquisizione {
  const char* nome;
  std::vector<std::int32_t> prima;   // the queue before
  const char* ingresso;
  std::vector<std::int32_t> dopo;    // the queue after
  int prompt;                        // how many prompts are written
  const char* rifiuti;               // standard error
  const char* resto;                 // the input left unread
  friend void PrintTo(const Acquisizione& c, std::ostream* os) { *os << c.nome; }
};

class AcquisiscicodaTest : public testing::TestWithParam<Acquisizione> {
 protected:
  // The standard streams on strings for the test, as they were afterwards.
  void SetUp() override {
    ingresso.str(GetParam().ingresso);
    cin_ = std::cin.rdbuf(ingresso.rdbuf());
    cout_ = std::cout.rdbuf(uscita.rdbuf());
    cerr_ = std::cerr.rdbuf(errore.rdbuf());
  }
  void TearDown() override {
    std::cin.rdbuf(cin_);
    std::cout.rdbuf(cout_);
    std::cerr.rdbuf(cerr_);
    std::cin.clear();
  }

  std::istringstream ingresso;
  std::ostringstream uscita;
  std::ostringstream errore;

 private:
  std::streambuf* cin_ = nullptr;
  std::streambuf* cout_ = nullptr;
  std::streambuf* cerr_ = nullptr;
};

TEST_P(AcquisiscicodaTest, AppendsEachValueUntilANegativeOneOrTheEnd) {
  const Acquisizione& caso = GetParam();
  ccoda coda;
  for (std::int32_t v : caso.prima) coda.incoda(v);
  acquisiscicoda(coda);
  std::string attesa = intestazione;
  for (int i = 0; i < caso.prompt; ++i) attesa += prompt;
  EXPECT_EQ(uscita.str(), attesa);
  EXPECT_EQ(errore.str(), caso.rifiuti);
  EXPECT_EQ(elementi(coda), caso.dopo);
  std::string resto(std::istreambuf_iterator<char>(ingresso), {});
  EXPECT_EQ(resto, caso.resto);
}

INSTANTIATE_TEST_SUITE_P(
    Servizio, AcquisiscicodaTest,
    testing::Values(
        Acquisizione{"AfterWhatTheQueueHolds", {9}, "3 0 -2 7\n", {9, 3, 0}, 3, "", " 7\n"},
        Acquisizione{"EndOfInput", {}, "4 4", {4, 4}, 3, "", ""},
        Acquisizione{"NothingToRead", {5}, "", {5}, 1, "", ""},
        Acquisizione{"RefusedToken", {}, "x 1 -1", {1}, 3,
                     "Valore non valido: \"x\" non e' un intero tra -2147483648 e 2147483647; "
                     "inserirlo di nuovo.\n",
                     ""}),
    [](const testing::TestParamInfo<Acquisizione>& info) { return std::string(info.param.nome); });

struct Visualizzazione {
  std::vector<std::int32_t> coda;
  const char* scritto;
  friend void PrintTo(const Visualizzazione& c, std::ostream* os) {
    *os << testing::PrintToString(c.coda);
  }
};

class VisualizzacodaTest : public testing::TestWithParam<Visualizzazione> {};

TEST_P(VisualizzacodaTest, ShowsItsCopyAndLeavesTheCallersQueueAsItWas) {
  const Visualizzazione& caso = GetParam();
  ccoda coda;
  for (std::int32_t v : caso.coda) coda.incoda(v);
  const long prima = allocazioni_vive();
  testing::internal::CaptureStdout();
  visualizzacoda(coda);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), caso.scritto);
  EXPECT_EQ(allocazioni_vive(), prima);
  EXPECT_EQ(elementi(coda), caso.coda);
}

INSTANTIATE_TEST_SUITE_P(
    Servizio, VisualizzacodaTest,
    testing::Values(Visualizzazione{{}, "Visualizzazione di una coda vuota!\n"},
                    Visualizzazione{{0}, "\tVisualizzazione dei nodi: \n0\t"},
                    Visualizzazione{{3, 5, 0}, "\tVisualizzazione dei nodi: \n3\t5\t0\t"},
                    Visualizzazione{{4, 4, INT32_MIN, INT32_MAX},
                                    "\tVisualizzazione dei nodi: \n4\t4\t-2147483648\t2147483647\t"}));

}  // namespace
