// clista through its public operations: the empty list, positions, insertion before a position,
// removal, the three misuse messages, and that every node is released (counted by the global
// allocation counter).
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "allocazioni.h"
#include "classe_lista.h"
#include "lista_aiuti.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Copying is refused at compile time, so the helpers take the list by reference and the tests
// below share one object with them.
static_assert(!std::is_copy_constructible_v<clista>, "a list is never copied");
static_assert(!std::is_copy_assignable_v<clista>, "a list is never assigned");
// One-byte elements let the tests compare a list with a std::string character by character.
static_assert(sizeof(clista::boolean) == 1 && sizeof(clista::tipoelem) == 1);

TEST(Clista, NewListIsEmptyAndRemovingAtTheEndOnlyComplains) {
  clista lista;
  CaptureStdout();
  EXPECT_TRUE(lista.listavuota());
  EXPECT_EQ(lista.primolista(), nullptr);
  // A null position stands for the end. Its predecessor is the last node, and an empty list has
  // none, so the answer is null here, whereas a one-node list answers with that node.
  EXPECT_EQ(lista.predlista(nullptr), nullptr);
  EXPECT_EQ(lista.succlista(nullptr), nullptr);
  EXPECT_TRUE(lista.finelista(nullptr));
  // Counted after the capture has begun, so that only canclista can change the number before it is
  // compared.
  const long prima = allocazioni_vive();
  lista.canclista(nullptr);
  EXPECT_EQ(allocazioni_vive(), prima);
  EXPECT_EQ(GetCapturedStdout(), "Nessun nodo da cancellare.\n");
  EXPECT_TRUE(lista.listavuota());
}

TEST(Clista, InsertingAtTheEndOfAnEmptyListMakesTheOnlyNode) {
  clista lista;
  lista.inslista('a', nullptr);
  const clista::pos p = lista.primolista();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(lista.listavuota());
  EXPECT_FALSE(lista.finelista(p));
  EXPECT_EQ(lista.leggilista(p), 'a');
  EXPECT_EQ(lista.succlista(p), nullptr);
  EXPECT_EQ(lista.predlista(p), nullptr);
  EXPECT_EQ(lista.predlista(nullptr), p);
}

TEST(Clista, PredecessorOfTheEndTheFirstAndTheLastNode) {
  clista lista;
  riempi(lista, "abc");
  // nodo_n walks forward through succlista, so the checks below hold the answers of predlista
  // against the forward links.
  const clista::pos a = nodo_n(lista, 0), b = nodo_n(lista, 1), c = nodo_n(lista, 2);
  EXPECT_EQ(lista.predlista(nullptr), c);
  EXPECT_EQ(lista.predlista(a), nullptr);
  EXPECT_EQ(lista.predlista(c), b);
  EXPECT_EQ(lista.predlista(b), a);
}

TEST(Clista, InsertionGoesBeforeThePositionAndPositionsStayOnTheirNodes) {
  clista lista;
  riempi(lista, "ab");
  const clista::pos a = nodo_n(lista, 0), b = nodo_n(lista, 1);
  lista.inslista('x', nullptr);
  EXPECT_EQ(avanti(lista), "abx");
  lista.inslista('y', lista.primolista());
  EXPECT_EQ(avanti(lista), "yabx");
  // b was taken before the two insertions above and still names the node holding 'b', now the
  // fourth: "yabx" becomes "yazbx".
  lista.inslista('z', b);
  EXPECT_EQ(avanti(lista), "yazbx");
  EXPECT_EQ(indietro(lista), "xbzay");
  EXPECT_EQ(lista.leggilista(b), 'b');
  EXPECT_EQ(lista.leggilista(a), 'a');
  EXPECT_EQ(lista.leggilista(lista.predlista(b)), 'z');
  // The new node is reached from both sides, as the successor of a and as the predecessor of b.
  EXPECT_EQ(lista.succlista(a), lista.predlista(b));
}

struct Rimozione {
  const char* prima;
  // Counted from 0, and must name an existing node: nodo_n does not check it, and a null position
  // would make canclista complain instead of removing.
  int indice;
  const char* dopo;
  friend void PrintTo(const Rimozione& c, std::ostream* os) {
    *os << c.prima << " without node " << c.indice;
  }
};

class ClistaRimozione : public testing::TestWithParam<Rimozione> {};

TEST_P(ClistaRimozione, RemovesOneNodeAndKeepsTheLinksSound) {
  const Rimozione& caso = GetParam();
  clista lista;
  riempi(lista, caso.prima);
  const clista::pos p = nodo_n(lista, caso.indice);
  CaptureStdout();
  // Both counts are taken right around canclista, before any string is built, since a string may
  // allocate and blur the difference of one node.
  const long nodi = allocazioni_vive();
  lista.canclista(p);
  const long rimasti = allocazioni_vive();
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(rimasti, nodi - 1);
  const std::string atteso = caso.dopo;
  EXPECT_EQ(avanti(lista), atteso);
  EXPECT_EQ(indietro(lista), std::string(atteso.rbegin(), atteso.rend()));
  EXPECT_EQ(lista.listavuota(), atteso.empty());
}

// The cases remove the first, a middle, the last and the only node. The last of them expects "",
// which also makes listavuota() true.
INSTANTIATE_TEST_SUITE_P(Clista, ClistaRimozione,
                         testing::Values(Rimozione{"abc", 0, "bc"}, Rimozione{"abc", 1, "ac"},
                                         Rimozione{"abc", 2, "ab"}, Rimozione{"a", 0, ""}));

TEST(Clista, ReadingAndWritingAtTheEndWriteTheirMessagesAndChangeNothing) {
  clista lista;
  riempi(lista, "ab");
  // Each call has a capture of its own, which ties each message to the operation that wrote it.
  CaptureStdout();
  const char letto = lista.leggilista(nullptr);
  const std::string lettura = GetCapturedStdout();
  CaptureStdout();
  lista.scrivilista('q', nullptr);
  const std::string scrittura = GetCapturedStdout();
  // A node may hold '\0' too, so the value alone does not tell a misuse from a real character; the
  // message does.
  EXPECT_EQ(letto, '\0');
  EXPECT_EQ(lettura, "Nodo da leggere errato.\n");
  EXPECT_EQ(scrittura, "Nodo da aggiornare errato!\n\n");
  EXPECT_EQ(avanti(lista), "ab");
}

TEST(Clista, WritingAtANodeReplacesOnlyItsCharacter) {
  clista lista;
  riempi(lista, "abc");
  CaptureStdout();
  lista.scrivilista('\xff', nodo_n(lista, 1));
  lista.scrivilista('\0', nodo_n(lista, 2));
  EXPECT_EQ(GetCapturedStdout(), "");
  // The length is given because a string built from the bare literal would stop at '\0' and lose
  // the third character.
  EXPECT_EQ(avanti(lista), std::string("a\xff\0", 3));
}

TEST(Clista, DestructorReleasesEveryNodeSilently) {
  const long prima = allocazioni_vive();
  CaptureStdout();
  {
    clista lista;
    // Taken once the empty list exists, so the difference below counts the nodes alone.
    const long vuota = allocazioni_vive();
    // The first pass inserts at a null position, the later ones before the current first node. The
    // cast makes values repeat after 256 steps, which does not matter here.
    for (int i = 0; i < 1000; ++i) lista.inslista(static_cast<char>(i), lista.primolista());
    EXPECT_EQ(allocazioni_vive() - vuota, 1000);
  }
  EXPECT_EQ(GetCapturedStdout(), "");
  // Compared only after the block has destroyed the list and the capture has ended, as the
  // starting count was taken before both.
  EXPECT_EQ(allocazioni_vive(), prima);
}

}  // namespace
