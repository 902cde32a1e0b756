// The final pause on a real terminal: filvara is started on a pseudo-terminal and answered. It must
// pause only when both its input and its output are the terminal, ignore what was typed ahead, end
// after a single key without Enter and take all of that key's bytes, survive a stop and continue,
// and leave the terminal as it was.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

const std::string prompt_intero = "Inserire un intero positivo: ";
const std::string prompt_pausa = "Premere un tasto per continuare . . . ";

bool stesse_impostazioni(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::string(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
                                       std::string(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

// Checks `condizione` every 10 ms until it holds, for at most ten seconds.
bool entro_dieci_secondi(const std::function<bool()>& condizione) {
  const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condizione()) {
    if (std::chrono::steady_clock::now() > fine) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Whether the process is stopped, as /proc tells (the state follows the parenthesised name).
bool fermo(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string riga;
  std::getline(stat, riga);
  const std::size_t nome = riga.rfind(')');
  return nome != std::string::npos && nome + 2 < riga.size() && riga[nome + 2] == 'T';
}

// Runs filvara on the given descriptors, the terminal's slave side as standard error.
[[noreturn]] void esegui(int ingresso, int uscita, int terminale) {
  dup2(ingresso, 0);
  dup2(uscita, 1);
  dup2(terminale, 2);
  closefrom(3);
  execl(FILVARA_PATH, "filvara", static_cast<char*>(nullptr));
  _exit(127);
}

class PausaSuTerminale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave_, &prima_), 0);
  }

  void TearDown() override {
    if (figlio_ > 0 && !terminato_) {
      if (programma_ != figlio_) kill(programma_, SIGKILL);
      kill(figlio_, SIGKILL);
      waitpid(figlio_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }

  // Starts filvara in a session of its own, each standard stream on the terminal unless another
  // descriptor is given for it.
  void avvia(int ingresso = -1, int uscita = -1) {
    figlio_ = programma_ = fork();
    ASSERT_GE(figlio_, 0);
    if (figlio_ == 0) {
      setsid();
      esegui(ingresso >= 0 ? ingresso : slave_, uscita >= 0 ? uscita : slave_, slave_);
    }
  }

  // Starts filvara as a shell with job control does: a process leads a session whose controlling
  // terminal is the pseudo-terminal and waits for filvara (through its stops) to end with its
  // status; filvara runs in a process group of its own, in the foreground. Its group is not
  // orphaned, so a stop signal stops it instead of being discarded.
  void avvia_come_lavoro() {
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    figlio_ = fork();
    ASSERT_GE(figlio_, 0);
    if (figlio_ == 0) {
      close(tubo[0]);
      if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) < 0) _exit(126);
      const pid_t programma = fork();
      if (programma < 0) _exit(126);
      if (programma == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(slave_, getpid());
        signal(SIGTTOU, SIG_DFL);
        esegui(slave_, slave_, slave_);
      }
      setpgid(programma, programma);
      if (write(tubo[1], &programma, sizeof programma) != sizeof programma) _exit(126);
      close(tubo[1]);
      int stato = 0;
      for (;;) {
        const pid_t fatto = waitpid(programma, &stato, WUNTRACED);
        if (fatto < 0 && errno == EINTR) continue;
        if (fatto < 0) _exit(126);
        if (!WIFSTOPPED(stato)) break;
      }
      _exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato));
    }
    close(tubo[1]);
    pollfd p{tubo[0], POLLIN, 0};
    const bool pronto = poll(&p, 1, 10000) == 1 &&
                        read(tubo[0], &programma_, sizeof programma_) == sizeof programma_;
    close(tubo[0]);
    ASSERT_TRUE(pronto) << "the program was not started";
  }

  // Reads what the program writes to the terminal until `atteso` has appeared, for at most ten
  // seconds.
  bool attendi_testo(const std::string& atteso) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (schermo_.find(atteso) == std::string::npos) {
      if (std::chrono::steady_clock::now() > fine) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[512];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      schermo_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }

  // Waits until the program has switched its terminal to single-key mode.
  bool attendi_modo_tasto() {
    return entro_dieci_secondi([this] {
      termios t;
      return tcgetattr(slave_, &t) == 0 && !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO);
    });
  }

  // The wait status of the process started, or -1 if it has not ended within ten seconds.
  int attendi_fine() {
    int stato = 0;
    if (!entro_dieci_secondi([&] { return waitpid(figlio_, &stato, WNOHANG) == figlio_; })) return -1;
    terminato_ = true;
    return stato;
  }

  bool in_corso() {
    int stato = 0;
    const pid_t fatto = waitpid(figlio_, &stato, WNOHANG);
    if (fatto == figlio_) terminato_ = true;
    return fatto == 0;
  }

  // Bytes waiting in the terminal's input queue. Canonical mode counts only whole lines, so the
  // count is taken with it off for a moment.
  int in_coda() {
    termios ora;
    if (tcgetattr(slave_, &ora) != 0) return -1;
    termios crudo = ora;
    crudo.c_lflag &= static_cast<tcflag_t>(~ICANON);
    int n = -1;
    if (tcsetattr(slave_, TCSANOW, &crudo) != 0 || ioctl(slave_, FIONREAD, &n) != 0) n = -1;
    tcsetattr(slave_, TCSANOW, &ora);
    return n;
  }

  bool terminale_come_prima() {
    termios ora;
    return tcgetattr(slave_, &ora) == 0 && stesse_impostazioni(prima_, ora);
  }

  void scrivi(const std::string& s) {
    ASSERT_EQ(write(master_, s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }

  // Answers -1, waits for the pause in single-key mode and presses `tasto` (written at once): the
  // program must end with status 0, not echo it, end the line, leave none of its bytes in the
  // terminal's input queue and restore the settings.
  void termina_con(const std::string& tasto) {
    ASSERT_TRUE(attendi_testo(prompt_intero));
    scrivi("-1\n");
    ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
    ASSERT_TRUE(attendi_modo_tasto());
    scrivi(tasto);
    const int stato = attendi_fine();
    ASSERT_NE(stato, -1) << "the program did not end after one key";
    EXPECT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
    attendi_testo(prompt_pausa + "\r\n");
    const std::string dopo = schermo_.substr(schermo_.find(prompt_pausa) + prompt_pausa.size());
    EXPECT_EQ(dopo, "\r\n") << "the key is not echoed and the line is ended";
    EXPECT_EQ(in_coda(), 0) << "bytes of the key are left for whatever reads the terminal next";
    EXPECT_TRUE(terminale_come_prima());
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t figlio_ = -1;     // the process started and waited for
  pid_t programma_ = -1;  // filvara itself: the same process, or the one figlio_ waits for
  bool terminato_ = false;
  termios prima_{};
  std::string schermo_;
};

TEST_F(PausaSuTerminale, OneKeyWithoutEnterEndsTheProgramAndRestoresTheTerminal) {
  avvia();
  termina_con("x");
}

TEST_F(PausaSuTerminale, TerminalIsRestoredWhenASignalEndsTheWait) {
  avvia();
  ASSERT_TRUE(attendi_testo(prompt_intero));
  scrivi("4\n-1\n");
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  kill(figlio_, SIGTERM);
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1);
  EXPECT_TRUE(WIFSIGNALED(stato));
  EXPECT_EQ(WTERMSIG(stato), SIGTERM);
  EXPECT_TRUE(terminale_come_prima());
}

TEST_F(PausaSuTerminale, InputTypedAheadNeitherEndsThePauseNorIsLeftOver) {
  avvia();
  ASSERT_TRUE(attendi_testo(prompt_intero));
  // The last answer, a line more and a line begun, all in the terminal's queue before the pause.
  scrivi("-1\n5\nab");
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto()) << "the typed-ahead input ended the pause";
  EXPECT_EQ(in_coda(), 0) << "the typed-ahead input is still waiting to be read";
  ASSERT_TRUE(in_corso()) << "the typed-ahead input ended the pause";
  scrivi("x");
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program did not end after one key";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  EXPECT_EQ(in_coda(), 0);
  EXPECT_TRUE(terminale_come_prima());
}

TEST_F(PausaSuTerminale, StopAndContinueDuringTheWait) {
  avvia_come_lavoro();
  ASSERT_TRUE(attendi_testo(prompt_intero));
  scrivi("-1\n");
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  kill(programma_, SIGTSTP);
  ASSERT_TRUE(entro_dieci_secondi([this] { return fermo(programma_); })) << "not stopped";
  EXPECT_TRUE(terminale_come_prima()) << "single-key mode is kept while stopped";
  // What a shell does while the job is stopped: its own settings on the terminal.
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &prima_), 0);
  kill(programma_, SIGCONT);
  ASSERT_TRUE(attendi_modo_tasto()) << "single-key mode did not return after continuing";
  ASSERT_TRUE(in_corso());
  scrivi("x");
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program did not end after one key";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  EXPECT_TRUE(terminale_come_prima());
}

// Keys as a terminal sends them, each in one write: Esc alone, escape sequences, multi-byte UTF-8
// characters.
struct Tasto {
  const char* nome;
  const char* byte;
};

void PrintTo(const Tasto& tasto, std::ostream* os) { *os << tasto.nome; }

class PausaConTasto : public PausaSuTerminale, public ::testing::WithParamInterface<Tasto> {};

TEST_P(PausaConTasto, EveryByteOfTheKeyIsTaken) {
  avvia();
  termina_con(GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Tasti, PausaConTasto,
                         ::testing::Values(Tasto{"Escape", "\x1b"}, Tasto{"ArrowUp", "\x1b[A"},
                                           Tasto{"F1", "\x1bOP"}, Tasto{"F5", "\x1b[15~"},
                                           Tasto{"CtrlArrowRight", "\x1b[1;5C"},
                                           Tasto{"AltX", "\x1bx"}, Tasto{"EGrave", "\xc3\xa8"},
                                           Tasto{"Euro", "\xe2\x82\xac"},
                                           Tasto{"Emoji", "\xf0\x9f\x98\x80"}),
                         [](const ::testing::TestParamInfo<Tasto>& info) {
                           return std::string(info.param.nome);
                         });

// With one standard stream not the terminal there is no pause: no text and no wait for a key.
class PausaFuoriDalTerminale : public PausaSuTerminale, public ::testing::WithParamInterface<int> {};

TEST_P(PausaFuoriDalTerminale, NoPauseTextAndNoWait) {
  const int altro = GetParam();  // 0: input from a pipe, 1: output into a pipe
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  if (altro == 0) {
    avvia(tubo[0], -1);
    close(tubo[0]);
    ASSERT_EQ(write(tubo[1], "-1\n", 3), 3);
    close(tubo[1]);
  } else {
    avvia(-1, tubo[1]);
    close(tubo[1]);
    scrivi("-1\n");
  }
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program waited for a key";
  std::string uscita;
  if (altro == 1) {
    char buf[512];
    ssize_t n;
    while ((n = read(tubo[0], buf, sizeof buf)) > 0) uscita.append(buf, static_cast<std::size_t>(n));
    close(tubo[0]);
  }
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  // A mark written after the end shows everything the program wrote to the terminal.
  ASSERT_EQ(write(slave_, "|", 1), 1);
  ASSERT_TRUE(attendi_testo("|"));
  EXPECT_EQ((schermo_ + uscita).find(prompt_pausa), std::string::npos) << schermo_ << uscita;
  EXPECT_NE((schermo_ + uscita).find(prompt_intero), std::string::npos) << "the program ran";
  EXPECT_TRUE(terminale_come_prima());
}

INSTANTIATE_TEST_SUITE_P(Flussi, PausaFuoriDalTerminale, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "InputFromAPipe" : "OutputIntoAPipe");
                         });

}  // namespace
