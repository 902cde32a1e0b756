// The terminal of the pause's tests (see pausa_su_terminale.h).
#include "pausa_su_terminale.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "../comune/cartella_temporanea.h"

namespace prova_pausa {

namespace fs = std::filesystem;

#ifndef STRUTTURE_HA_CLOSEFROM
// When sysconf gives no limit (-1), 1024 stands in for it. Numbers that are not open just make
// close fail, and that result is ignored.
void closefrom(int primo) {
  const long fine = sysconf(_SC_OPEN_MAX);
  for (long d = primo; d < (fine > 0 ? fine : 1024); ++d) close(static_cast<int>(d));
}
#endif
#ifndef STRUTTURE_HA_SIGABBREV_NP
// Returns a std::string, so callers that wrap the result in one work with this or with the
// system's function. A signal past the table gets its number: 2 gives "SIG2".
std::string sigabbrev_np(int segnale) {
  const std::pair<int, const char*> nomi[] = {{SIGTERM, "TERM"}, {SIGALRM, "ALRM"},
                                              {SIGUSR1, "USR1"}, {SIGSEGV, "SEGV"},
                                              {SIGTSTP, "TSTP"}, {SIGSTOP, "STOP"}};
  for (const auto& [numero, nome] : nomi)
    if (numero == segnale) return nome;
  return "SIG" + std::to_string(segnale);
}
#endif

// The condition is tested before the deadline, so it runs at least once, and one that comes true
// during the last sleep still counts. It is not called again after it holds, which matters for
// conditions that reap a process.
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

namespace {

bool stesse_impostazioni(const termios& a, const termios& b) {
  // The control characters may hold zero bytes, so the strings are built with the length NCCS and
  // do not stop at the first zero.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::string(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
                                       std::string(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

// The file /proc/<processo>/<voce>, empty once the process is gone.
std::string da_proc(pid_t processo, const char* voce) {
  std::ifstream file("/proc/" + std::to_string(processo) + "/" + voce);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whether the process has ended: it is gone, or it is a zombie not yet waited for.
bool processo_finito(pid_t processo) {
  const std::string stat = da_proc(processo, "stat");
  // The name may itself hold parentheses or spaces, so the last ')' is the one sought: in "42 (a)
  // b) S 1" it is at 8 and the state 'S' at 10.
  const std::size_t nome = stat.rfind(')');  // the state follows the command's name
  if (nome == std::string::npos || nome + 2 >= stat.size()) return true;
  return stat[nome + 2] == 'Z' || stat[nome + 2] == 'X';
}

// Whether the process is blocked in pselect, the pause's wait for a key and for the rest of one.
bool in_pselect(pid_t processo) {
  // The text begins with the number of the call the process is blocked in. An empty text or
  // "running" parses as 0, which is neither number below.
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
  // The 7 skips "rchar: ", so "rchar: 3012" gives 3012. The count covers reads from files as well
  // as the terminal, so callers compare it with an earlier value.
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
  // This comes after the dup2 calls, whose sources may be 3 or higher. It also closes the
  // program's copy of master_: with that copy open, closing the test's own would not hang up the
  // terminal.
  closefrom(3);
  execl(programma, programma, static_cast<char*>(nullptr));
  // Reached only when execl fails. _exit leaves out the exit handlers and buffered output that the
  // child inherited from the test process.
  _exit(127);
}

// The writes of a key pressed by premi: the first `divisione` bytes (all when 0), the rest, then
// `dopo` when it is not empty.
std::vector<std::string> scritture_del_tasto(const std::string& tasto, std::size_t divisione,
                                             const std::string& dopo) {
  // With the three-byte key "\x1b[A", divisione 1 and dopo "y", the writes are "\x1b", "[A" and
  // "y".
  std::vector<std::string> scritture{tasto.substr(0, divisione > 0 ? divisione : tasto.size())};
  if (divisione > 0) scritture.push_back(tasto.substr(divisione));
  if (!dopo.empty()) scritture.push_back(dopo);
  return scritture;
}

}  // namespace

void PausaSuTerminale::SetUp() {
  ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  // Taken before any program starts, these are the settings terminale_come_prima compares with.
  ASSERT_EQ(tcgetattr(slave_, &prima_), 0);
}

void PausaSuTerminale::TearDown() {
  // Once the process has been waited for, its id may belong to another one, so signals are sent
  // only while terminato_ is false.
  if (figlio_ > 0 && !terminato_) {
    if (programma_ != figlio_) kill(programma_, SIGKILL);
    kill(figlio_, SIGKILL);
    waitpid(figlio_, nullptr, 0);
  }
  // A test that closes one of these itself must set it to -1, as the hang-up test does with
  // master_, or the number would be closed twice.
  for (int d : {master_, slave_, notizie_, comandi_})
    if (d >= 0) close(d);
  if (!cartella_.empty()) {
    std::error_code errore;
    fs::remove_all(cartella_, errore);
  }
}

void PausaSuTerminale::cartella_con_elenco(const char* file) {
  cartella_ = cartella_temporanea("pausa_test");
  ASSERT_FALSE(cartella_.empty());
  if (file != nullptr) fs::copy_file(file, cartella_ + "/elenco.txt");
}

void PausaSuTerminale::prepara_programma() {
  // Ignored signals and the blocked mask survive exec, so setting them here, between fork and
  // exec, is enough for the program to start with them.
  for (int segnale : ignorati_) signal(segnale, SIG_IGN);
  sigset_t bloccati;
  sigemptyset(&bloccati);
  for (int segnale : bloccati_) sigaddset(&bloccati, segnale);
  sigprocmask(SIG_BLOCK, &bloccati, nullptr);
  if (spazio_mib_ > 0) {
    rlimit limite;
    if (getrlimit(RLIMIT_AS, &limite) != 0) _exit(126);
    // Only the soft limit is changed, and the shift by 20 turns MiB into bytes: 64 becomes
    // 67108864.
    limite.rlim_cur = static_cast<rlim_t>(spazio_mib_) << 20;
    if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(126);
  }
  // Called last because it need not return in this process: it may fork, let the child go on to
  // exec and keep the parent waiting until it exits.
  if (nel_programma_) nel_programma_();
}

void PausaSuTerminale::avvia(int ingresso, int uscita, bool controllo) {
  figlio_ = programma_ = fork();
  ASSERT_GE(figlio_, 0);
  if (figlio_ == 0) {
    // Only a session leader without a controlling terminal can take one with TIOCSCTTY. When
    // `controllo` is false the new session has none, so a hang-up sends the program no SIGHUP.
    setsid();
    if (controllo && ioctl(slave_, TIOCSCTTY, 0) < 0) _exit(126);
    esegui_programma(ingresso >= 0 ? ingresso : slave_, uscita >= 0 ? uscita : slave_);
  }
}

void PausaSuTerminale::avvia_come_lavoro(bool sullo_sfondo) {
  int notizie[2], comandi[2];
  ASSERT_EQ(pipe(notizie), 0);
  ASSERT_EQ(pipe(comandi), 0);
  figlio_ = fork();
  ASSERT_GE(figlio_, 0);
  if (figlio_ == 0) {
    close(notizie[0]);
    close(comandi[1]);
    fai_da_shell(notizie[1], comandi[0], sullo_sfondo);
  }
  // With the far ends closed here, a shell that dies shows as end of file on notizie_, so the test
  // does not wait out the full time.
  close(notizie[1]);
  close(comandi[0]);
  notizie_ = notizie[0];
  comandi_ = comandi[1];
  pollfd p{notizie_, POLLIN, 0};
  // The program is the shell's child, so its id is known only there and comes as the first message
  // on the pipe. Each later message is the single byte of a stop signal, read by fermata.
  const bool pronto = poll(&p, 1, 10000) == 1 &&
                      read(notizie_, &programma_, sizeof programma_) == sizeof programma_;
  ASSERT_TRUE(pronto) << "the program was not started";
}

void PausaSuTerminale::fai_da_shell(int notizie, int comandi, bool sullo_sfondo) {
  if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) < 0) _exit(126);
  signal(SIGTTOU, SIG_IGN);  // the shell sets the foreground group from the background
  const pid_t programma = fork();
  if (programma < 0) _exit(126);
  if (programma == 0) {
    // Parent and child both call setpgid, so the group exists whichever runs first: before the
    // child takes the foreground, and before the parent tells the test the id.
    setpgid(0, 0);
    // In its new group the child is in the background, and this call would stop it if SIGTTOU were
    // not still ignored. The default is put back afterwards because an ignored signal would stay
    // ignored through exec.
    if (!sullo_sfondo) tcsetpgrp(slave_, getpid());
    signal(SIGTTOU, SIG_DFL);
    esegui_programma(slave_, slave_);
  }
  setpgid(programma, programma);
  if (write(notizie, &programma, sizeof programma) != sizeof programma) _exit(126);
  int stato = 0;
  for (;;) {
    const pid_t fatto = waitpid(programma, &stato, WUNTRACED);
    if (fatto < 0 && errno == EINTR) continue;
    if (fatto < 0) _exit(126);
    if (!WIFSTOPPED(stato)) break;
    // The terminal is taken back before the stop is reported, so once fermata returns the shell's
    // group is already in the foreground.
    tcsetpgrp(slave_, getpgrp());
    const char fermata = static_cast<char>(WSTOPSIG(stato));
    char comando = 0;
    if (write(notizie, &fermata, 1) != 1 || read(comandi, &comando, 1) != 1) _exit(126);
    // The foreground is given before SIGCONT, or the program could resume while still in the
    // background. For 'k', SIGTERM stays pending in the stopped program and acts when it is
    // continued. 'b' matches neither test and only continues it.
    if (comando == 'f') tcsetpgrp(slave_, programma);
    if (comando == 'k') killpg(programma, SIGTERM);
    killpg(programma, SIGCONT);
  }
  // A program ended by SIGTERM (15) gives 143, so the test sees a normal exit of the shell and not
  // a signal.
  _exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato));
}

void PausaSuTerminale::esegui_programma(int ingresso, int uscita) {
  prepara_programma();
  if (!cartella_.empty() && chdir(cartella_.c_str()) != 0) _exit(126);
  esegui(eseguibile_, ingresso, uscita, slave_);
}

int PausaSuTerminale::fermata() {
  pollfd p{notizie_, POLLIN, 0};
  char segnale = 0;
  // If the shell has ended, poll reports the closed pipe and read returns 0, so the answer is -1
  // at once.
  if (poll(&p, 1, 10000) != 1 || read(notizie_, &segnale, 1) != 1) return -1;
  return segnale;
}

void PausaSuTerminale::comanda(char comando) { ASSERT_EQ(write(comandi_, &comando, 1), 1); }

bool PausaSuTerminale::attendi_testo(const std::string& atteso, std::size_t da) {
  const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The search starts again from `da` after each read because the text may arrive split between
  // two reads.
  while (schermo_.find(atteso, da) == std::string::npos) {
    if (std::chrono::steady_clock::now() > fine || !leggi_schermo()) return false;
  }
  return true;
}

bool PausaSuTerminale::leggi_schermo() {
  pollfd p{master_, POLLIN, 0};
  // Silence for 100 ms is not the end of the output: true lets the caller check its own deadline
  // and try again.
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

void PausaSuTerminale::numeri_fino_a(const std::string& prompt, const std::string& atteso) {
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
      // Counted prompts are removed so that none counts twice, while a prompt cut short by the end
      // of a read stays and is completed by the next one.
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
      // The unsigned product wraps, which is intended. The shift and mask keep 31 bits, so each
      // number is between 0 and 2147483647.
      x = x * 6364136223846793005UL + 1442695040888963407UL;
      numeri += std::to_string((x >> 33) & 0x7fffffffUL) + ' ';
    }
    scrivi(numeri + '\n');
  }
  FAIL() << "no \"" << atteso << "\" after " << per_riga * righe_massime << " numbers";
}

void PausaSuTerminale::fino_alla_pausa() {
  std::size_t da = 0;
  for (const auto& [prompt, risposta] : dialogo_) {
    ASSERT_TRUE(attendi_testo(prompt, da)) << schermo_;
    // Moving past the prompt just answered keeps a later identical prompt from being matched by
    // the old text.
    da = schermo_.find(prompt, da) + prompt.size();
    scrivi(risposta);
  }
  ASSERT_TRUE(attendi_testo(prompt_pausa, da)) << schermo_;
  // The text alone does not show that the terminal has changed mode, so both are awaited before a
  // key is pressed.
  ASSERT_TRUE(attendi_modo_tasto());
}

bool PausaSuTerminale::attendi_modo_tasto() {
  return entro_dieci_secondi([this] {
    termios t;
    return tcgetattr(slave_, &t) == 0 && !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO);
  });
}

int PausaSuTerminale::attendi_fine() {
  int stato = 0;
  // This reaps the process, so its status can be had only once: a second call would find no child
  // and give -1 after ten seconds. A stop is not reported, as WUNTRACED is not given.
  if (!entro_dieci_secondi([&] { return waitpid(figlio_, &stato, WNOHANG) == figlio_; })) return -1;
  terminato_ = true;
  return stato;
}

bool PausaSuTerminale::in_corso() {
  int stato = 0;
  const pid_t fatto = waitpid(figlio_, &stato, WNOHANG);
  // An ended process is reaped here and its status dropped, so attendi_fine cannot return it
  // afterwards.
  if (fatto == figlio_) terminato_ = true;
  return fatto == 0;
}

int PausaSuTerminale::in_coda() {
  termios ora;
  if (tcgetattr(slave_, &ora) != 0) return -1;
  termios crudo = ora;
  crudo.c_lflag &= static_cast<tcflag_t>(~ICANON);
  int n = -1;
  // TCSANOW changes the mode without discarding input, so the bytes to be counted stay in the
  // queue. The settings found are put back even when this fails, and n is then -1.
  if (tcsetattr(slave_, TCSANOW, &crudo) != 0 || ioctl(slave_, FIONREAD, &n) != 0) n = -1;
  tcsetattr(slave_, TCSANOW, &ora);
  return n;
}

bool PausaSuTerminale::terminale_come_prima() {
  termios ora;
  return tcgetattr(slave_, &ora) == 0 && stesse_impostazioni(prima_, ora);
}

void PausaSuTerminale::scrivi(const std::string& s) {
  ASSERT_EQ(write(master_, s.data(), s.size()), static_cast<ssize_t>(s.size()));
}

std::string PausaSuTerminale::coda() {
  termios ora;
  if (tcgetattr(slave_, &ora) != 0) return "(no settings)";
  termios crudo = ora;
  crudo.c_lflag &= static_cast<tcflag_t>(~ICANON);
  // With both at 0, a read on an empty queue returns 0 at once, which ends the loop below.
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

PausaSuTerminale::Lettore PausaSuTerminale::attendi_lettore(long base, std::size_t scritti) {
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

bool PausaSuTerminale::premi(const std::string& tasto, std::size_t divisione,
                             const std::string& dopo, int stato_atteso, bool ultima) {
  const std::size_t pausa = schermo_.rfind(prompt_pausa);
  if (pausa == std::string::npos) {
    ADD_FAILURE() << "no pause: " << schermo_;
    // True means that another run is not wanted, also when the failure has already been recorded.
    return true;
  }
  if (!scrivi_a_pezzi(scritture_del_tasto(tasto, divisione, dopo), !dopo.empty(), pausa))
    return true;
  const int stato = attendi_fine();
  if (stato == -1) {
    ADD_FAILURE() << "the program did not end after one key";
    return true;
  }
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), stato_atteso);
  attendi_testo(prompt_pausa + "\r\n", pausa);
  // The comparison covers everything after the pause text, so an echoed "x" would show as "x\r\n"
  // and fail.
  EXPECT_EQ(schermo_.substr(pausa + prompt_pausa.size()), "\r\n")
      << "the key is not echoed and the line is ended";
  const std::string resto = coda();
  EXPECT_TRUE(terminale_come_prima());
  if (resto != dopo && divisione > 0 && !ultima && !HasFailure()) return false;
  EXPECT_EQ(resto, dopo) << "the terminal's input queue after the pause: bytes of the key left "
                            "for whatever reads the terminal next, or the next key taken";
  return true;
}

bool PausaSuTerminale::scrivi_a_pezzi(const std::vector<std::string>& scritture, bool con_dopo,
                                      std::size_t pausa) {
  // Taken before the first write, so the difference counts what was read after the key began.
  const long base = byte_letti(programma_);
  std::size_t scritti = 0;
  for (std::size_t i = 0; i < scritture.size(); ++i) {
    const bool dopo_il_tasto = con_dopo && i + 1 == scritture.size();
    const Lettore lettore = attendi_lettore(base, scritti);
    if (lettore == Lettore::nessuno) {
      ADD_FAILURE() << "the program neither ended nor waited for a key";
      return false;
    }
    if (lettore == Lettore::finito) {
      // Ending before the first write is a failure, but ending later is not: the remaining pieces
      // are still written, and coda finds them in the queue.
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
  return true;
}

void PausaSuTerminale::premi_e_termina(const std::string& tasto, std::size_t divisione,
                                       int stato_atteso) {
  // As `ultima` is true, bytes of a split key left behind are reported as a failure and the result
  // carries nothing more.
  premi(tasto, divisione, "", stato_atteso, true);
}

void PausaSuTerminale::ricomincia() {
  // Left true, this would keep TearDown from killing and reaping the process of the next run.
  terminato_ = false;
  tcflush(slave_, TCIFLUSH);
  tcflush(master_, TCIFLUSH);
  schermo_.clear();
}

void PausaSuTerminale::termina_con(const std::string& tasto, std::size_t divisione) {
  fino_alla_pausa();
  // The status expected here is the default 0; a program that ends with another needs the two
  // calls made separately.
  premi_e_termina(tasto, divisione);
}

}  // namespace prova_pausa
