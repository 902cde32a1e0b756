// The pause's key: the whole of it and nothing after it is taken, however the terminal sends it;
// input typed ahead is dropped, and the pause waits on a terminal left with VMIN 0.
#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

#include <string>

#include "pausa_su_terminale.h"

namespace {

using namespace prova_pausa;

TEST_F(PausaSuTerminale, InputTypedAheadNeitherEndsThePauseNorIsLeftOver) {
  avvia();
  ASSERT_TRUE(attendi_testo(prompt_intero));
  // The last answer, a line more and a line begun, all in the terminal's queue before the pause.
  scrivi("-1\n5\nab");
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto()) << "the typed-ahead input ended the pause";
  EXPECT_EQ(in_coda(), 0) << "the typed-ahead input is still waiting to be read";
  ASSERT_TRUE(in_corso()) << "the typed-ahead input ended the pause";
  premi_e_termina("x");
}

// A terminal left with VMIN 0 (a read returns at once with nothing): the pause still waits.
TEST_F(PausaSuTerminale, PauseWaitsOnATerminalWithVminZero) {
  prima_.c_cc[VMIN] = 0;
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &prima_), 0);
  avvia();
  fino_alla_pausa();
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause did not wait for a key";
  premi_e_termina("x");
}

// Keys as a terminal sends them: Esc alone, escape sequences (ESC [ parameters and a final byte
// from @ to ~, ESC O and one byte, ESC and one byte), multi-byte UTF-8 characters, each in one
// write or split in two; Ctrl-S, which flow control would take; a paste of many bytes, more than
// a key. The pause takes all of the key and nothing after it: the next key, typed once the pause
// is over, is left in the terminal's queue byte for byte. DEL is not a final byte: a terminal
// sends none inside a sequence, and a terminal's own parser ignores one there, so the sequence
// goes on to the final byte after it; nor is a private parameter (? < = >, below @). Some keys are
// split where a reader that took them for shorter keys would end them: after the lead byte of a
// two-byte character, after two bytes of a three-byte one, after three of a four-byte one (led by
// F3 as well as F0), after a private parameter. Bytes that come in the same read as a whole key,
// past its end, are taken with it as a paste's are: the pause ends at once, waiting for no more.
struct Tasto {
  const char* nome;
  const char* byte;
  std::size_t divisione;  // bytes in the first write, 0 for one write
  const char* dopo;       // the next key, none when empty: what must be left in the queue
};

void PrintTo(const Tasto& tasto, std::ostream* os) { *os << tasto.nome; }

class PausaConTasto : public PausaSuTerminale, public ::testing::WithParamInterface<Tasto> {};

TEST_P(PausaConTasto, TheWholeKeyIsTakenAndNothingAfterIt) {
  const Tasto& caso = GetParam();
  // A split key left in part may only say that the machine was slow: up to five runs.
  for (int prova = 1;; ++prova) {
    avvia();
    fino_alla_pausa();
    if (HasFatalFailure() || premi(caso.byte, caso.divisione, caso.dopo, 0, prova == 5)) return;
    ricomincia();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, PausaConTasto,
    ::testing::Values(
        Tasto{"Escape", "\x1b", 0, ""}, Tasto{"Letter", "x", 0, "y"},
        Tasto{"ArrowUp", "\x1b[A", 0, "y"}, Tasto{"CsiEndingInAt", "\x1b[@", 0, "y"},
        Tasto{"F1", "\x1bOP", 0, "y"}, Tasto{"F5", "\x1b[15~", 0, "y"},
        Tasto{"CtrlArrowRight", "\x1b[1;5C", 0, "\x1b[B"}, Tasto{"AltX", "\x1bx", 0, "y"},
        Tasto{"EGrave", "\xc3\xa8", 0, "y"}, Tasto{"Euro", "\xe2\x82\xac", 0, "y"},
        Tasto{"Emoji", "\xf0\x9f\x98\x80", 0, "\xc3\xa8"},
        Tasto{"ArrowUpInTwoWrites", "\x1b[A", 1, "y"}, Tasto{"F1InTwoWrites", "\x1bOP", 2, "y"},
        Tasto{"CtrlArrowRightInTwoWrites", "\x1b[1;5C", 3, "y"},
        Tasto{"DelInsideASequenceInTwoWrites", "\x1b[\x7fx", 3, "y"},
        Tasto{"EuroInTwoWrites", "\xe2\x82\xac", 1, "y"},
        Tasto{"HiraganaAInTwoWrites", "\xe3\x81\x82", 1, "y"},
        Tasto{"EmojiInTwoWrites", "\xf0\x9f\x98\x80", 1, "y"}, Tasto{"CtrlS", "\x13", 0, "y"},
        Tasto{"Paste", "testo incollato: molti byte in una sola scrittura", 0, "y"},
        Tasto{"EGraveInTwoWrites", "\xc3\xa8", 1, "y"},
        Tasto{"EuroInTwoWritesAfterTwoBytes", "\xe2\x82\xac", 2, "y"},
        Tasto{"PrivateUsePlaneInTwoWrites", "\xf3\xb0\x80\x80", 3, "y"},
        Tasto{"PrivateParameterInTwoWrites", "\x1b[?6c", 3, "y"},
        Tasto{"F1AndALetterInOneWrite", "\x1bOPa", 0, "y"}),
    [](const ::testing::TestParamInfo<Tasto>& info) { return std::string(info.param.nome); });

}  // namespace
