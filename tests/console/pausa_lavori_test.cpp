// The pause under a shell's job control: stopped and continued in the foreground or the
// background, begun in the background, killed while stopped, and in a group the system has
// orphaned, which discards a stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "pausa_su_terminale.h"

namespace {

using namespace prova_pausa;

// Stopped during the wait (Ctrl-Z), perhaps with a key begun, and continued in the foreground:
// the settings are back while it is stopped, single-key mode returns with the pause text on a line
// of its own, the key begun is forgotten and the next key ends the pause.
struct Fermata {
  const char* nome;
  const char* prima;  // bytes of a key begun before the stop
  const char* tasto;  // the key pressed after the continue
};

void PrintTo(const Fermata& fermata, std::ostream* os) { *os << fermata.nome; }

class PausaFermata : public PausaSuTerminale, public ::testing::WithParamInterface<Fermata> {};

TEST_P(PausaFermata, StopAndContinueInTheForeground) {
  avvia_come_lavoro();
  fino_alla_pausa();
  const std::string prima = GetParam().prima;
  if (!prima.empty()) {
    scrivi(prima);
    dormi(5);  // read by the program, which waits for the rest of the key
  }
  kill(programma_, SIGTSTP);
  ASSERT_EQ(fermata(), SIGTSTP) << "not stopped";
  const std::size_t fermato = schermo_.size();
  EXPECT_TRUE(terminale_come_prima()) << "single-key mode is kept while stopped";
  // What a shell does while the job is stopped: its own settings on the terminal.
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &prima_), 0);
  comanda('f');
  ASSERT_TRUE(attendi_testo("\r\n" + prompt_pausa, fermato))
      << "the pause text is not written again after continuing: " << schermo_.substr(fermato);
  ASSERT_TRUE(attendi_modo_tasto()) << "single-key mode did not return after continuing";
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause ended without a key";
  premi_e_termina(GetParam().tasto);
}

INSTANTIATE_TEST_SUITE_P(Fermate, PausaFermata,
                         ::testing::Values(Fermata{"Key", "", "x"},
                                           Fermata{"InsideASequence", "\x1b[1", "\x1b[1;5C"},
                                           Fermata{"LoneEscape", "", "\x1b"}),
                         [](const ::testing::TestParamInfo<Fermata>& info) {
                           return std::string(info.param.nome);
                         });

// Continued in the background, the program does not take the terminal from the shell: it stops
// again, as the terminal stops a background process that changes its settings, and goes back to
// the pause once it is in the foreground.
TEST_F(PausaSuTerminale, ContinuedInTheBackgroundItStopsAgain) {
  avvia_come_lavoro();
  fino_alla_pausa();
  kill(programma_, SIGTSTP);
  ASSERT_EQ(fermata(), SIGTSTP) << "not stopped";
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &prima_), 0);
  comanda('b');
  ASSERT_EQ(fermata(), SIGTTOU) << "not stopped again in the background";
  EXPECT_TRUE(terminale_come_prima()) << "the shell's settings were changed from the background";
  const std::size_t fermato = schermo_.size();
  comanda('f');
  ASSERT_TRUE(attendi_testo("\r\n" + prompt_pausa, fermato)) << schermo_.substr(fermato);
  ASSERT_TRUE(attendi_modo_tasto());
  premi_e_termina("x");
}

// A program that reaches its pause in the background (elenco reads no input, so `elenco &` runs
// to its end) stops there, as the terminal stops a background process that changes its settings;
// brought to the foreground, it writes the pause text again and waits for a key.
TEST_F(PausaSuTerminale, PauseBegunInTheBackgroundStopsUntilTheForeground) {
  eseguibile_ = ELENCO_PATH;
  cartella_con_elenco(ELENCO_TXT);
  avvia_come_lavoro(true);
  ASSERT_EQ(fermata(), SIGTTOU) << "the background pause did not stop: " << schermo_;
  EXPECT_TRUE(terminale_come_prima()) << "the shell's settings were changed from the background";
  attendi_testo(prompt_pausa);
  const std::size_t fermato = schermo_.size();
  comanda('f');
  ASSERT_TRUE(attendi_testo("\r\n" + prompt_pausa, fermato)) << schermo_.substr(fermato);
  ASSERT_TRUE(attendi_modo_tasto());
  premi_e_termina("x");
}

// A read from its controlling terminal in the background, with SIGTTIN ignored, fails (EIO) where
// it would stop the program: the diagnostic, then the pause, which stops as any pause begun in the
// background does; brought to the foreground, it waits, and one key ends it with status 1.
TEST_F(PausaSuTerminale, ReadErrorInTheBackgroundIsReportedThenThePause) {
  ignorati_.push_back(SIGTTIN);
  avvia_come_lavoro(true);
  ASSERT_EQ(fermata(), SIGTTOU) << "no pause after the read error: " << schermo_;
  const std::string diagnostico =
      "Impossibile leggere l'ingresso del programma: errore di ingresso/uscita. Il programma "
      "termina.\r\n";
  ASSERT_TRUE(attendi_testo(prompt_intero + diagnostico + prompt_pausa)) << schermo_;
  const std::size_t fermato = schermo_.size();
  comanda('f');
  ASSERT_TRUE(attendi_testo("\r\n" + prompt_pausa, fermato)) << schermo_.substr(fermato);
  ASSERT_TRUE(attendi_modo_tasto());
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause did not wait for a key";
  premi_e_termina("x", 0, 1);
}

// The shell's `kill %1` of a stopped pause (SIGTERM, then SIGCONT to the stopped group, now in
// the background): the program ends by SIGTERM, status 143 for the shell, and the terminal is left
// as it was before the pause. Stopped by SIGSTOP, the program could not restore the settings when
// it stopped: it does so from the background.
class PausaUccisa : public PausaSuTerminale, public ::testing::WithParamInterface<int> {};

TEST_P(PausaUccisa, KillOfTheStoppedJobEndsItAndRestoresTheTerminal) {
  avvia_come_lavoro();
  fino_alla_pausa();
  kill(programma_, GetParam());
  ASSERT_EQ(fermata(), GetParam()) << "not stopped";
  comanda('k');
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the stopped program did not end on the shell's kill";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 128 + SIGTERM);
  EXPECT_TRUE(terminale_come_prima());
}

INSTANTIATE_TEST_SUITE_P(Fermate, PausaUccisa, ::testing::Values(SIGTSTP, SIGSTOP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Begun in the background with SIGTTOU ignored or blocked, the pause may change the terminal, as
// the terminal lets such a process do: it sets single-key mode and waits, and one key ends it. The
// key is not taken: a read of a background process with SIGTTIN blocked fails (EIO), which ends
// the wait.
class PausaSulloSfondoSenzaTtou : public PausaSuTerminale,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(PausaSulloSfondoSenzaTtou, PauseTakesTheTerminalAndOneKeyEndsIt) {
  (GetParam() ? bloccati_ : ignorati_).push_back(SIGTTOU);
  eseguibile_ = ELENCO_PATH;
  cartella_con_elenco(ELENCO_TXT);
  avvia_come_lavoro(true);
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto()) << "the pause did not take the terminal";
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause did not wait for a key";
  const std::size_t pausa = schermo_.rfind(prompt_pausa);
  scrivi("x");
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program did not end after one key";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  attendi_testo(prompt_pausa + "\r\n", pausa);
  EXPECT_EQ(schermo_.substr(pausa + prompt_pausa.size()), "\r\n");
  EXPECT_TRUE(terminale_come_prima());
}

INSTANTIATE_TEST_SUITE_P(Sfondo, PausaSulloSfondoSenzaTtou, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TtouBlocked" : "TtouIgnored");
                         });

// A program started straight in a terminal window, with no shell, leads its own session there: its
// group is orphaned, so the system discards a stop, typed (Ctrl-Z, which the terminal still turns
// into SIGTSTP in single-key mode) or sent. The pause puts the settings back for the stop all the
// same, then sets single-key mode again and goes on waiting; one key ends it.
class PausaOrfana : public PausaSuTerminale, public ::testing::WithParamInterface<bool> {};

TEST_P(PausaOrfana, DiscardedStopNeitherEndsNorDisturbsThePause) {
  avvia(-1, -1, true);
  fino_alla_pausa();
  // A mark on the settings that the pause does not know: gone once it has handled the stop.
  termios segnate;
  ASSERT_EQ(tcgetattr(slave_, &segnate), 0);
  segnate.c_cc[VEOL] = 'q';
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &segnate), 0);
  if (GetParam())
    scrivi("\x1a");
  else
    kill(figlio_, SIGTSTP);
  ASSERT_TRUE(entro_dieci_secondi([this] {
    termios t;
    return tcgetattr(slave_, &t) == 0 && t.c_cc[VEOL] != 'q' && !(t.c_lflag & ICANON) &&
           !(t.c_lflag & ECHO);
  })) << "single-key mode did not return after the stop";
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause ended without a key";
  premi_e_termina("x");
}

INSTANTIATE_TEST_SUITE_P(Fermate, PausaOrfana, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CtrlZTyped" : "TstpSent");
                         });

}  // namespace
