// The final pause on a real terminal: each program is started on a pseudo-terminal and answered. It
// must pause at every end, an early one with a diagnostic too, but only when both its input and its
// output are the terminal, ignore what was typed ahead, end after a single key without Enter and
// take all of that key's bytes, survive a stop and continue, end on the signals that end a process,
// end when the terminal hangs up, and leave the terminal as it was.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../comune/cartella_temporanea.h"
#include "sistema.h"

namespace {

// closefrom and sigabbrev_np are not on every POSIX system; where the build does not find them,
// a loop closes the descriptors and a table names the signals of the cases (their numbers past it).
#ifndef STRUTTURE_HA_CLOSEFROM
void closefrom(int primo) {
  const long fine = sysconf(_SC_OPEN_MAX);
  for (long d = primo; d < (fine > 0 ? fine : 1024); ++d) close(static_cast<int>(d));
}
#endif
#ifndef STRUTTURE_HA_SIGABBREV_NP
std::string sigabbrev_np(int segnale) {
  const std::pair<int, const char*> nomi[] = {{SIGTERM, "TERM"}, {SIGALRM, "ALRM"},
                                              {SIGUSR1, "USR1"}, {SIGSEGV, "SEGV"},
                                              {SIGTSTP, "TSTP"}, {SIGSTOP, "STOP"}};
  for (const auto& [numero, nome] : nomi)
    if (numero == segnale) return nome;
  return "SIG" + std::to_string(segnale);
}
#endif

namespace fs = std::filesystem;

const std::string prompt_intero = "Inserire un intero positivo: ";
const std::string prompt_pausa = "Premere un tasto per continuare . . . ";

// What a program may write to the terminal in any of these cases is far less than this.
constexpr std::size_t schermo_massimo = 1 << 20;

// The sanitizers reserve far more address space than a case that makes memory run out allows.
#ifdef STRUTTURE_SANITIZE
constexpr bool con_sanitizer = true;
#else
constexpr bool con_sanitizer = false;
#endif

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

void dormi(int millisecondi) {
  std::this_thread::sleep_for(std::chrono::milliseconds(millisecondi));
}

// The file /proc/<processo>/<voce>, empty once the process is gone.
std::string da_proc(pid_t processo, const char* voce) {
  std::ifstream file("/proc/" + std::to_string(processo) + "/" + voce);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whether the process has ended: it is gone, or it is a zombie not yet waited for.
bool processo_finito(pid_t processo) {
  const std::string stat = da_proc(processo, "stat");
  const std::size_t nome = stat.rfind(')');  // the state follows the command's name
  if (nome == std::string::npos || nome + 2 >= stat.size()) return true;
  return stat[nome + 2] == 'Z' || stat[nome + 2] == 'X';
}

// Whether the process is blocked in pselect, the pause's wait for a key and for the rest of one.
bool in_pselect(pid_t processo) {
  const long chiamata = std::strtol(da_proc(processo, "syscall").c_str(), nullptr, 10);
#ifdef SYS_pselect6
  if (chiamata == SYS_pselect6) return true;
#endif
#ifdef SYS_pselect6_time64
  if (chiamata == SYS_pselect6_time64) return true;
#endif
  return false;
}

// The bytes the process has read so far, -1 once it is gone.
long byte_letti(pid_t processo) {
  const std::string io = da_proc(processo, "io");
  const std::size_t voce = io.find("rchar: ");
  return voce == std::string::npos ? -1 : std::strtol(io.c_str() + voce + 7, nullptr, 10);
}

// Runs `programma` on the given descriptors, the terminal's slave side as standard error, with no
// core file when a signal ends it.
[[noreturn]] void esegui(const char* programma, int ingresso, int uscita, int terminale) {
  const rlimit niente{0, 0};
  setrlimit(RLIMIT_CORE, &niente);
  dup2(ingresso, 0);
  dup2(uscita, 1);
  dup2(terminale, 2);
  closefrom(3);
  execl(programma, programma, static_cast<char*>(nullptr));
  _exit(127);
}

// The answers a program is given, each once its prompt has appeared.
using Dialogo = std::vector<std::pair<std::string, std::string>>;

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
    for (int d : {master_, slave_, notizie_, comandi_})
      if (d >= 0) close(d);
    if (!cartella_.empty()) {
      std::error_code errore;
      fs::remove_all(cartella_, errore);
    }
  }

  // Makes a working folder of its own for the program, holding `file` as elenco.txt (nothing when
  // it is null); it is removed when the test ends, whichever way.
  void cartella_con_elenco(const char* file) {
    cartella_ = cartella_temporanea("pausa_test");
    ASSERT_FALSE(cartella_.empty());
    if (file != nullptr) fs::copy_file(file, cartella_ + "/elenco.txt");
  }

  // In the program's process before it starts: the signals of `ignorati_` ignored, those of
  // `bloccati_` blocked, its address space limited to `spazio_mib_` MiB when that is not 0, and
  // then `nel_programma_`, when there is one.
  void prepara_programma() {
    for (int segnale : ignorati_) signal(segnale, SIG_IGN);
    sigset_t bloccati;
    sigemptyset(&bloccati);
    for (int segnale : bloccati_) sigaddset(&bloccati, segnale);
    sigprocmask(SIG_BLOCK, &bloccati, nullptr);
    if (spazio_mib_ > 0) {
      rlimit limite;
      if (getrlimit(RLIMIT_AS, &limite) != 0) _exit(126);
      limite.rlim_cur = static_cast<rlim_t>(spazio_mib_) << 20;
      if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(126);
    }
    if (nel_programma_) nel_programma_();
  }

  // Starts the program in a session of its own, each standard stream on the terminal unless another
  // descriptor is given for it; `controllo` makes the terminal its controlling terminal. The
  // program starts as prepara_programma sets it.
  void avvia(int ingresso = -1, int uscita = -1, bool controllo = false) {
    figlio_ = programma_ = fork();
    ASSERT_GE(figlio_, 0);
    if (figlio_ == 0) {
      setsid();
      if (controllo && ioctl(slave_, TIOCSCTTY, 0) < 0) _exit(126);
      prepara_programma();
      if (!cartella_.empty() && chdir(cartella_.c_str()) != 0) _exit(126);
      esegui(eseguibile_, ingresso >= 0 ? ingresso : slave_, uscita >= 0 ? uscita : slave_, slave_);
    }
  }

  // Starts the program as a shell with job control does: a process leads a session whose
  // controlling terminal is the pseudo-terminal and waits for the program, which runs in a process
  // group of its own, in the foreground. Its group is not orphaned, so a stop signal stops it.
  // Each time the program stops, the shell takes the terminal back, tells the test which signal
  // stopped it (fermata) and waits for an order (comanda): 'f' gives the terminal back and
  // continues it, 'b' continues it in the background, 'k' sends it SIGTERM and continues it (the
  // shell's `kill %1`). At the end the shell ends with the program's status, or 128 and the signal.
  // With `sullo_sfondo` the program starts in the background, as after `&`. The program starts as
  // prepara_programma sets it.
  void avvia_come_lavoro(bool sullo_sfondo = false) {
    int notizie[2], comandi[2];
    ASSERT_EQ(pipe(notizie), 0);
    ASSERT_EQ(pipe(comandi), 0);
    figlio_ = fork();
    ASSERT_GE(figlio_, 0);
    if (figlio_ == 0) {
      close(notizie[0]);
      close(comandi[1]);
      if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) < 0) _exit(126);
      signal(SIGTTOU, SIG_IGN);  // the shell sets the foreground group from the background
      const pid_t programma = fork();
      if (programma < 0) _exit(126);
      if (programma == 0) {
        setpgid(0, 0);
        if (!sullo_sfondo) tcsetpgrp(slave_, getpid());
        signal(SIGTTOU, SIG_DFL);
        prepara_programma();
        if (!cartella_.empty() && chdir(cartella_.c_str()) != 0) _exit(126);
        esegui(eseguibile_, slave_, slave_, slave_);
      }
      setpgid(programma, programma);
      if (write(notizie[1], &programma, sizeof programma) != sizeof programma) _exit(126);
      int stato = 0;
      for (;;) {
        const pid_t fatto = waitpid(programma, &stato, WUNTRACED);
        if (fatto < 0 && errno == EINTR) continue;
        if (fatto < 0) _exit(126);
        if (!WIFSTOPPED(stato)) break;
        tcsetpgrp(slave_, getpgrp());
        const char fermata = static_cast<char>(WSTOPSIG(stato));
        char comando = 0;
        if (write(notizie[1], &fermata, 1) != 1 || read(comandi[0], &comando, 1) != 1) _exit(126);
        if (comando == 'f') tcsetpgrp(slave_, programma);
        if (comando == 'k') killpg(programma, SIGTERM);
        killpg(programma, SIGCONT);
      }
      _exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato));
    }
    close(notizie[1]);
    close(comandi[0]);
    notizie_ = notizie[0];
    comandi_ = comandi[1];
    pollfd p{notizie_, POLLIN, 0};
    const bool pronto = poll(&p, 1, 10000) == 1 &&
                        read(notizie_, &programma_, sizeof programma_) == sizeof programma_;
    ASSERT_TRUE(pronto) << "the program was not started";
  }

  // The signal that stopped the program, as the shell tells, or -1 if none within ten seconds.
  int fermata() {
    pollfd p{notizie_, POLLIN, 0};
    char segnale = 0;
    if (poll(&p, 1, 10000) != 1 || read(notizie_, &segnale, 1) != 1) return -1;
    return segnale;
  }

  void comanda(char comando) { ASSERT_EQ(write(comandi_, &comando, 1), 1); }

  // Reads what the program writes to the terminal until `atteso` has appeared at or after `da`, for
  // at most ten seconds. More text than any case writes fails the test.
  bool attendi_testo(const std::string& atteso, std::size_t da = 0) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (schermo_.find(atteso, da) == std::string::npos) {
      if (std::chrono::steady_clock::now() > fine || !leggi_schermo()) return false;
    }
    return true;
  }

  // Adds what the program has written to the terminal to the screen, waiting a tenth of a second
  // at most for it: false at the end of the terminal's output, or when the screen holds more text
  // than any case writes (which fails the test).
  bool leggi_schermo() {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return true;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    schermo_.append(buf, static_cast<std::size_t>(n));
    if (schermo_.size() > schermo_massimo) {
      ADD_FAILURE() << "the program wrote more than " << schermo_massimo << " bytes";
      return false;
    }
    return true;
  }

  // Types lines of numbers, pseudo-random and none repeated in practice, each line once the
  // program has taken the one before (it has written `prompt` for each of its numbers), until
  // `atteso` appears. The screen keeps only what follows the last prompt: all the prompts
  // together are more text than any other case writes.
  void numeri_fino_a(const std::string& prompt, const std::string& atteso) {
    constexpr std::size_t per_riga = 300;       // at most 3301 bytes, under a line's 4095
    constexpr std::size_t righe_massime = 5000;  // many times what the memory limit allows
    unsigned long x = 12345;
    std::size_t contati = 0;
    for (std::size_t riga = 0; riga <= righe_massime; ++riga) {
      const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (;;) {
        std::size_t dopo = 0;
        for (std::size_t p; (p = schermo_.find(prompt, dopo)) != std::string::npos;) {
          ++contati;
          dopo = p + prompt.size();
        }
        schermo_.erase(0, dopo);
        if (schermo_.find(atteso) != std::string::npos) return;
        if (contati > per_riga * riga) break;  // the first prompt, and one for each number typed
        ASSERT_LT(std::chrono::steady_clock::now(), fine)
            << "the program did not take line " << riga << ": " << schermo_;
        ASSERT_TRUE(leggi_schermo()) << schermo_;
      }
      if (riga == righe_massime) break;
      std::string numeri;
      for (std::size_t i = 0; i < per_riga; ++i) {
        x = x * 6364136223846793005UL + 1442695040888963407UL;
        numeri += std::to_string((x >> 33) & 0x7fffffffUL) + ' ';
      }
      scrivi(numeri + '\n');
    }
    FAIL() << "no \"" << atteso << "\" after " << per_riga * righe_massime << " numbers";
  }

  // Gives the program its answers, each after its prompt, and waits for the pause in single-key
  // mode.
  void fino_alla_pausa() {
    std::size_t da = 0;
    for (const auto& [prompt, risposta] : dialogo_) {
      ASSERT_TRUE(attendi_testo(prompt, da)) << schermo_;
      da = schermo_.find(prompt, da) + prompt.size();
      scrivi(risposta);
    }
    ASSERT_TRUE(attendi_testo(prompt_pausa, da)) << schermo_;
    ASSERT_TRUE(attendi_modo_tasto());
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

  // The bytes in the terminal's input queue, taken out of it: read with canonical mode off for a
  // moment, which would keep a line begun, and nothing to wait for. A read finds the bytes still
  // on their way from the other side too.
  std::string coda() {
    termios ora;
    if (tcgetattr(slave_, &ora) != 0) return "(no settings)";
    termios crudo = ora;
    crudo.c_lflag &= static_cast<tcflag_t>(~ICANON);
    crudo.c_cc[VMIN] = 0;
    crudo.c_cc[VTIME] = 0;
    std::string resto;
    if (tcsetattr(slave_, TCSANOW, &crudo) == 0) {
      char buf[256];
      for (ssize_t n; (n = read(slave_, buf, sizeof buf)) > 0;)
        resto.append(buf, static_cast<std::size_t>(n));
    }
    tcsetattr(slave_, TCSANOW, &ora);
    return resto;
  }

  enum class Lettore { attende, finito, nessuno };

  // Waits until the program has ended, or waits in the pause (blocked in pselect) having read all
  // the `scritti` bytes typed since it had read `base`: then it waits anew, not for what it has
  // already been given. `nessuno` when neither has happened within ten seconds.
  Lettore attendi_lettore(long base, std::size_t scritti) {
    Lettore lettore = Lettore::nessuno;
    entro_dieci_secondi([&] {
      if (processo_finito(programma_))
        lettore = Lettore::finito;
      else if (byte_letti(programma_) - base >= static_cast<long>(scritti) && in_pselect(programma_))
        lettore = Lettore::attende;
      return lettore != Lettore::nessuno;
    });
    return lettore;
  }

  // Presses `tasto` at the pause, the first `divisione` bytes (all when 0) in one write and the
  // rest in another, then `dopo`, the next key (none when empty). Each write waits until the
  // program waits again having read every byte before it, and comes 30 ms later, as a slow line
  // delivers it; or until the program has ended. The program must take the whole key and nothing
  // else: end without waiting for more, with `stato_atteso`, not echo the key, end the line, leave
  // exactly `dopo` in the terminal's input queue and restore the settings. The program waits a
  // tenth of a second for the rest of a key: on a machine slow enough, a piece comes after that
  // and is left, as it is by a program that does not wait. So a split key left in part is reported
  // only when `ultima`; otherwise the result is false and the case may be run again.
  bool premi(const std::string& tasto, std::size_t divisione, const std::string& dopo,
             int stato_atteso, bool ultima) {
    const std::size_t pausa = schermo_.rfind(prompt_pausa);
    if (pausa == std::string::npos) {
      ADD_FAILURE() << "no pause: " << schermo_;
      return true;
    }
    std::vector<std::string> scritture{tasto.substr(0, divisione > 0 ? divisione : tasto.size())};
    if (divisione > 0) scritture.push_back(tasto.substr(divisione));
    if (!dopo.empty()) scritture.push_back(dopo);
    const long base = byte_letti(programma_);
    std::size_t scritti = 0;
    for (std::size_t i = 0; i < scritture.size(); ++i) {
      const bool dopo_il_tasto = !dopo.empty() && i + 1 == scritture.size();
      const Lettore lettore = attendi_lettore(base, scritti);
      if (lettore == Lettore::nessuno) {
        ADD_FAILURE() << "the program neither ended nor waited for a key";
        return true;
      }
      if (lettore == Lettore::finito) {
        EXPECT_NE(i, 0U) << "the pause ended before a key";
        // Its screen is read now: the settings it restored echo what is typed next.
        attendi_testo(prompt_pausa + "\r\n", pausa);
      } else {
        if (dopo_il_tasto) ADD_FAILURE() << "after the whole key the pause waits for more bytes";
        if (i > 0) dormi(30);
      }
      scrivi(scritture[i]);
      scritti += scritture[i].size();
    }
    const int stato = attendi_fine();
    if (stato == -1) {
      ADD_FAILURE() << "the program did not end after one key";
      return true;
    }
    EXPECT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), stato_atteso);
    attendi_testo(prompt_pausa + "\r\n", pausa);
    EXPECT_EQ(schermo_.substr(pausa + prompt_pausa.size()), "\r\n")
        << "the key is not echoed and the line is ended";
    const std::string resto = coda();
    EXPECT_TRUE(terminale_come_prima());
    if (resto != dopo && divisione > 0 && !ultima && !HasFailure()) return false;
    EXPECT_EQ(resto, dopo) << "the terminal's input queue after the pause: bytes of the key left "
                              "for whatever reads the terminal next, or the next key taken";
    return true;
  }

  // Presses `tasto` at the pause as premi does, with no key after it.
  void premi_e_termina(const std::string& tasto, std::size_t divisione = 0, int stato_atteso = 0) {
    premi(tasto, divisione, "", stato_atteso, true);
  }

  // Readies the terminal for another run of the program, which has ended: what it wrote and what
  // was typed are dropped.
  void ricomincia() {
    terminato_ = false;
    tcflush(slave_, TCIFLUSH);
    tcflush(master_, TCIFLUSH);
    schermo_.clear();
  }

  // Answers the program, waits for the pause and presses `tasto`.
  void termina_con(const std::string& tasto, std::size_t divisione = 0) {
    fino_alla_pausa();
    premi_e_termina(tasto, divisione);
  }

  int master_ = -1;
  int slave_ = -1;
  int notizie_ = -1;      // the shell's news of each stop
  int comandi_ = -1;      // the orders to the shell
  pid_t figlio_ = -1;     // the process started and waited for
  pid_t programma_ = -1;  // the program itself: the same process, or the one figlio_ waits for
  bool terminato_ = false;
  termios prima_{};
  std::string schermo_;
  std::string cartella_;  // the program's working folder, when it needs one of its own
  std::vector<int> ignorati_;
  std::vector<int> bloccati_;
  long spazio_mib_ = 0;
  std::function<void()> nel_programma_;
  const char* eseguibile_ = FILVARA_PATH;
  Dialogo dialogo_ = {{prompt_intero, "-1\n"}};
};

// Every program pauses at its end on a terminal and ends on one key.
struct Programma {
  const char* nome;
  const char* eseguibile;
  Dialogo dialogo;
  bool elenco;  // it reads elenco.txt from its working folder
};

void PrintTo(const Programma& programma, std::ostream* os) { *os << programma.nome; }

class PausaDiOgniProgramma : public PausaSuTerminale,
                             public ::testing::WithParamInterface<Programma> {};

TEST_P(PausaDiOgniProgramma, OneKeyWithoutEnterEndsTheProgramAndRestoresTheTerminal) {
  eseguibile_ = GetParam().eseguibile;
  dialogo_ = GetParam().dialogo;
  if (GetParam().elenco) cartella_con_elenco(ELENCO_TXT);
  avvia();
  termina_con("x");
}

INSTANTIATE_TEST_SUITE_P(
    Programmi, PausaDiOgniProgramma,
    ::testing::Values(
        Programma{"filvara",
                  FILVARA_PATH,
                  {{prompt_intero, "4\n"}, {prompt_intero, "-1\n"}},
                  false},
        Programma{"main",
                  MAIN_PATH,
                  {{"Inserisci un intero positivo: ", "7\n"},
                   {"Inserisci un intero positivo: ", "-1\n"},
                   {"Inserire l'elemento da ricercare: ", "7\n"}},
                  false},
        Programma{"magazzino",
                  MAGAZZINO_PATH,
                  {{"Inserire il codice del prodotto: ", "5\n"},
                   {"Inserire la quantita': ", "10\n"},
                   {"Inserire il codice del prodotto: ", "0\n"},
                   {"Inserisci il codice dell'articolo: ", "5\n"}},
                  false},
        Programma{"elenco", ELENCO_PATH, {}, true}),
    [](const ::testing::TestParamInfo<Programma>& info) { return std::string(info.param.nome); });

// An early end with a diagnostic pauses on a terminal as the ordinary end does: elenco without its
// data file, and a program whose memory runs out under a limit of the address space while it takes
// numbers. The diagnostic appears, then the pause text; the program waits, and one key ends it
// with status 1.
struct FineAnticipata {
  const char* nome;
  const char* eseguibile;
  const char* diagnostico;
  const char* prompt;  // the prompt of each number typed until memory runs out; none for elenco
};

void PrintTo(const FineAnticipata& fine, std::ostream* os) { *os << fine.nome; }

class PausaDopoUnaFineAnticipata : public PausaSuTerminale,
                                   public ::testing::WithParamInterface<FineAnticipata> {};

TEST_P(PausaDopoUnaFineAnticipata, DiagnosticThenThePauseAndOneKeyEndsWithStatusOne) {
  const FineAnticipata& caso = GetParam();
  const std::string diagnostico = std::string(caso.diagnostico) + "\r\n";
  eseguibile_ = caso.eseguibile;
  if (caso.prompt == nullptr) {
    cartella_con_elenco(nullptr);
    avvia();
  } else {
    if (con_sanitizer)
      GTEST_SKIP() << "the sanitizers reserve more address space than the limit this case sets";
    spazio_mib_ = 8;
    avvia();
    numeri_fino_a(caso.prompt, diagnostico);
    if (HasFatalFailure()) return;
    EXPECT_EQ(schermo_.find(diagnostico), 0U) << "the diagnostic follows the last prompt";
  }
  ASSERT_TRUE(attendi_testo(diagnostico)) << schermo_;
  ASSERT_TRUE(attendi_testo(prompt_pausa, schermo_.find(diagnostico) + diagnostico.size()))
      << "no pause after the diagnostic: " << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause did not wait for a key";
  premi_e_termina("x", 0, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fini, PausaDopoUnaFineAnticipata,
    ::testing::Values(
        FineAnticipata{"ElencoWithoutItsFile", ELENCO_PATH,
                       "Impossibile aprire elenco.txt: il file non esiste. Le liste restano vuote.",
                       nullptr},
        FineAnticipata{"FilvaraOutOfMemory", FILVARA_PATH,
                       "Memoria esaurita. Il programma termina.", "Inserire un intero positivo: "},
        FineAnticipata{"MainOutOfMemory", MAIN_PATH, "Memoria esaurita. Il programma termina.",
                       "Inserisci un intero positivo: "}),
    [](const ::testing::TestParamInfo<FineAnticipata>& info) {
      return std::string(info.param.nome);
    });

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

// Keys as a terminal sends them: Esc alone, escape sequences (ESC [ parameters and a final byte
// from @ to ~, ESC O and one byte, ESC and one byte), multi-byte UTF-8 characters, each in one
// write or split in two; Ctrl-S, which flow control would take; a paste of many bytes, more than
// a key. The pause takes all of the key and nothing after it: the next key, typed once the pause
// is over, is left in the terminal's queue byte for byte. DEL is not a final byte: a terminal
// sends none inside a sequence, and a terminal's own parser ignores one there, so the sequence
// goes on to the final byte after it.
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
        Tasto{"Paste", "testo incollato: molti byte in una sola scrittura", 0, "y"}),
    [](const ::testing::TestParamInfo<Tasto>& info) { return std::string(info.param.nome); });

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
  std::string uscita;
  if (altro == 1) {
    char buf[512];
    ssize_t n;
    while (uscita.size() <= schermo_massimo && (n = read(tubo[0], buf, sizeof buf)) > 0)
      uscita.append(buf, static_cast<std::size_t>(n));
    close(tubo[0]);
  }
  ASSERT_NE(stato, -1) << "the program waited for a key";
  ASSERT_LE(uscita.size(), schermo_massimo) << "the program wrote without end";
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
