// ccoda through its public operations: empty-queue answers, FIFO order, copying and assignment,
// and that every node is released (counted by a global allocation counter).
#include <gtest/gtest.h>

#include <vector>

#include "allocazioni.h"
#include "ccoda.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Empties the queue through its operations and returns the elements, front first.
std::vector<std::int32_t> svuota(ccoda& coda) {
  // The queue is left empty, so a test drains it last. Testing codavuota() first keeps leggicoda
  // and fuoricoda from writing their message.
  std::vector<std::int32_t> elementi;
  while (!coda.codavuota()) {
    elementi.push_back(coda.leggicoda());
    coda.fuoricoda();
  }
  return elementi;
}

// Appends behind whatever the queue already holds.
void riempi(ccoda& coda, std::initializer_list<std::int32_t> valori) {
  for (std::int32_t v : valori) coda.incoda(v);
}

using V = std::vector<std::int32_t>;

TEST(Ccoda, EmptyQueueAnswersAndWritesCodaVuota) {
  ccoda coda;
  EXPECT_TRUE(coda.codavuota());
  CaptureStdout();
  const std::int32_t letto = coda.leggicoda();
  coda.fuoricoda();
  EXPECT_EQ(GetCapturedStdout(), "Coda vuota\nCoda vuota\n");
  // Zero is also a legal element, so only the message or codavuota() tells an empty queue from a
  // stored 0.
  EXPECT_EQ(letto, 0);
  EXPECT_TRUE(coda.codavuota());
}

TEST(Ccoda, ReadingDoesNotRemoveAndTheQueueRefillsAfterEmptying) {
  ccoda coda;
  coda.incoda(7);
  EXPECT_EQ(coda.leggicoda(), 7);
  EXPECT_EQ(coda.leggicoda(), 7);
  coda.fuoricoda();
  EXPECT_TRUE(coda.codavuota());
  // Once the only node is gone, the next insertion has to set up the front as well as the back of
  // the queue.
  coda.incoda(8);
  EXPECT_FALSE(coda.codavuota());
  EXPECT_EQ(coda.leggicoda(), 8);
  coda.fuoricoda();
  EXPECT_TRUE(coda.codavuota());
}

TEST(Ccoda, FirstInFirstOutWithDuplicatesAndExtremes) {
  ccoda coda;
  // The 0 in the middle must come out like the others and not be taken for the answer of an empty
  // queue.
  riempi(coda, {1, 2, 2, 0, INT32_MIN, INT32_MAX, 3});
  CaptureStdout();
  EXPECT_EQ(svuota(coda), (V{1, 2, 2, 0, INT32_MIN, INT32_MAX, 3}));
  // The one message expected below comes from this read, since svuota stops without touching the
  // empty queue.
  EXPECT_EQ(coda.leggicoda(), 0);
  EXPECT_EQ(GetCapturedStdout(), "Coda vuota\n");
}

TEST(Ccoda, CopyLeavesTheSourceUnchangedAndWritesNothing) {
  for (const V& valori : {V{}, V{5}, V{1, 2, 3}}) {
    ccoda sorgente;
    for (std::int32_t v : valori) sorgente.incoda(v);
    CaptureStdout();
    // The two counts enclose the copy alone; the captured text is fetched later because its string
    // may allocate.
    const long prima = allocazioni_vive();
    ccoda copia(sorgente);
    const long dopo = allocazioni_vive();
    const std::string scritto = GetCapturedStdout();
    // One allocation for each element: none for the empty queue, three for {1, 2, 3}.
    EXPECT_EQ(dopo - prima, static_cast<long>(valori.size()));
    EXPECT_EQ(scritto, "");
    // The copy is drained before the source, so nodes shared between the two would leave the
    // source short.
    EXPECT_EQ(svuota(copia), valori);
    EXPECT_EQ(svuota(sorgente), valori);
  }
}

TEST(Ccoda, AssignmentReplacesAndReleasesTheTargetsNodes) {
  ccoda sorgente, destinazione;
  riempi(sorgente, {4, 5});
  riempi(destinazione, {9, 9, 9});
  CaptureStdout();
  const long prima = allocazioni_vive();
  ccoda& risultato = (destinazione = sorgente);
  const long dopo = allocazioni_vive();
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(&risultato, &destinazione);
  // Two nodes are made for the copies of 4 and 5 and the three old ones are released, a net change
  // of -1.
  EXPECT_EQ(dopo - prima, 2 - 3);
  EXPECT_EQ(svuota(destinazione), (V{4, 5}));
  EXPECT_EQ(svuota(sorgente), (V{4, 5}));
}

TEST(Ccoda, AssigningAnEmptyQueueEmptiesTheTarget) {
  ccoda vuota, destinazione;
  riempi(destinazione, {1, 2});
  const long prima = allocazioni_vive();
  destinazione = vuota;
  // Nothing is allocated for an empty source, so the change is just the two released nodes.
  EXPECT_EQ(allocazioni_vive() - prima, -2);
  EXPECT_TRUE(destinazione.codavuota());
  EXPECT_TRUE(vuota.codavuota());
}

// Two queues side by side in one array, assigned each way: only the very same queue is left alone.
TEST(Ccoda, AssignmentBetweenNeighboursInOneArray) {
  // The first pass assigns q[1] to q[0], the second q[0] to q[1], each on a fresh array, so the
  // target lies once before and once after its source.
  for (int destinazione : {0, 1}) {
    ccoda q[2];
    const int sorgente = 1 - destinazione;
    riempi(q[sorgente], {4, 5});
    riempi(q[destinazione], {9});
    q[destinazione] = q[sorgente];
    EXPECT_EQ(svuota(q[destinazione]), (V{4, 5})) << "q[" << destinazione << "] = q[" << sorgente << "]";
    EXPECT_EQ(svuota(q[sorgente]), (V{4, 5})) << "q[" << destinazione << "] = q[" << sorgente << "]";
  }
}

TEST(Ccoda, SelfAssignmentLeavesTheQueueUnchanged) {
  ccoda coda;
  riempi(coda, {1, 2});
  ccoda& stessa = coda;
  const long prima = allocazioni_vive();
  // Releasing the target's nodes before copying would destroy the very elements to be copied, so
  // the same queue must be recognised and kept with its two nodes.
  coda = stessa;
  EXPECT_EQ(allocazioni_vive(), prima);
  EXPECT_EQ(svuota(coda), (V{1, 2}));
}

TEST(Ccoda, DestructorReleasesEveryNodeSilently) {
  const long prima = allocazioni_vive();
  CaptureStdout();
  {
    ccoda coda;
    for (std::int32_t i = 0; i < 1000; ++i) coda.incoda(i);
  }
  // Destroying a filled queue must not go through the operations that complain once it is empty.
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(allocazioni_vive(), prima);
}

}  // namespace
