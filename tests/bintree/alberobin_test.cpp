// alberobin through its public operations, built once per key width: the answers of an empty
// tree, parent links, misuse, removal of subtrees, the order in which nodes are released (seen by
// a replaced global allocator) and a chain too deep for any recursion.
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <type_traits>
#include <vector>

#include "allocazioni.h"
#include "classe_alberobin.h"

namespace {

using nodo = alberobin::nodo;
using tipoelem = alberobin::tipoelem;

// The build picks the key width through ALBEROBIN_BIT; with 16, for example, the key must be a
// signed type of 2 bytes, since 2 * 8 == 16.
static_assert(sizeof(tipoelem) * 8 == ALBEROBIN_BIT && std::is_signed_v<tipoelem>);
static_assert(std::is_same_v<decltype(alberobin::s_nodo::numpezzi), tipoelem>);
static_assert(std::is_same_v<alberobin::boolean, bool>);
// The tree releases its nodes when it is destroyed, so two copies sharing the same nodes would
// release them twice.
static_assert(!std::is_copy_constructible_v<alberobin> && !std::is_copy_assignable_v<alberobin>);

// A root of key `chiave` handed to an empty tree, as the programs do.
nodo radicecon(alberobin& albero, tipoelem chiave) {
  // The node must come from new, because the tree takes it over and releases it. The tree must be
  // empty: otherwise the new node would not be taken and would leak, and the key would overwrite
  // that of the root already there.
  albero.insbinradice(new alberobin::s_nodo);
  albero.scrivinodo(chiave, albero.binradice());
  return albero.binradice();
}

// Adds a left child and gives it back, so that calls can be chained downwards. The place must be
// free, since an insertion on an occupied one ends the process; the new node is then fetched
// through its parent.
nodo sinistro(alberobin& albero, nodo n, tipoelem chiave) {
  albero.insfigliosinistro(n);
  albero.scrivinodo(chiave, albero.figliosinistro(n));
  return albero.figliosinistro(n);
}

nodo destro(alberobin& albero, nodo n, tipoelem chiave) {
  albero.insfigliodestro(n);
  albero.scrivinodo(chiave, albero.figliodestro(n));
  return albero.figliodestro(n);
}

// The tree 1 (2 (4, 5), 3 (-, 6)), its nodes by key.
struct Esempio {
  alberobin albero;
  // Indexed by key, so n[4] is the node of key 4; place 0 belongs to no key and stays null.
  nodo n[7] = {};
  Esempio() {
    // Parents come before their children, because each call hangs the new node under one stored by
    // an earlier line.
    n[1] = radicecon(albero, 1);
    n[2] = sinistro(albero, n[1], 2);
    n[3] = destro(albero, n[1], 3);
    n[4] = sinistro(albero, n[2], 4);
    n[5] = destro(albero, n[2], 5);
    n[6] = destro(albero, n[3], 6);
  }
};

// The answers of an empty tree for the node `n`, which it must not read: null, or a node of no
// tree whose links all lead back to itself.
void expectvuoto(const alberobin& albero, nodo n) {
  EXPECT_TRUE(albero.binalberovuoto());
  EXPECT_EQ(albero.binradice(), nullptr);
  EXPECT_EQ(albero.binpadre(n), nullptr);
  EXPECT_EQ(albero.figliosinistro(n), nullptr);
  EXPECT_EQ(albero.figliodestro(n), nullptr);
  EXPECT_TRUE(albero.sinistrovuoto(n));
  EXPECT_TRUE(albero.destrovuoto(n));
  // With no root the key read is 0, whatever the node itself holds: the node used below has 7.
  EXPECT_EQ(albero.legginodo(n), 0);
}

void expectvuoto(const alberobin& albero) { expectvuoto(albero, nullptr); }

TEST(Alberobin, EmptyTreeAnswersWithoutReadingTheNode) {
  alberobin::s_nodo estraneo{7, 8, nullptr, nullptr, nullptr};
  // With these links, a method that read the node would answer &estraneo instead of null, and one
  // that walked down from it would never reach an end.
  estraneo.sinistro = estraneo.padre = estraneo.destro = &estraneo;
  // The cast gives both elements one type, which the list needs to be deduced; a bare nullptr
  // beside &estraneo would not compile.
  for (nodo n : {static_cast<nodo>(nullptr), &estraneo}) {
    alberobin albero;
    expectvuoto(albero, n);
    const long prima = allocazioni_vive();
    testing::internal::CaptureStdout();
    // Removal on an empty tree is a silent no-op, unlike the insertion of a child, which prints a
    // message and ends the process.
    albero.cancsottobinalbero(n);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(allocazioni_vive(), prima);
    expectvuoto(albero, n);
  }
  EXPECT_EQ(estraneo.codice, 7);
  EXPECT_EQ(estraneo.numpezzi, 8);
  EXPECT_EQ(estraneo.sinistro, &estraneo);
  EXPECT_EQ(estraneo.padre, &estraneo);
  EXPECT_EQ(estraneo.destro, &estraneo);
}

TEST(Alberobin, RootHandedInBecomesAChildlessRoot) {
  alberobin albero;
  nodo n = new alberobin::s_nodo;
  n->sinistro = n->destro = n->padre = n;  // stale links the tree must clear
  n->numpezzi = 7;
  albero.insbinradice(n);
  EXPECT_FALSE(albero.binalberovuoto());
  EXPECT_EQ(albero.binradice(), n);
  EXPECT_EQ(albero.binpadre(n), nullptr);
  EXPECT_TRUE(albero.sinistrovuoto(n));
  EXPECT_TRUE(albero.destrovuoto(n));
  EXPECT_EQ(albero.figliosinistro(n), nullptr);
  EXPECT_EQ(albero.figliodestro(n), nullptr);
  // Only the links are reset on the way in; the caller's other data stays in the node.
  EXPECT_EQ(n->numpezzi, 7);
}

TEST(Alberobin, SecondRootHasNoEffectAndStaysTheCallers) {
  Esempio e;
  // On the stack on purpose: the caller keeps a refused root, so the tree's destructor must not
  // try to delete it.
  alberobin::s_nodo altro{9, 8, nullptr, nullptr, nullptr};
  testing::internal::CaptureStdout();
  e.albero.insbinradice(&altro);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(e.albero.binradice(), e.n[1]);
  EXPECT_EQ(e.albero.figliosinistro(e.n[1]), e.n[2]);
  EXPECT_EQ(e.albero.figliodestro(e.n[1]), e.n[3]);
  EXPECT_EQ(altro.codice, 9);
  EXPECT_EQ(altro.numpezzi, 8);
  EXPECT_EQ(altro.sinistro, nullptr);
  EXPECT_EQ(altro.padre, nullptr);
  EXPECT_EQ(altro.destro, nullptr);
}

TEST(Alberobin, ChildrenLinkBackToTheirParent) {
  Esempio e;
  const alberobin& a = e.albero;
  EXPECT_EQ(a.binpadre(e.n[1]), nullptr);
  for (int k : {2, 3}) EXPECT_EQ(a.binpadre(e.n[k]), e.n[1]);
  for (int k : {4, 5}) EXPECT_EQ(a.binpadre(e.n[k]), e.n[2]);
  EXPECT_EQ(a.binpadre(e.n[6]), e.n[3]);
  EXPECT_EQ(a.figliosinistro(e.n[2]), e.n[4]);
  EXPECT_EQ(a.figliodestro(e.n[2]), e.n[5]);
  EXPECT_TRUE(a.sinistrovuoto(e.n[3]));
  EXPECT_EQ(a.figliosinistro(e.n[3]), nullptr);
  EXPECT_FALSE(a.destrovuoto(e.n[3]));
  for (int k : {4, 5, 6}) {
    EXPECT_TRUE(a.sinistrovuoto(e.n[k]));
    EXPECT_TRUE(a.destrovuoto(e.n[k]));
  }
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(a.legginodo(e.n[k]), k);
}

TEST(Alberobin, KeysHoldTheWholeRangeOfTheirWidth) {
  alberobin albero;
  nodo r = radicecon(albero, std::numeric_limits<tipoelem>::min());
  EXPECT_EQ(albero.legginodo(r), std::numeric_limits<tipoelem>::min());
  albero.scrivinodo(std::numeric_limits<tipoelem>::max(), r);
  EXPECT_EQ(albero.legginodo(r), std::numeric_limits<tipoelem>::max());
}

// The status that exit(-1) leaves: a Windows process keeps all 32 bits of it, a POSIX parent
// sees only the low byte.
#ifdef _WIN32
constexpr int stato_meno_uno = -1;
#else
// A status of -1 has all bits set, and its low byte is 0xFF, that is 255.
constexpr int stato_meno_uno = 255;
#endif

// Runs one insertion that must end the process; its standard output is sent to standard error
// so that the death test can match the message.
#define EXPECT_NON_APPLICABILE(istruzione)                                            \
  EXPECT_EXIT(                                                                        \
      {                                                                               \
        std::cout.rdbuf(std::cerr.rdbuf());                                           \
        istruzione;                                                                   \
      },                                                                              \
      ::testing::ExitedWithCode(stato_meno_uno), "^Operazione non applicabile!\n$")

// Each death test statement runs in a child process, so this process outlives both exits and the
// second insertion starts from the same empty tree as the first.
TEST(AlberobinDeathTest, ChildOnAnEmptyTreeEndsTheProcess) {
  alberobin albero;
  EXPECT_NON_APPLICABILE(albero.insfigliosinistro(nullptr));
  EXPECT_NON_APPLICABILE(albero.insfigliodestro(nullptr));
  expectvuoto(albero);
}

TEST(AlberobinDeathTest, ChildWhereOneExistsEndsTheProcessLeavingTheTree) {
  Esempio e;
  // Node 2 already has 4 on its left and node 3 has 6 on its right, so both places are taken.
  EXPECT_NON_APPLICABILE(e.albero.insfigliosinistro(e.n[2]));
  EXPECT_NON_APPLICABILE(e.albero.insfigliodestro(e.n[3]));
  EXPECT_EQ(e.albero.figliosinistro(e.n[2]), e.n[4]);
  EXPECT_EQ(e.albero.figliodestro(e.n[3]), e.n[6]);
}

TEST(Alberobin, RemovingALeftSubtreeClearsOnlyThatLink) {
  Esempio e;
  // Counted after the example is built, so its six nodes are included; removing 2 with its
  // children 4 and 5 takes away three.
  const long prima = allocazioni_vive();
  e.albero.cancsottobinalbero(e.n[2]);
  EXPECT_EQ(allocazioni_vive(), prima - 3);
  EXPECT_TRUE(e.albero.sinistrovuoto(e.n[1]));
  EXPECT_EQ(e.albero.figliodestro(e.n[1]), e.n[3]);
  EXPECT_EQ(e.albero.figliodestro(e.n[3]), e.n[6]);
  EXPECT_EQ(e.albero.binpadre(e.n[6]), e.n[3]);
  EXPECT_EQ(e.albero.legginodo(e.n[6]), 6);
  // The freed place takes a new child again.
  sinistro(e.albero, e.n[1], 7);
  EXPECT_EQ(e.albero.legginodo(e.albero.figliosinistro(e.n[1])), 7);
}

TEST(Alberobin, RemovingARightSubtreeClearsOnlyThatLink) {
  Esempio e;
  const long prima = allocazioni_vive();
  e.albero.cancsottobinalbero(e.n[3]);
  // Nodes 3 and 6 are gone; removing the leaf 5 below brings the total to three.
  EXPECT_EQ(allocazioni_vive(), prima - 2);
  EXPECT_TRUE(e.albero.destrovuoto(e.n[1]));
  EXPECT_EQ(e.albero.figliosinistro(e.n[1]), e.n[2]);
  EXPECT_EQ(e.albero.figliosinistro(e.n[2]), e.n[4]);
  EXPECT_EQ(e.albero.figliodestro(e.n[2]), e.n[5]);
  e.albero.cancsottobinalbero(e.n[5]);
  EXPECT_EQ(allocazioni_vive(), prima - 3);
  EXPECT_TRUE(e.albero.destrovuoto(e.n[2]));
  EXPECT_FALSE(e.albero.sinistrovuoto(e.n[2]));
}

TEST(Alberobin, RemovingTheRootEmptiesTheTreeChildrenFirstLeftBeforeRight) {
  Esempio e;
  const long prima = allocazioni_vive();
  registra_rilasci();
  e.albero.cancsottobinalbero(e.n[1]);
  // Read before rilasci_registrati, whose returned vector allocates and would raise the count by
  // one.
  const long dopo = allocazioni_vive();
  const std::vector<void*> ordine = rilasci_registrati();
  EXPECT_EQ(dopo, prima - 6);
  // Postorder: 4 and 5 before their parent 2, then 6 before 3, and the root last. The addresses
  // are only compared, as the nodes no longer exist.
  EXPECT_EQ(ordine, (std::vector<void*>{e.n[4], e.n[5], e.n[2], e.n[6], e.n[3], e.n[1]}));
  expectvuoto(e.albero);
  // An emptied tree takes a new root.
  radicecon(e.albero, 3);
  EXPECT_EQ(e.albero.legginodo(e.albero.binradice()), 3);
}

TEST(Alberobin, DestructorReleasesInTheSameOrder) {
  std::vector<void*> atteso;
  // Reserved before the count is taken, so that the assignment inside the block reuses this
  // storage; a buffer allocated there would still be live at the end and make the count prima + 1.
  atteso.reserve(6);
  const long prima = allocazioni_vive();
  {
    Esempio e;
    atteso = {e.n[4], e.n[5], e.n[2], e.n[6], e.n[3], e.n[1]};
    // Last in the block, so that what is recorded is the work of the destructor at the closing
    // brace. The expected addresses are saved above because e.n ends with the block.
    registra_rilasci();
  }
  const long dopo = allocazioni_vive();
  const std::vector<void*> ordine = rilasci_registrati();
  EXPECT_EQ(dopo, prima);
  EXPECT_EQ(ordine, atteso);
}

TEST(Alberobin, DeepChainsAreReleasedWithoutRecursion) {
  constexpr int profondita = 200000;
  const long prima = allocazioni_vive();
  // The two chains also cover both ways of release: the right one is left to the destructor, the
  // left one is removed explicitly through its root.
  for (bool adestra : {true, false}) {
    alberobin albero;
    nodo n = radicecon(albero, 0);
    // Starts from 1 because the root is already there: 199999 children and the root make 200000
    // nodes. A release that called itself once per level would need as many nested calls.
    for (int i = 1; i < profondita; ++i)
      n = adestra ? destro(albero, n, 1) : sinistro(albero, n, 1);
    EXPECT_EQ(allocazioni_vive(), prima + profondita);
    if (!adestra) albero.cancsottobinalbero(albero.binradice());
    EXPECT_EQ(allocazioni_vive(), prima + (adestra ? profondita : 0));
  }
  // Checked outside the loop, once the destructor has released the right chain too.
  EXPECT_EQ(allocazioni_vive(), prima);
}

}  // namespace
