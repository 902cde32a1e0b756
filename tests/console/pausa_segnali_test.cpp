// The pause and signals: one that ends a process ends the paused program with the terminal
// restored, one ignored or blocked does not disturb it, the program's handlers and mask are put
// back after it, and a hang-up of the terminal ends it within a second.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include "pausa_su_terminale.h"
#include "sistema.h"

namespace {

using namespace prova_pausa;

// A signal that ends a process from outside ends the paused program by that signal, and the
// terminal is restored first; so does a fault's signal (here sent from outside too).
class PausaConSegnale : public PausaSuTerminale, public ::testing::WithParamInterface<int> {};

TEST_P(PausaConSegnale, TerminalIsRestoredAndTheSignalEndsTheProgram) {
  avvia();
  fino_alla_pausa();
  kill(figlio_, GetParam());
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1);
  EXPECT_TRUE(WIFSIGNALED(stato));
  EXPECT_EQ(WTERMSIG(stato), GetParam());
  EXPECT_TRUE(terminale_come_prima());
}

INSTANTIATE_TEST_SUITE_P(Segnali, PausaConSegnale,
                         ::testing::Values(SIGTERM, SIGALRM, SIGUSR1, SIGSEGV),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// A signal the program ignored, or had blocked, when the pause began neither ends the pause nor
// disturbs it: the key still ends the program, with its own status.
class PausaConSegnaleRespinto : public PausaSuTerminale,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(PausaConSegnaleRespinto, SignalNeitherEndsNorDisturbsThePause) {
  const bool bloccato = GetParam();
  const int segnale = bloccato ? SIGUSR1 : SIGINT;
  (bloccato ? bloccati_ : ignorati_).push_back(segnale);
  avvia();
  fino_alla_pausa();
  kill(figlio_, segnale);
  dormi(200);
  ASSERT_TRUE(in_corso()) << "the signal ended the pause";
  premi_e_termina("x");
}

INSTANTIATE_TEST_SUITE_P(Segnali, PausaConSegnaleRespinto, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BlockedUsr1" : "IgnoredInt");
                         });

// A handler of the program's own for each signal, each a function of its own, so that one put
// back on the wrong signal shows.
volatile std::sig_atomic_t segnale_del_programma = 0;

template <int N>
void gestore_del_programma(int) {
  segnale_del_programma = N;
}

template <int... N>
constexpr std::array<void (*)(int), sizeof...(N)> gestori_del_programma(
    std::integer_sequence<int, N...>) {
  return {{&gestore_del_programma<N>...}};
}

constexpr int segnali_classici = 32;  // the signals below the real-time ones
constexpr auto gestore_di =
    gestori_del_programma(std::make_integer_sequence<int, segnali_classici>());

// What the program has on `segnale` before the pause: a handler of its own, but SIGTSTP as it
// starts and a few signals ignored, which the pause must leave ignored.
void (*gestore_trovato(int segnale))(int) {
  if (segnale == SIGTSTP) return SIG_DFL;
  if (segnale == SIGUSR2 || segnale == SIGPIPE || segnale == SIGTTIN) return SIG_IGN;
  return gestore_di[static_cast<std::size_t>(segnale)];
}

// The pause itself, in a child with the terminal as its standard streams: the handler of every
// signal and the signal mask found are there again once it has ended. The child's status is 0 if
// they are, otherwise the first signal whose handler is not back, or 99 for the mask.
TEST_F(PausaSuTerminale, HandlersAndMaskFoundArePutBack) {
  figlio_ = programma_ = fork();
  ASSERT_GE(figlio_, 0);
  if (figlio_ == 0) {
    setsid();
    dup2(slave_, 0);
    dup2(slave_, 1);
    for (int segnale = 1; segnale < segnali_classici; ++segnale) {
      struct sigaction propria = {};
      propria.sa_handler = gestore_trovato(segnale);
      sigaction(segnale, &propria, nullptr);  // refused for SIGKILL and SIGSTOP
    }
    sigset_t bloccati, dopo;
    sigemptyset(&bloccati);
    sigaddset(&bloccati, SIGUSR2);
    sigaddset(&bloccati, SIGWINCH);
    sigprocmask(SIG_SETMASK, &bloccati, nullptr);
    console::sistema::pausa();
    sigprocmask(SIG_SETMASK, nullptr, &dopo);
    for (int segnale = 1; segnale < segnali_classici; ++segnale) {
      if (segnale == SIGKILL || segnale == SIGSTOP) continue;
      struct sigaction ora;
      sigaction(segnale, nullptr, &ora);
      if (ora.sa_handler != gestore_trovato(segnale)) _exit(segnale);
    }
    for (int segnale = 1; segnale < segnali_classici; ++segnale)
      if (sigismember(&dopo, segnale) != sigismember(&bloccati, segnale)) _exit(99);
    _exit(0);
  }
  ASSERT_TRUE(attendi_testo(prompt_pausa));
  ASSERT_TRUE(attendi_modo_tasto());
  premi_e_termina("x");
}

// The terminal hangs up during the pause (its other side is closed): the program ends within a
// second, by SIGHUP when the terminal is its controlling one, otherwise as at the end of input
// with its own status; it never spins.
class PausaRiagganciata : public PausaSuTerminale, public ::testing::WithParamInterface<bool> {};

TEST_P(PausaRiagganciata, ProgramEndsWithinASecond) {
  const bool controllo = GetParam();
  avvia(-1, -1, controllo);
  fino_alla_pausa();
  const auto chiuso = std::chrono::steady_clock::now();
  close(master_);
  master_ = -1;
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program did not end after the hang-up";
  EXPECT_LT(std::chrono::steady_clock::now() - chiuso, std::chrono::seconds(1));
  if (controllo) {
    EXPECT_TRUE(WIFSIGNALED(stato));
    EXPECT_EQ(WTERMSIG(stato), SIGHUP);
  } else {
    EXPECT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminali, PausaRiagganciata, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ControllingTerminal" : "OtherTerminal");
                         });

}  // namespace
