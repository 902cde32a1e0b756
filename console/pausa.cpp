// The final pause: the command interpreter's PAUSE on Windows, a single key on a POSIX terminal.
#include <cstdlib>
#include <iostream>

#include "console.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace console {

#ifdef _WIN32

void pausa() {
  svuota();
  std::system("PAUSE");
}

#else

namespace {

// The settings to put back if a signal ends the process during the wait.
termios impostazioni_salvate;

constexpr int segnali[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::size_t quanti_segnali = sizeof segnali / sizeof segnali[0];

extern "C" void ripristina_e_termina(int segnale) {
  tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
  signal(segnale, SIG_DFL);
  raise(segnale);
}

// Puts the terminal into single-key mode for its lifetime and restores it on every way out,
// a terminating signal included.
class TastoSingolo {
 public:
  TastoSingolo() {
    ok_ = tcgetattr(STDIN_FILENO, &impostazioni_salvate) == 0;
    if (!ok_) return;
    struct sigaction azione = {};
    azione.sa_handler = ripristina_e_termina;
    sigemptyset(&azione.sa_mask);
    for (std::size_t i = 0; i < quanti_segnali; ++i) sigaction(segnali[i], &azione, &precedenti_[i]);
    termios singolo = impostazioni_salvate;
    singolo.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    singolo.c_cc[VMIN] = 1;
    singolo.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &singolo);
  }
  ~TastoSingolo() {
    if (!ok_) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
    for (std::size_t i = 0; i < quanti_segnali; ++i) sigaction(segnali[i], &precedenti_[i], nullptr);
  }
  TastoSingolo(const TastoSingolo&) = delete;
  TastoSingolo& operator=(const TastoSingolo&) = delete;

  // Waits for one byte; returns at once if the terminal could not be set up or has gone away.
  void attendi() const {
    if (!ok_) return;
    char tasto;
    while (read(STDIN_FILENO, &tasto, 1) < 0 && errno == EINTR) {
    }
  }

 private:
  bool ok_ = false;
  struct sigaction precedenti_[quanti_segnali] = {};
};

}  // namespace

void pausa() {
  svuota();
  if (!isatty(STDIN_FILENO)) return;
  std::cout << "Premere un tasto per continuare . . . " << std::flush;
  {
    TastoSingolo tasto;
    tasto.attendi();
  }
  std::cout << std::endl;
}

#endif

}  // namespace console
