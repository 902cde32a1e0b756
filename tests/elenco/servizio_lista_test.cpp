// The list services: printing, removal of repeats, the reversed copy, loading from a real text file
// and the keyboard acquisition.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "../comune/cartella_temporanea.h"
#include "classe_lista.h"
#include "lista_aiuti.h"
#include "servizio.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A string quoted with its control characters escaped, for the names of the cases.
std::string testo(const std::string& s) { return testing::PrintToString(s); }

// One case of stampa: the list's characters and the exact text expected on standard output. An
// empty list gives a message of its own instead of a bare line end.
struct Stampa {
  const char* lista;
  const char* scritto;
  // Found by googletest through the argument's type, so a failing case is named by its quoted
  // input rather than by the raw bytes of the struct.
  friend void PrintTo(const Stampa& c, std::ostream* os) { *os << testo(c.lista); }
};

class StampaTest : public testing::TestWithParam<Stampa> {};

TEST_P(StampaTest, WritesEveryCharacterWithTwoBlanksThenALineEnd) {
  clista lista;
  riempi(lista, GetParam().lista);
  CaptureStdout();
  stampa(lista);
  EXPECT_EQ(GetCapturedStdout(), GetParam().scritto);
}

// A line end or a tab held in the list is written like any other character, with its two blanks
// after it: "a\nb" gives "a  \n  b  \n", so the second output line starts with blanks.
INSTANTIATE_TEST_SUITE_P(Servizio, StampaTest,
                         testing::Values(Stampa{"", "La lista e' vuota!\n"}, Stampa{"a", "a  \n"},
                                         Stampa{"abc", "a  b  c  \n"},
                                         Stampa{"a\nb", "a  \n  b  \n"},
                                         Stampa{"\t", "\t  \n"}));

struct Epurazione {
  const char* prima;
  const char* dopo;
  friend void PrintTo(const Epurazione& c, std::ostream* os) { *os << testo(c.prima); }
};

class EpurazioneTest : public testing::TestWithParam<Epurazione> {};

TEST_P(EpurazioneTest, KeepsOnlyTheFirstOccurrencesInTheirOrder) {
  clista lista;
  riempi(lista, GetParam().prima);
  CaptureStdout();
  epurazione(lista);
  EXPECT_EQ(GetCapturedStdout(), "");
  const std::string atteso = GetParam().dopo;
  EXPECT_EQ(avanti(lista), atteso);
  // Walking back through predlista checks the links that the forward walk never uses: for "abacb"
  // it must read "cba" after the removals.
  EXPECT_EQ(indietro(lista), std::string(atteso.rbegin(), atteso.rend()));
}

// "aaa" has a repeat right behind a removed node, which a loop that steps on after each removal
// would miss. "xyzzyx" also loses its last node, and "Aa" shows that case counts.
INSTANTIATE_TEST_SUITE_P(Servizio, EpurazioneTest,
                         testing::Values(Epurazione{"abacb", "abc"}, Epurazione{"aaa", "a"},
                                         Epurazione{"Aa", "Aa"}, Epurazione{"", ""},
                                         Epurazione{"a\n\ta\n\t", "a\n\t"},
                                         Epurazione{"xyzzyx", "xyz"}));

struct Inverso {
  const char* lista;
  const char* lista2_prima;
  const char* lista2_dopo;
  friend void PrintTo(const Inverso& c, std::ostream* os) {
    *os << testo(c.lista) << " into " << testo(c.lista2_prima);
  }
};

class OrdineInversoTest : public testing::TestWithParam<Inverso> {};

// The source must come out unchanged as well: "abc" into "z" leaves "cbaz" in lista2 and still
// "abc" in lista.
TEST_P(OrdineInversoTest, PutsTheReversedCopyInFrontOfWhatListaDueHeld) {
  clista lista, lista2;
  riempi(lista, GetParam().lista);
  riempi(lista2, GetParam().lista2_prima);
  CaptureStdout();
  ordine_inverso(lista, lista2);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(avanti(lista2), GetParam().lista2_dopo);
  EXPECT_EQ(avanti(lista), GetParam().lista);
}

INSTANTIATE_TEST_SUITE_P(Servizio, OrdineInversoTest,
                         testing::Values(Inverso{"abc", "", "cba"}, Inverso{"abc", "z", "cbaz"},
                                         Inverso{"", "z", "z"}, Inverso{"", "", ""}));

struct Trasferimento {
  // Owns its bytes because some cases are joined with + from ctrl_z; a pointer into that temporary
  // string would dangle.
  std::string file;  // bytes on disk
  const char* prima;
  std::string dopo;
  friend void PrintTo(const Trasferimento& c, std::ostream* os) {
    *os << testo(c.file) << " into " << testo(c.prima);
  }
};

class TrasferisciTest : public testing::TestWithParam<Trasferimento> {
 protected:
  // Writes `contenuto` byte for byte to a file in a folder of this run's own and opens it for
  // reading. The folder goes, the file closed first, when the test ends.
  void apri(const std::string& contenuto) {
    ASSERT_FALSE(cartella.percorso().empty()) << "no scratch folder";
    const std::string percorso = cartella.percorso() + "/elenco.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading below. Binary mode keeps each \r as given.
    std::ofstream(percorso, std::ios::binary) << contenuto;
    file.open(percorso, std::ios::in);
    ASSERT_TRUE(file.is_open());
  }
  // Declared before the stream because members are destroyed in reverse order: the file closes
  // first, then its folder goes.
  CartellaTemporanea cartella{"trasferisci"};
  std::fstream file;
};

TEST_P(TrasferisciTest, StoresAllButBlanksBeforeTheOldFirstNode) {
  const Trasferimento& caso = GetParam();
  apri(caso.file);
  clista lista;
  riempi(lista, caso.prima);
  CaptureStdout();
  trasferisci(file, lista);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(avanti(lista), caso.dopo);
  // fail() is also true after a bad read, so bad() is checked apart to tell a plain end of input
  // from an error. The cases cut short by ctrl_z must end in this same state.
  EXPECT_TRUE(file.eof() && file.fail() && !file.bad());
  EXPECT_TRUE(file.is_open());
}

// Kept apart from the text after it: in "\x1acd" the letters c and d are hex digits too and would
// be taken into the escape.
const std::string ctrl_z(1, '\x1a');

// Blanks and every \r are dropped, while tabs and line ends stay: "a b\r\nc\r\n" gives "ab\nc\n".
// Nothing from ctrl_z on is stored. The byte \xff must survive, though in a signed char it equals
// the usual end-of-file value, -1.
INSTANTIATE_TEST_SUITE_P(
    Servizio, TrasferisciTest,
    testing::Values(Trasferimento{"x y\tz\n", "", "xy\tz\n"},
                    Trasferimento{"x y\tz\n", "k", "xy\tz\nk"},
                    Trasferimento{"x y\tz\n", "km", "xy\tz\nkm"},
                    Trasferimento{"", "k", "k"}, Trasferimento{"   ", "", ""},
                    Trasferimento{"a b\r\nc\r\n", "", "ab\nc\n"},
                    Trasferimento{"a\rb\r", "", "ab"},
                    Trasferimento{"ab" + ctrl_z + "cd\n", "", "ab"},
                    Trasferimento{ctrl_z + "cd", "k", "k"},
                    Trasferimento{"\xc3\xa8\xff", "", "\xc3\xa8\xff"}));

TEST(Servizio, TrasferisciFromAStreamThatIsNotOpenLeavesTheListUnchanged) {
  std::fstream chiuso;
  clista lista;
  riempi(lista, "k");
  trasferisci(chiuso, lista);
  EXPECT_EQ(avanti(lista), "k");
}

struct Acquisizione {
  const char* prima;
  const char* tastiera;
  const char* dopo;
  // Counts each attempt to read, including the one that meets the star or the end of input: "h i
  // *" takes 3, and an empty input still takes 1.
  int richieste;  // prompts written
  friend void PrintTo(const Acquisizione& c, std::ostream* os) {
    *os << testo(c.tastiera) << " on " << testo(c.prima);
  }
};

class AcquisisciTest : public testing::TestWithParam<Acquisizione> {
 protected:
  void SetUp() override { vecchio = std::cin.rdbuf(tastiera.rdbuf()); }
  // std::cin outlives the fixture, so it gets its own buffer back before tastiera is destroyed.
  void TearDown() override {
    std::cin.rdbuf(vecchio);
    std::cin.clear();
  }
  std::stringstream tastiera;
  std::streambuf* vecchio = nullptr;
};

TEST_P(AcquisisciTest, InsertsEachCharacterBeforeTheNextOldNodeUntilTheStar) {
  const Acquisizione& caso = GetParam();
  // SetUp has already tied std::cin to this stream's buffer; str() refills that same buffer, so
  // the text reaches std::cin.
  tastiera.str(caso.tastiera);
  clista lista;
  riempi(lista, caso.prima);
  CaptureStdout();
  acquisisci(lista);
  std::string atteso =
      "\t\t--Acquisizione di una lista di caratteri--\n"
      "\t\t(Per terminare l'inserimento digitare *)\n";
  for (int i = 0; i < caso.richieste; ++i) atteso += "Inserisci un carattere: ";
  EXPECT_EQ(GetCapturedStdout(), atteso);
  EXPECT_EQ(avanti(lista), caso.dopo);
}

// With "xy" in the list, "a b c *" puts a before x and b before y, then c at the end once the old
// nodes run out: "axbyc". White space between characters is skipped, and whatever follows the star
// is not inserted.
INSTANTIATE_TEST_SUITE_P(Servizio, AcquisisciTest,
                         testing::Values(Acquisizione{"", "h i *", "hi", 3},
                                         Acquisizione{"", "\n h\n\ti*", "hi", 3},
                                         Acquisizione{"xy", "*abc", "xy", 1},
                                         Acquisizione{"xy", "a b c *", "axbyc", 4},
                                         Acquisizione{"xy", "a", "axy", 2},
                                         Acquisizione{"", "a , b. ! ?*", "a,b.!?", 7},
                                         Acquisizione{"", "-+/*x", "-+/", 4},
                                         Acquisizione{"", "", "", 1}));

}  // namespace
