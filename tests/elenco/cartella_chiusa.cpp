// cartella_chiusa: runs elenco as an ordinary user where elenco.txt is a folder that user may not
// read, with standard output and standard error on one pipe, and checks the bytes that arrive, in
// their order, against the expected files given one after the other, and the exit status.
//
//   $ cartella_chiusa build/release/bin/elenco 1 tests/elenco/cartella.err tests/elenco/cartella.out
//   cartella_chiusa: passed (as nobody)
//
// Root may read any folder, so there opening it would not fail the way it does for a user; run as
// root, the child gives up its privileges for those of `nobody` before it starts elenco. The run
// happens in a fresh folder under /tmp, with its own copy of the program (the build folder may be
// out of nobody's reach), and that folder is removed on every way out. Not under TMPDIR: that may
// be a folder of the user's own, which nobody cannot enter. A run is stopped past 30 seconds or
// past 1 MiB of output.
//
// Where the case cannot be set up (root cannot become nobody, the user cannot reach the folder or
// may read the closed one all the same) it is skipped: the reason is printed and the status is 77.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../comune/fermata.h"
#include "../comune/visibile.h"

namespace fs = std::filesystem;

namespace {

constexpr auto tempo_massimo = std::chrono::seconds(30);
constexpr std::size_t uscita_massima = 1 << 20;

std::string leggi(const char* percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The folder of the run, removed on every way out of main; its closed elenco.txt is opened up
// first, or an ordinary user could not empty it.
struct Cartella {
  fs::path percorso;
  ~Cartella() {
    if (percorso.empty()) return;
    std::error_code ignorato;
    fs::permissions(percorso / "elenco.txt", fs::perms::owner_all, ignorato);
    fs::remove_all(percorso, ignorato);
  }
};

constexpr int stato_saltato = 77;

// In the child: why the case cannot be set up, on `motivi` (closed when elenco starts), then out.
[[noreturn]] void rinuncia(int motivi, const std::string& motivo) {
  const std::string testo = motivo + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
  if (write(motivi, testo.data(), testo.size()) < 0) _exit(126);
  _exit(stato_saltato);
}

// In the child: the privileges of nobody when running as root, a check that this user can reach
// the program and may not read the closed folder, then the program on the pipe.
[[noreturn]] void avvia(const std::string& programma, const fs::path& cartella, int scrittura,
                        int motivi) {
  errno = 0;
  if (geteuid() == 0) {
    const passwd* nessuno = getpwnam("nobody");
    if (nessuno == nullptr) rinuncia(motivi, "running as root, and there is no user nobody");
    if (setgroups(0, nullptr) != 0 || setgid(nessuno->pw_gid) != 0 ||
        setuid(nessuno->pw_uid) != 0)
      rinuncia(motivi, "running as root, and cannot become nobody");
    if (geteuid() == 0) rinuncia(motivi, "running as root, and still root as nobody");
  }
  if (access(programma.c_str(), X_OK) != 0)
    rinuncia(motivi, "this user cannot run " + programma);
  const int chiusa = open((cartella / "elenco.txt").c_str(), O_RDONLY | O_DIRECTORY);
  if (chiusa >= 0) {
    errno = 0;
    rinuncia(motivi, "this user may read the closed folder " + (cartella / "elenco.txt").string());
  }
  const int nulla = open("/dev/null", O_RDONLY);
  if (nulla < 0 || dup2(nulla, STDIN_FILENO) < 0 || dup2(scrittura, STDOUT_FILENO) < 0 ||
      dup2(scrittura, STDERR_FILENO) < 0 || chdir(cartella.c_str()) != 0)
    _exit(126);
  execl(programma.c_str(), programma.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Makes the folder of the run under /tmp with a copy of `programma` in it, both open to everyone,
// and elenco.txt a folder no one may read there; false, with the reason on standard error, when
// it cannot.
bool prepara(Cartella& cartella, const char* programma) {
  char modello[] = "/tmp/cartella_chiusa-XXXXXX";
  if (mkdtemp(modello) == nullptr) {
    std::perror("cartella_chiusa: mkdtemp");
    return false;
  }
  cartella.percorso = modello;
  const fs::path copia = cartella.percorso / "elenco";
  std::error_code errore;
  fs::copy_file(programma, copia, errore);
  if (!errore) fs::create_directory(cartella.percorso / "elenco.txt", errore);
  if (errore || chmod(modello, 0755) != 0 || chmod(copia.c_str(), 0755) != 0 ||
      chmod((cartella.percorso / "elenco.txt").c_str(), 0) != 0) {
    std::fprintf(stderr, "cartella_chiusa: cannot prepare %s: %s\n", modello,
                 errore ? errore.message().c_str() : std::strerror(errno));
    return false;
  }
  return true;
}

// What the run gave on the one pipe, and why it was cut short (null when it was not).
struct Ricevuto {
  std::string byte;
  const char* guaio = nullptr;
};

// Reads the pipe `tubo` to its end, killing the process `pid` past the time or output bound or
// once the runner is asked to stop.
Ricevuto raccogli(int tubo, pid_t pid) {
  Ricevuto r;
  const auto scadenza = std::chrono::steady_clock::now() + tempo_massimo;
  for (;;) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
        scadenza - std::chrono::steady_clock::now());
    if (fermato != 0) r.guaio = "stopped by a signal";
    else if (resta.count() <= 0) r.guaio = "elenco did not end within 30 s";
    else if (r.byte.size() > uscita_massima) r.guaio = "elenco wrote more than 1 MiB";
    if (r.guaio != nullptr) {
      kill(pid, SIGKILL);
      break;
    }
    pollfd attesa{tubo, POLLIN, 0};
    if (poll(&attesa, 1, static_cast<int>(resta.count())) <= 0) continue;
    char blocco[4096];
    const ssize_t n = read(tubo, blocco, sizeof blocco);
    if (n > 0) r.byte.append(blocco, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  return r;
}

// What a run of elenco gave: the bytes of the pipe, its wait status, and the reason the child gave
// up before it started elenco (empty when it did not).
struct Esecuzione {
  Ricevuto ricevuto;
  int stato = 0;
  std::string motivo;
};

// Runs elenco from `cartella` in a child, its standard output and error on one pipe; false when
// the pipes or the child cannot be made.
bool esegui(const Cartella& cartella, Esecuzione& e) {
  // The output's pipe, and one for the reason the child gives up, which exec closes.
  int tubo[2], motivi[2];
  if (pipe(tubo) != 0 || pipe(motivi) != 0 || fcntl(motivi[1], F_SETFD, FD_CLOEXEC) != 0)
    return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(tubo[0]);
    close(motivi[0]);
    avvia((cartella.percorso / "elenco").string(), cartella.percorso, tubo[1], motivi[1]);
  }
  close(tubo[1]);
  close(motivi[1]);
  e.ricevuto = raccogli(tubo[0], pid);
  close(tubo[0]);
  waitpid(pid, &e.stato, 0);
  char motivo[512];
  const ssize_t lunghezza = read(motivi[0], motivo, sizeof motivo);
  close(motivi[0]);
  if (lunghezza > 0) e.motivo.assign(motivo, static_cast<std::size_t>(lunghezza));
  return true;
}

// The verdict on a whole run: its exit status and the bytes of the pipe against the expected ones.
int giudica(int stato, int stato_atteso, const std::string& ricevuto, const std::string& atteso,
            bool radice) {
  const int uscita = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
  bool buono = true;
  if (uscita != stato_atteso) {
    std::fprintf(stderr, "cartella_chiusa: exit status %d, expected %d\n", uscita, stato_atteso);
    buono = false;
  }
  if (ricevuto != atteso) {
    std::fprintf(stderr, "cartella_chiusa: on the one pipe\n  expected: \"%s\"\n  received: \"%s\"\n",
                 visibile(atteso).c_str(), visibile(ricevuto).c_str());
    buono = false;
  }
  if (!buono) return 1;
  std::printf("cartella_chiusa: passed%s\n", radice ? " (as nobody)" : "");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: cartella_chiusa program status expected-file...\n");
    return 2;
  }
  std::string atteso;
  for (int i = 3; i < argc; ++i) atteso += leggi(argv[i]);
  const int stato_atteso = std::atoi(argv[2]);
  ferma_ai_segnali();
  Cartella cartella;
  if (!prepara(cartella, argv[1])) return 2;

  const bool radice = geteuid() == 0;
  Esecuzione e;
  if (!esegui(cartella, e)) return 2;
  if (!e.motivo.empty() && e.ricevuto.guaio == nullptr) {
    std::printf("cartella_chiusa: skipped: %s\n", e.motivo.c_str());
    return stato_saltato;
  }
  if (e.ricevuto.guaio != nullptr) {
    std::fprintf(stderr, "cartella_chiusa: %s\n", e.ricevuto.guaio);
    return 1;
  }
  return giudica(e.stato, stato_atteso, e.ricevuto.byte, atteso, radice);
}
