// pausa_wine: the final pause of a Windows program, run under wine on a pseudo-terminal, must not
// be ended by a key typed while the results appeared; one key typed at the pause ends it.
//
//   $ pausa_wine build/mingw/esegui-con-wine build/mingw/bin/filvara.exe
//   pausa_wine: PAUSE waited past the Enter typed ahead and ended on one key
//
// The words are the command that starts filvara (here through wine's launcher). wine gives a
// program whose standard streams are a terminal a console of its own, and puts that terminal in
// raw mode a moment after the program starts: what is typed before then is lost, so every answer
// waits for raw mode. The last answer and one more Enter go in one write, as a student types them
// while the results are still appearing. Everything the program writes is read and kept, up to a
// bound; past it, or past a time limit, the case fails and the program is killed.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t schermo_massimo = 1 << 20;
constexpr auto attesa_massima = std::chrono::seconds(30);

using Orologio = std::chrono::steady_clock;

int master = -1;
pid_t figlio = -1;
std::string schermo;

[[noreturn]] void fallisci(const std::string& perche) {
  std::fprintf(stderr, "pausa_wine: %s\nwhat the terminal showed:\n%s\n", perche.c_str(),
               schermo.c_str());
  if (figlio > 0) {
    kill(-figlio, SIGKILL);
    waitpid(figlio, nullptr, 0);
  }
  std::exit(1);
}

// Whether the program has ended; its wait status in `stato` then.
bool finito(int& stato) {
  const pid_t fatto = waitpid(figlio, &stato, WNOHANG);
  if (fatto == figlio) {
    figlio = -1;
    return true;
  }
  return false;
}

// Reads what the program writes for at most `per` (less when `basta` says so first).
template <typename Condizione>
bool leggi_finche(Orologio::duration per, Condizione basta) {
  const auto fine = Orologio::now() + per;
  while (!basta()) {
    if (Orologio::now() > fine) return false;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) continue;  // the program has closed the terminal; `basta` tells the rest
    schermo.append(buf, static_cast<std::size_t>(n));
    if (schermo.size() > schermo_massimo) fallisci("the program wrote more than 1 MiB");
  }
  return true;
}

bool modo_crudo() {
  termios t;
  return tcgetattr(master, &t) == 0 && !(t.c_lflag & ICANON);
}

void scrivi(const std::string& s) {
  if (write(master, s.data(), s.size()) != static_cast<ssize_t>(s.size())) fallisci("write failed");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pausa_wine <command that starts filvara>...\n");
    return 2;
  }
  winsize dimensioni{};
  dimensioni.ws_row = 25;
  dimensioni.ws_col = 80;
  figlio = forkpty(&master, nullptr, nullptr, &dimensioni);
  if (figlio < 0) fallisci("no pseudo-terminal");
  if (figlio == 0) {
    // wine's PAUSE speaks the language of the environment: English, to be recognised.
    setenv("LANG", "C", 1);
    setenv("LC_ALL", "C", 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int stato = 0;
  const std::string prompt = "Inserire un intero positivo:";
  if (!leggi_finche(attesa_massima, [&] {
        return schermo.find(prompt) != std::string::npos && modo_crudo();
      }))
    fallisci("no prompt in raw mode");
  scrivi("-1\r\r");
  // wine's PAUSE: "Press any key to continue..." in English.
  const auto pausa = [&] { return schermo.find("any key") != std::string::npos; };
  if (!leggi_finche(attesa_massima, [&] { return pausa() || finito(stato); }) || !pausa())
    fallisci("no PAUSE shown");
  leggi_finche(std::chrono::milliseconds(1500), [&] { return figlio < 0 || finito(stato); });
  if (figlio < 0) fallisci("the Enter typed ahead ended PAUSE");
  scrivi("x");
  if (!leggi_finche(attesa_massima, [&] { return finito(stato); }))
    fallisci("PAUSE did not end on a key");
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
    fallisci("the program did not end with status 0");
  std::printf("pausa_wine: PAUSE waited past the Enter typed ahead and ended on one key\n");
  return 0;
}
