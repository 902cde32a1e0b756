// Runs a program with its standard streams set up the way a case needs, and ends with the
// program's status (its signal as 128 + n):
//
//   descrittori <modo> [<MiB>] <programma> [<argomento>...]
//
//   ingresso-chiuso     standard input closed
//   ingresso-cartella   standard input a folder (the working one)
//   ingresso-guasto     standard input the master side of a pseudo-terminal whose other side is
//                       closed: every read fails with an I/O error
//   terminale           standard input a pseudo-terminal (no echo) that is given this runner's
//                       standard input, so a Ctrl-D byte there is an end of input with more
//                       after it
//   non-bloccanti       standard input, output and error pipes left non-blocking, the input given
//                       late and in small pieces and the output taken late and slowly, so the
//                       program meets descriptors that are not ready on all three
//   uscita-sigillata    standard output a memory file sealed against writing: every write fails
//                       with EPERM
//   righe               standard error a socket that keeps the bounds of each write: each write
//                       must be whole lines, else this runner says so and ends with status 98
//   memoria <MiB>       the address space limited to <MiB> MiB, and standard input an endless
//                       stream of random non-negative numbers, one a line (at most 256 MiB of them)
//
// The modes on a pseudo-terminal need openpty (<pty.h>), the sealed output memfd_create and file
// seals: where the build does not find them those modes are left out, and so are their cases.
//
// Whatever the program writes on a descriptor that is not set up here is this runner's own. A
// program that has not ended after 60 seconds is killed, and the runner ends with status 97.
#include <fcntl.h>
#include <poll.h>
#ifdef STRUTTURE_HA_OPENPTY
#include <pty.h>
#endif
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int secondi_massimi = 60;
const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(secondi_massimi);

// Kills the program that has run past its time; the status to end with.
int troppo_lungo(pid_t figlio) {
  kill(figlio, SIGKILL);
  waitpid(figlio, nullptr, 0);
  std::fprintf(stderr, "descrittori: the program did not end within %d s\n", secondi_massimi);
  return 97;
}

[[noreturn]] void fallisci(const char* cosa) {
  std::fprintf(stderr, "descrittori: %s: %s\n", cosa, std::strerror(errno));
  std::exit(96);
}

void non_bloccante(int descrittore) {
  if (fcntl(descrittore, F_SETFL, fcntl(descrittore, F_GETFL) | O_NONBLOCK) != 0)
    fallisci("O_NONBLOCK");
}

void metti(int da, int su) {
  if (da != su && dup2(da, su) < 0) fallisci("dup2");
  if (da != su) close(da);
}

std::string leggi_tutto(int descrittore) {
  std::string testo;
  char blocco[65536];
  ssize_t n;
  while ((n = read(descrittore, blocco, sizeof blocco)) > 0)
    testo.append(blocco, static_cast<std::size_t>(n));
  return testo;
}

void scrivi_tutto(int descrittore, const char* da, std::size_t quanti) {
  while (quanti > 0) {
    const ssize_t n = write(descrittore, da, quanti);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    da += n;
    quanti -= static_cast<std::size_t>(n);
  }
}

// Starts the program in a child that runs `prepara` first.
pid_t avvia(char** programma, const std::function<void()>& prepara) {
  const pid_t figlio = fork();
  if (figlio < 0) fallisci("fork");
  if (figlio == 0) {
    signal(SIGPIPE, SIG_DFL);
    prepara();
    execvp(programma[0], programma);
    std::fprintf(stderr, "descrittori: %s: %s\n", programma[0], std::strerror(errno));
    _exit(127);
  }
  return figlio;
}

// Waits for the program to end, killing it past the time limit; returns the status to end with.
int attendi(pid_t figlio) {
  for (;;) {
    int stato = 0;
    const pid_t p = waitpid(figlio, &stato, WNOHANG);
    if (p == figlio) {
      if (WIFEXITED(stato)) return WEXITSTATUS(stato);
      return 128 + WTERMSIG(stato);
    }
    if (p < 0 && errno != EINTR) fallisci("waitpid");
    if (std::chrono::steady_clock::now() > scadenza) return troppo_lungo(figlio);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

#ifdef STRUTTURE_HA_OPENPTY
int ingresso_guasto(char** programma) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) fallisci("openpty");
  close(slave);
  const pid_t figlio = avvia(programma, [&] { metti(master, 0); });
  close(master);
  return attendi(figlio);
}

int terminale(char** programma) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) fallisci("openpty");
  termios impostazioni;
  if (tcgetattr(slave, &impostazioni) != 0) fallisci("tcgetattr");
  impostazioni.c_lflag &= static_cast<tcflag_t>(~ECHO);
  if (tcsetattr(slave, TCSANOW, &impostazioni) != 0) fallisci("tcsetattr");
  const pid_t figlio = avvia(programma, [&] {
    close(master);
    metti(slave, 0);
  });
  close(slave);
  const std::string ingresso = leggi_tutto(0);
  scrivi_tutto(master, ingresso.data(), ingresso.size());
  const int stato = attendi(figlio);  // the terminal stays open until the program has ended
  close(master);
  return stato;
}
#endif

// One write of at most 4 KiB of `ingresso` from byte `dato` on to the non-blocking `fd`, which is
// closed (and set to -1) once all is written or a write fails for good.
void dai_un_blocco(int& fd, const std::string& ingresso, std::size_t& dato) {
  const std::size_t quanti = std::min<std::size_t>(4096, ingresso.size() - dato);
  const ssize_t n = write(fd, ingresso.data() + dato, quanti);
  if (n > 0) dato += static_cast<std::size_t>(n);
  if ((n < 0 && errno != EINTR && errno != EAGAIN) || dato == ingresso.size()) {
    close(fd);
    fd = -1;
  }
}

// One read of at most 4 KiB from `fd`, if it has something, copied on to `destinazione`; at its
// end, or when a read fails for good, `fd` is closed (and set to -1). False once it is closed.
bool prendi_un_blocco(int& fd, int destinazione) {
  pollfd pronto{fd, POLLIN, 0};
  if (poll(&pronto, 1, 0) <= 0) return true;
  char blocco[4096];
  const ssize_t n = read(fd, blocco, sizeof blocco);
  if (n > 0) {
    scrivi_tutto(destinazione, blocco, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && errno == EINTR) return true;
  close(fd);
  fd = -1;
  return false;
}

int non_bloccanti(char** programma) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) fallisci("pipe");
  const pid_t figlio = avvia(programma, [&] {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    metti(in[0], 0);
    metti(out[1], 1);
    metti(err[1], 2);
    for (int d = 0; d < 3; ++d) non_bloccante(d);
  });
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // The runner's own end too: it never waits on the program while the program waits on it.
  non_bloccante(in[1]);
  const std::string ingresso = leggi_tutto(0);
  std::size_t dato = 0;
  // The program finds nothing to read at first, then gets 4 KiB at a time; its output is left
  // alone for a while longer (a pipe fills), then taken 4 KiB at a time.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto prime_uscite = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  int uscite[2] = {out[0], err[0]};
  int aperte = 2;
  while (aperte > 0 || in[1] >= 0) {
    if (in[1] >= 0) dai_un_blocco(in[1], ingresso, dato);
    for (int i = 0; i < 2; ++i) {
      if (uscite[i] < 0 || std::chrono::steady_clock::now() < prime_uscite) continue;
      if (!prendi_un_blocco(uscite[i], i + 1)) --aperte;
    }
    if (std::chrono::steady_clock::now() > scadenza) return troppo_lungo(figlio);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return attendi(figlio);
}

#ifdef STRUTTURE_HA_MEMFD_SIGILLATO
int uscita_sigillata(char** programma) {
  const int file = memfd_create("uscita", MFD_ALLOW_SEALING);
  if (file < 0) fallisci("memfd_create");
  if (fcntl(file, F_ADD_SEALS, F_SEAL_WRITE) != 0) fallisci("F_SEAL_WRITE");
  const pid_t figlio = avvia(programma, [&] { metti(file, 1); });
  close(file);
  return attendi(figlio);
}
#endif

int righe(char** programma) {
  int coppia[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, coppia) != 0) fallisci("socketpair");
  const pid_t figlio = avvia(programma, [&] {
    close(coppia[0]);
    metti(coppia[1], 2);
  });
  close(coppia[1]);
  bool spezzate = false;
  static char scritto[1 << 16];
  ssize_t n;
  while ((n = recv(coppia[0], scritto, sizeof scritto, 0)) > 0) {
    scrivi_tutto(2, scritto, static_cast<std::size_t>(n));
    if (scritto[n - 1] != '\n') {
      spezzate = true;
      std::fprintf(stderr, "\n[descrittori: the write above does not end a line]\n");
    }
  }
  close(coppia[0]);
  const int stato = attendi(figlio);
  return spezzate ? 98 : stato;
}

int memoria(long mib, char** programma) {
  int in[2];
  if (pipe(in) != 0) fallisci("pipe");
  const pid_t figlio = avvia(programma, [&] {
    close(in[1]);
    metti(in[0], 0);
    rlimit limite;
    if (getrlimit(RLIMIT_AS, &limite) != 0) fallisci("getrlimit");
    limite.rlim_cur = static_cast<rlim_t>(mib) << 20;
    if (setrlimit(RLIMIT_AS, &limite) != 0) fallisci("setrlimit");
  });
  close(in[0]);
  unsigned long x = 12345;
  std::size_t dati = 0;
  char blocco[4096];
  for (;;) {
    std::size_t n = 0;
    while (n + 12 < sizeof blocco) {
      x = x * 6364136223846793005UL + 1442695040888963407UL;
      const unsigned long valore = (x >> 33) & 0x7fffffffUL;
      n += static_cast<std::size_t>(std::snprintf(blocco + n, 12, "%lu\n", valore));
    }
    if (write(in[1], blocco, n) < 0 && errno != EINTR) break;
    dati += n;
    if (dati > (std::size_t{256} << 20)) break;
  }
  close(in[1]);
  return attendi(figlio);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: descrittori <modo> [<MiB>] <programma> [<argomento>...]\n");
    return 96;
  }
  signal(SIGPIPE, SIG_IGN);  // a program that stops reading early is no reason to end here
  const std::string modo = argv[1];
  char** programma = argv + 2;
  if (modo == "ingresso-chiuso") return attendi(avvia(programma, [] { close(0); }));
  if (modo == "ingresso-cartella")
    return attendi(avvia(programma, [] {
      const int cartella = open(".", O_RDONLY | O_DIRECTORY);
      if (cartella < 0) fallisci("open .");
      metti(cartella, 0);
    }));
#ifdef STRUTTURE_HA_OPENPTY
  if (modo == "ingresso-guasto") return ingresso_guasto(programma);
  if (modo == "terminale") return terminale(programma);
#endif
  if (modo == "non-bloccanti") return non_bloccanti(programma);
#ifdef STRUTTURE_HA_MEMFD_SIGILLATO
  if (modo == "uscita-sigillata") return uscita_sigillata(programma);
#endif
  if (modo == "righe") return righe(programma);
  if (modo == "memoria" && argc >= 4) return memoria(std::strtol(argv[2], nullptr, 10), argv + 3);
  std::fprintf(stderr, "descrittori: unknown mode %s\n", argv[1]);
  return 96;
}
