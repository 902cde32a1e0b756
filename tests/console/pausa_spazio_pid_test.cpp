// The pause of a program that runs in a new PID namespace, where the groups of the shell and of
// the job read as 0.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pausa_su_terminale.h"

namespace {

using namespace prova_pausa;

// A program run in a new PID namespace, as `unshare --pid --fork elenco` runs it: a process of the
// job makes the namespace and waits for the program, the first process there. The groups of the
// shell and of the job lie outside the namespace, so there the terminal's foreground group reads
// as 0, and so does the program's own group unless it makes one of its own.
class PausaInUnNuovoSpazioPid : public PausaSuTerminale {
 protected:
  void SetUp() override {
    PausaSuTerminale::SetUp();
    const pid_t prova = fork();
    ASSERT_GE(prova, 0);
    if (prova == 0) _exit(unshare(CLONE_NEWPID) == 0 ? 0 : errno);
    int stato = 0;
    ASSERT_EQ(waitpid(prova, &stato, 0), prova);
    ASSERT_TRUE(WIFEXITED(stato));
    const int errore = WEXITSTATUS(stato);
    if (errore == EPERM || errore == EINVAL)
      GTEST_SKIP() << "no new PID namespace here: " << std::strerror(errore);
    ASSERT_EQ(errore, 0) << std::strerror(errore);
  }

  // Continued in the job's group, the program gets the job's SIGCONT while it ends, and the leak
  // check of a sanitized build can wait for ever at the exit: it stops the program's threads by
  // ptrace, and a SIGCONT that comes meanwhile cancels the stop it waits for. The check is left
  // out for that program alone; the same pause is checked for leaks everywhere else.
  static void senza_controllo_delle_perdite() {
    const char* opzioni = std::getenv("ASAN_OPTIONS");
    const std::string tutte = std::string(opzioni ? opzioni : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", tutte.c_str(), 1);
  }

  void avvia_nel_nuovo_spazio(bool sullo_sfondo, bool gruppo_proprio) {
    eseguibile_ = ELENCO_PATH;
    cartella_con_elenco(ELENCO_TXT);
    nel_programma_ = [sullo_sfondo, gruppo_proprio] {
      if (unshare(CLONE_NEWPID) != 0) _exit(126);
      const pid_t programma = fork();
      if (programma < 0) _exit(126);
      if (programma == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // the test kills the job, not the program
        if (gruppo_proprio) setpgid(0, 0);
        if (sullo_sfondo && !gruppo_proprio) senza_controllo_delle_perdite();
        return;
      }
      closefrom(3);
      int stato = 0;
      while (waitpid(programma, &stato, 0) < 0)
        if (errno != EINTR) _exit(126);
      _exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato));
    };
    avvia_come_lavoro(sullo_sfondo);
  }
};

// In the foreground, in the job's group, the pause waits for a key as anywhere. The process the
// test knows is the one that waits for the program, not the program: the key is simply typed.
TEST_F(PausaInUnNuovoSpazioPid, InTheForegroundThePauseWaitsForAKey) {
  avvia_nel_nuovo_spazio(false, false);
  ASSERT_TRUE(attendi_testo(prompt_pausa)) << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause did not wait for a key";
  scrivi("x");
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the program did not end after one key";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  EXPECT_TRUE(attendi_testo(prompt_pausa + "\r\n")) << schermo_;
  EXPECT_TRUE(terminale_come_prima());
}

// In the background, in a group of its own there, the pause cannot read the terminal's group but
// knows it is not its own: it does not take the terminal. The first process of a namespace is not
// stopped by its own signals, so the stop is discarded and the pause ends without a key.
TEST_F(PausaInUnNuovoSpazioPid, InItsOwnGroupInTheBackgroundThePauseLeavesTheTerminal) {
  avvia_nel_nuovo_spazio(true, true);
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the pause waited in the background: " << schermo_;
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  EXPECT_TRUE(attendi_testo(prompt_pausa + "\r\n")) << schermo_;
  EXPECT_TRUE(terminale_come_prima()) << "the shell's settings were changed from the background";
}

// In the background, in the job's group, its group and the terminal's both read as 0 there: the
// pause must not take the terminal from the shell all the same. The kernel stops the job by
// SIGTTOU, as for any change of the terminal from the background; the program, the first process
// of its namespace, is not stopped, so its pause ends without a key, and the job ends once
// continued.
TEST_F(PausaInUnNuovoSpazioPid, InTheJobsGroupInTheBackgroundThePauseLeavesTheTerminal) {
  avvia_nel_nuovo_spazio(true, false);
  ASSERT_EQ(fermata(), SIGTTOU) << "the job did not stop: " << schermo_;
  ASSERT_TRUE(attendi_testo(prompt_pausa + "\r\n")) << schermo_;
  EXPECT_TRUE(terminale_come_prima()) << "the shell's settings were changed from the background";
  comanda('f');
  const int stato = attendi_fine();
  ASSERT_NE(stato, -1) << "the job did not end once continued";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  EXPECT_TRUE(terminale_come_prima());
}

}  // namespace
