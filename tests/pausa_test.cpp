// The final pause on a real terminal: filvara is started on a pseudo-terminal, answered, and must
// show the pause prompt, end after a single key without Enter, and leave the terminal as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

const std::string prompt_pausa = "Premere un tasto per continuare . . . ";

bool stesse_impostazioni(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::string(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
                                       std::string(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

class PausaSuTerminale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave_, &prima_), 0);
    figlio_ = fork();
    ASSERT_GE(figlio_, 0);
    if (figlio_ == 0) {
      setsid();
      dup2(slave_, 0);
      dup2(slave_, 1);
      dup2(slave_, 2);
      close(master_);
      close(slave_);
      execl(FILVARA_PATH, "filvara", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  void TearDown() override {
    if (figlio_ > 0 && !terminato_) {
      kill(figlio_, SIGKILL);
      waitpid(figlio_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }

  // Reads what the program writes until `atteso` has appeared, for at most ten seconds.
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
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < fine) {
      termios t;
      if (tcgetattr(slave_, &t) == 0 && !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The process's wait status, or -1 if it has not ended within ten seconds.
  int attendi_fine() {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < fine) {
      int stato = 0;
      if (waitpid(figlio_, &stato, WNOHANG) == figlio_) {
        terminato_ = true;
        return stato;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  void scrivi(const std::string& s) {
    ASSERT_EQ(write(master_, s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t figlio_ = -1;
  bool terminato_ = false;
  termios prima_{};
  std::string schermo_;
};

TEST_F(PausaSuTerminale, OneKeyWithoutEnterEndsTheProgramAndRestoresTheTerminal) {
  ASSERT_TRUE(attendi_testo("Inserire un intero positivo: "));
  scrivi("-1\n");
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  scrivi("x");
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program did not end after one key";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  attendi_testo(prompt_pausa + "\r\n");
  const std::string dopo = schermo_.substr(schermo_.find(prompt_pausa) + prompt_pausa.size());
  EXPECT_EQ(dopo, "\r\n") << "the key is not echoed and the line is ended";
  termios ora;
  ASSERT_EQ(tcgetattr(slave_, &ora), 0);
  EXPECT_TRUE(stesse_impostazioni(prima_, ora));
}

TEST_F(PausaSuTerminale, TerminalIsRestoredWhenASignalEndsTheWait) {
  ASSERT_TRUE(attendi_testo("Inserire un intero positivo: "));
  scrivi("4\n-1\n");
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  kill(figlio_, SIGTERM);
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1);
  EXPECT_TRUE(WIFSIGNALED(stato));
  EXPECT_EQ(WTERMSIG(stato), SIGTERM);
  termios ora;
  ASSERT_EQ(tcgetattr(slave_, &ora), 0);
  EXPECT_TRUE(stesse_impostazioni(prima_, ora));
}

}  // namespace
