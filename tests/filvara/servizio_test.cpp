// filvara's display: what it writes for an empty and a filled queue, and that the caller's queue
// ends with the same elements in the same order, every node of the copy released.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "allocazioni.h"
#include "ccoda.h"
#include "servizio.h"

namespace {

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
  std::vector<std::int32_t> rimasti;
  for (; !coda.codavuota(); coda.fuoricoda()) rimasti.push_back(coda.leggicoda());
  EXPECT_EQ(rimasti, caso.coda);
}

INSTANTIATE_TEST_SUITE_P(
    Servizio, VisualizzacodaTest,
    testing::Values(Visualizzazione{{}, "Visualizzazione di una coda vuota!\n"},
                    Visualizzazione{{0}, "\tVisualizzazione dei nodi: \n0\t"},
                    Visualizzazione{{3, 5, 0}, "\tVisualizzazione dei nodi: \n3\t5\t0\t"},
                    Visualizzazione{{4, 4, INT32_MIN, INT32_MAX},
                                    "\tVisualizzazione dei nodi: \n4\t4\t-2147483648\t2147483647\t"}));

}  // namespace
