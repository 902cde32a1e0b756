// The search-tree services on the tree of the sample session, on an empty tree, from a node below
// the root, at the ends of the 32-bit range and on chains as tall as the dialogue's long cases,
// which run under a small stack.
#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "classe_alberobin.h"
#include "servizio.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using nodo = alberobin::nodo;

// The sample session's tree: 50 (30 (20, 40), 70).
class Ricerca : public testing::Test {
 protected:
  // The order fixes the shape: 50 arrives first and becomes the root, and the closing 30 and 50
  // are repeats that must add nothing. The root is asked for again at each pass because it exists
  // only after the first insertion.
  void SetUp() override {
    for (alberobin::tipoelem v : {50, 30, 70, 20, 40, 30, 50})
      inseriscivalore(v, albero.binradice(), albero);
  }
  // Holds only for the shape SetUp builds, where 30 is the root's left child and the one inner
  // node below it.
  nodo trenta() const { return albero.figliosinistro(albero.binradice()); }
  alberobin albero;
};

TEST_F(Ricerca, InsertionHangsEachNewValueInSearchOrderAndDropsRepeats) {
  const nodo radice = albero.binradice();
  ASSERT_EQ(albero.legginodo(radice), 50);
  EXPECT_EQ(albero.legginodo(trenta()), 30);
  EXPECT_EQ(albero.legginodo(albero.figliodestro(radice)), 70);
  EXPECT_EQ(albero.legginodo(albero.figliosinistro(trenta())), 20);
  EXPECT_EQ(albero.legginodo(albero.figliodestro(trenta())), 40);
  EXPECT_EQ(albero.binpadre(albero.figliodestro(trenta())), trenta());
  // Any repeat that was kept would hang under one of these leaves, the second 30 below 20 or 40
  // and the second 50 below 40 or 70, so six empty places show that both were dropped.
  for (nodo foglia : {albero.figliosinistro(trenta()), albero.figliodestro(trenta()),
                      albero.figliodestro(radice)}) {
    EXPECT_TRUE(albero.sinistrovuoto(foglia));
    EXPECT_TRUE(albero.destrovuoto(foglia));
  }
}

TEST_F(Ricerca, PreorderWritesANodeThenItsLeftThenItsRightSubtree) {
  CaptureStdout();
  preordine(albero.binradice(), albero);
  EXPECT_EQ(GetCapturedStdout(), "50\n30\n20\n40\n70\n");
  // Started at 30, the walk must end with that subtree, without climbing back to 50 and on to 70.
  CaptureStdout();
  preordine(trenta(), albero);
  EXPECT_EQ(GetCapturedStdout(), "30\n20\n40\n");
}

// A leaf counts 0; from the root the longest way down is 50, 30, 20, two edges.
TEST_F(Ricerca, HeightInEdgesOfTheSubtreeUnderTheNode) {
  EXPECT_EQ(profondita(albero.binradice(), albero), 2);
  EXPECT_EQ(profondita(trenta(), albero), 1);
  EXPECT_EQ(profondita(albero.figliodestro(albero.binradice()), albero), 0);
}

// One value looked for from the root: whether it is there, its depth and the path sum (-1 for
// both when it is absent).
struct Cercato {
  alberobin::tipoelem valore;
  bool presente;
  std::int32_t profondita;
  // Wider than the values, since a sum along a path can pass 32 bits.
  std::int64_t somma;
  // GoogleTest finds this by argument-dependent lookup and names a failing case by its value
  // instead of dumping the struct's bytes.
  friend void PrintTo(const Cercato& c, std::ostream* os) { *os << c.valore; }
};

class Cerca : public Ricerca, public testing::WithParamInterface<Cercato> {};

TEST_P(Cerca, PresenceDepthAndPathSum) {
  const Cercato& c = GetParam();
  // One capture spans all three calls: on a tree with nodes they write nothing, even when the
  // value is absent.
  CaptureStdout();
  EXPECT_EQ(ricerca(c.valore, albero.binradice(), albero), c.presente);
  EXPECT_EQ(profonditaelemento(c.valore, albero.binradice(), albero), c.profondita);
  EXPECT_EQ(sommapercorso(c.valore, albero.binradice(), albero), c.somma);
  EXPECT_EQ(GetCapturedStdout(), "");
}

// For 40 the path is 50, 30, 40: depth 2, sum 120. The absent values run out at different empty
// places, such as 35 to the left of 40 and 60 to the left of 70.
INSTANTIATE_TEST_SUITE_P(
    Albero, Cerca,
    testing::Values(Cercato{50, true, 0, 50}, Cercato{30, true, 1, 80}, Cercato{70, true, 1, 120},
                    Cercato{20, true, 2, 100}, Cercato{40, true, 2, 120},
                    Cercato{35, false, -1, -1}, Cercato{45, false, -1, -1},
                    Cercato{60, false, -1, -1}, Cercato{80, false, -1, -1},
                    Cercato{10, false, -1, -1}, Cercato{0, false, -1, -1},
                    Cercato{-1, false, -1, -1}, Cercato{INT32_MIN, false, -1, -1},
                    Cercato{INT32_MAX, false, -1, -1}));

// Depth and sum start at the given node: 40 is one edge below 30 and sums to 30 + 40 = 70. The
// values 50 and 70 are in the tree but outside this subtree, so they count as absent.
TEST_F(Ricerca, FromANodeBelowTheRootOnlyItsSubtreeCounts) {
  EXPECT_TRUE(ricerca(40, trenta(), albero));
  EXPECT_FALSE(ricerca(70, trenta(), albero));
  EXPECT_EQ(profonditaelemento(40, trenta(), albero), 1);
  EXPECT_EQ(profonditaelemento(50, trenta(), albero), -1);
  EXPECT_EQ(sommapercorso(40, trenta(), albero), 70);
  EXPECT_EQ(sommapercorso(70, trenta(), albero), -1);
}

TEST(RicercaVuota, EmptyTreeSaysSoOnceAPerCallAndGivesTheEmptyResults) {
  alberobin albero;
  CaptureStdout();
  preordine(nullptr, albero);
  EXPECT_EQ(GetCapturedStdout(), "\tAlbero privo di elementi!\n");
  CaptureStdout();
  EXPECT_FALSE(ricerca(5, nullptr, albero));
  EXPECT_EQ(GetCapturedStdout(), "\tAlbero privo di elementi!\n");
  // These three stay silent on an empty tree, unlike preordine and ricerca. Height 0 is also what
  // a lone root gives, so it does not tell the two apart.
  CaptureStdout();
  EXPECT_EQ(profondita(nullptr, albero), 0);
  EXPECT_EQ(sommapercorso(5, nullptr, albero), -1);
  EXPECT_EQ(profonditaelemento(5, nullptr, albero), -1);
  EXPECT_EQ(GetCapturedStdout(), "");
}

TEST(RicercaVuota, FirstValueBecomesAChildlessRoot) {
  alberobin albero;
  inseriscivalore(0, nullptr, albero);
  ASSERT_FALSE(albero.binalberovuoto());
  EXPECT_EQ(albero.legginodo(albero.binradice()), 0);
  EXPECT_EQ(profondita(albero.binradice(), albero), 0);
  EXPECT_EQ(profonditaelemento(0, albero.binradice(), albero), 0);
  // A sum of 0 is a found value here; absence is -1.
  EXPECT_EQ(sommapercorso(0, albero.binradice(), albero), 0);
}

TEST(RicercaEstremi, PathSumBeyondThirtyTwoBitsIsExact) {
  alberobin albero;
  for (alberobin::tipoelem v : {INT32_MAX, INT32_MAX - 1, INT32_MAX - 2})
    inseriscivalore(v, albero.binradice(), albero);
  // The cast comes before the product, which would overflow in 32 bits; the expected sum is
  // 6442450938.
  EXPECT_EQ(sommapercorso(INT32_MAX - 2, albero.binradice(), albero),
            3 * static_cast<std::int64_t>(INT32_MAX) - 3);
  EXPECT_EQ(profonditaelemento(INT32_MAX - 2, albero.binradice(), albero), 2);
}

// A chain of the values 1..n in either order; the deepest one is looked for. The walks are loops,
// so the height of the chain costs no stack.
void catena(bool crescente) {
  constexpr std::int32_t n = 20000;
  alberobin albero;
  for (std::int32_t i = 1; i <= n; ++i)
    inseriscivalore(crescente ? i : n + 1 - i, albero.binradice(), albero);
  // The last value inserted is the deepest, n - 1 = 19999 edges below the root.
  const std::int32_t ultimo = crescente ? n : 1;
  EXPECT_EQ(profondita(albero.binradice(), albero), n - 1);
  EXPECT_TRUE(ricerca(ultimo, albero.binradice(), albero));
  EXPECT_EQ(profonditaelemento(ultimo, albero.binradice(), albero), n - 1);
  EXPECT_EQ(sommapercorso(ultimo, albero.binradice(), albero),
            static_cast<std::int64_t>(n) * (n + 1) / 2);
  // One past the deepest value, so the search goes down the whole chain before it finds nothing.
  EXPECT_EQ(sommapercorso(crescente ? n + 1 : 0, albero.binradice(), albero), -1);
}

// Rising values hang only to the right and falling ones only to the left, so the two runs cover
// both directions.
TEST(Catena, RisingValues) { catena(true); }
TEST(Catena, FallingValues) { catena(false); }

}  // namespace
