// The warehouse services on small trees, at the edges of the 16-bit totals, and on chains as tall
// as the dialogue's long cases, which run under a small stack.
#include <cstdint>
#include <tuple>

#include <gtest/gtest.h>

#include "classe_alberobin.h"
#include "servizio.h"

namespace {

// The stock of the sample session: 5 with 10, 3 with 4, 5 with 7, and -4 with 9.
class Magazzino : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [codice, pezzi] : {std::pair<int16_t, int16_t>{5, 10}, {3, 4}, {5, 7}, {-4, 9}})
      ASSERT_TRUE(inserisci(codice, pezzi, albero.binradice(), albero));
  }
  std::int16_t totale(std::int16_t codice) {
    return ricercaquantita(codice, albero.binradice(), albero);
  }
  alberobin albero;
};

TEST_F(Magazzino, RepeatedCodeAddsUpAndNewCodesHangInSearchOrder) {
  const alberobin::nodo radice = albero.binradice();
  EXPECT_EQ(albero.legginodo(radice), 5);
  EXPECT_TRUE(albero.destrovuoto(radice));
  const alberobin::nodo tre = albero.figliosinistro(radice);
  EXPECT_EQ(albero.legginodo(tre), 3);
  EXPECT_TRUE(albero.destrovuoto(tre));
  const alberobin::nodo meno_quattro = albero.figliosinistro(tre);
  EXPECT_EQ(albero.legginodo(meno_quattro), -4);
  EXPECT_EQ(albero.binpadre(meno_quattro), tre);
  EXPECT_EQ(leggiquantita(radice), 17);
  EXPECT_EQ(leggiquantita(tre), 4);
  EXPECT_EQ(leggiquantita(meno_quattro), 9);
}

TEST_F(Magazzino, SearchYieldsTheTotalOrMinusOneWhenAbsent) {
  EXPECT_EQ(totale(5), 17);
  EXPECT_EQ(totale(3), 4);
  EXPECT_EQ(totale(-4), 9);
  for (std::int16_t assente : {8, 0, 4, -5, 32767, -32768}) {
    EXPECT_EQ(totale(assente), -1) << assente;
    EXPECT_EQ(cercanodo(assente, albero.binradice(), albero), nullptr) << assente;
  }
}

TEST_F(Magazzino, SearchCanStartBelowTheRoot) {
  const alberobin::nodo tre = albero.figliosinistro(albero.binradice());
  EXPECT_EQ(ricercaquantita(-4, tre, albero), 9);
  EXPECT_EQ(ricercaquantita(5, tre, albero), -1);
}

TEST_F(Magazzino, TotalOfMinusOneIsStillPresent) {
  ASSERT_TRUE(inserisci(3, -5, albero.binradice(), albero));
  EXPECT_EQ(totale(3), -1);
  const alberobin::nodo tre = cercanodo(3, albero.binradice(), albero);
  ASSERT_NE(tre, nullptr);
  EXPECT_EQ(albero.legginodo(tre), 3);
}

TEST(MagazzinoVuoto, SearchOnAnEmptyTreeFindsNothingAndReadsNoNode) {
  alberobin albero;
  EXPECT_EQ(ricercaquantita(5, nullptr, albero), -1);
  EXPECT_EQ(cercanodo(5, nullptr, albero), nullptr);
}

TEST(MagazzinoVuoto, FirstCodeBecomesTheRootWithItsQuantity) {
  alberobin albero;
  EXPECT_TRUE(inserisci(-7, 0, nullptr, albero));
  ASSERT_FALSE(albero.binalberovuoto());
  EXPECT_EQ(albero.legginodo(albero.binradice()), -7);
  EXPECT_EQ(leggiquantita(albero.binradice()), 0);
}

// A second quantity for a code already holding `primo`: accepted or refused, and the total after.
class Somma : public ::testing::TestWithParam<std::tuple<int16_t, int16_t, bool, int16_t>> {};

TEST_P(Somma, TotalStaysWithinSixteenBits) {
  const auto [primo, secondo, accettato, totale] = GetParam();
  alberobin albero;
  ASSERT_TRUE(inserisci(9, primo, albero.binradice(), albero));
  EXPECT_EQ(inserisci(9, secondo, albero.binradice(), albero), accettato);
  EXPECT_EQ(ricercaquantita(9, albero.binradice(), albero), totale);
  EXPECT_TRUE(albero.sinistrovuoto(albero.binradice()));
  EXPECT_TRUE(albero.destrovuoto(albero.binradice()));
}

INSTANTIATE_TEST_SUITE_P(
    Margini, Somma,
    ::testing::Values(std::make_tuple(30000, 20000, false, 30000),
                      std::make_tuple(30000, 2767, true, 32767),
                      std::make_tuple(32767, 1, false, 32767),
                      std::make_tuple(-30000, -2768, true, -32768),
                      std::make_tuple(-32768, -1, false, -32768),
                      std::make_tuple(-32768, -32768, false, -32768),
                      std::make_tuple(32767, -32768, true, -1),
                      std::make_tuple(5, -6, true, -1),
                      std::make_tuple(5, 0, true, 5)));

// A chain of `quanti` codes from `primo` by `passo`, each with a quantity of its own, then every
// code looked up. The walk is a loop, so the height of the chain costs no stack.
void catena(int primo, int passo, int quanti) {
  alberobin albero;
  auto pezzi = [](int codice) { return static_cast<int16_t>(codice % 1000 + 1); };
  for (int i = 0, c = primo; i < quanti; ++i, c += passo)
    ASSERT_TRUE(inserisci(static_cast<int16_t>(c), pezzi(c), albero.binradice(), albero));
  for (int i = 0, c = primo; i < quanti; ++i, c += passo) {
    const alberobin::nodo n = cercanodo(static_cast<int16_t>(c), albero.binradice(), albero);
    ASSERT_NE(n, nullptr) << c;
    ASSERT_EQ(leggiquantita(n), pezzi(c)) << c;
  }
  EXPECT_EQ(ricercaquantita(static_cast<int16_t>(primo + passo * quanti), albero.binradice(),
                            albero), -1);
}

TEST(Catena, RisingCodesAreAllFound) { catena(-10000, 1, 20000); }
TEST(Catena, FallingCodesAreAllFound) { catena(10000, -1, 20000); }

}  // namespace
