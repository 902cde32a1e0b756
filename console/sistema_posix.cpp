// The console layer's system calls on POSIX systems: descriptors 0, 1 and 2, the terminal's
// single-key mode for the pause, and stat for a folder.
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include "sistema.h"

namespace console {
namespace sistema {

namespace {

// Waits until `descrittore` is ready for `evento`: a descriptor left non-blocking by another
// program is waited on, as a blocking one would be.
void attendi_pronto(int descrittore, short evento) {
  pollfd attesa{descrittore, evento, 0};
  while (poll(&attesa, 1, -1) < 0 && errno == EINTR) {
  }
}

bool da_attendere(int errore) { return errore == EAGAIN || errore == EWOULDBLOCK; }

}  // namespace

long leggi(char* dove, std::size_t quanti) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, dove, quanti);
    if (n >= 0) return static_cast<long>(n);
    if (da_attendere(errno))
      attendi_pronto(STDIN_FILENO, POLLIN);
    else if (errno != EINTR)
      return -1;
  }
}

long scrivi(Flusso flusso, const char* da, std::size_t quanti) {
  const int descrittore = flusso == Flusso::uscita ? STDOUT_FILENO : STDERR_FILENO;
  for (;;) {
    const ssize_t n = ::write(descrittore, da, quanti);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) {
      errno = EIO;
      return -1;
    }
    if (da_attendere(errno))
      attendi_pronto(descrittore, POLLOUT);
    else if (errno != EINTR)
      return -1;
  }
}

bool console_interattiva() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool cartella(const char* percorso) {
  struct stat informazioni;
  return ::stat(percorso, &informazioni) == 0 && S_ISDIR(informazioni.st_mode);
}

namespace {

// The settings found before the pause, put back on every way out and while the process is
// stopped, and the single-key ones used during the wait.
termios impostazioni_salvate;
termios impostazioni_tasto;

// The signals the wait handles: four that end the process, the stop from the terminal and the
// continue after it.
constexpr int segnali[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};
constexpr std::size_t quanti_segnali = sizeof segnali / sizeof segnali[0];

sigset_t insieme_dei_segnali() {
  sigset_t insieme;
  sigemptyset(&insieme);
  for (int segnale : segnali) sigaddset(&insieme, segnale);
  return insieme;
}

// How a stop is handled, kept to be put back after each one. Every handler runs with all of the
// signals above blocked, so none of them interleaves with another.
struct sigaction azione_per_tstp = {};

extern "C" void ripristina_e_termina(int segnale) {
  tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
  signal(segnale, SIG_DFL);
  raise(segnale);  // delivered, and fatal, as soon as the handler returns
}

extern "C" void ripristina_e_fermati(int) {
  const int errore = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // the process stops here until it is continued
  sigaction(SIGTSTP, &azione_per_tstp, nullptr);
  // Also when the stop was discarded, as it is in an orphaned process group.
  tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_tasto);
  errno = errore;
}

// Continued, after a stop of any kind: back to single-key mode, whatever the shell left.
extern "C" void torna_al_tasto(int) {
  const int errore = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_tasto);
  errno = errore;
}

// Whether the bytes read so far are only the start of a key that sends more: an escape sequence
// (ESC [ parameters and a final byte, ESC O and one byte, ESC and one byte) or a multi-byte UTF-8
// character. A lone ESC may be the Esc key or the start of a sequence.
bool tasto_incompleto(const unsigned char* byte, std::size_t letti) {
  if (byte[0] == 0x1b) {
    if (letti == 1) return true;
    if (byte[1] == '[') {
      for (std::size_t i = 2; i < letti; ++i)
        if (byte[i] >= 0x40 && byte[i] <= 0x7e) return false;
      return true;
    }
    if (byte[1] == 'O') return letti < 3;
    return false;
  }
  std::size_t lunghezza = 1;
  if ((byte[0] & 0xe0) == 0xc0) lunghezza = 2;
  if ((byte[0] & 0xf0) == 0xe0) lunghezza = 3;
  if ((byte[0] & 0xf8) == 0xf0) lunghezza = 4;
  return letti < lunghezza;
}

// Puts the terminal into single-key mode for its lifetime, dropping what was typed ahead, and
// restores it on every way out: the end of the wait, a terminating signal, and a stop (the
// settings go back while the process is stopped; single-key mode returns when it continues).
// A signal that was ignored stays ignored.
class TastoSingolo {
 public:
  TastoSingolo() {
    const sigset_t insieme = insieme_dei_segnali();
    sigset_t maschera;
    sigprocmask(SIG_BLOCK, &insieme, &maschera);
    salvate_ = tcgetattr(STDIN_FILENO, &impostazioni_salvate) == 0;
    if (salvate_) {
      impostazioni_tasto = impostazioni_salvate;
      impostazioni_tasto.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      impostazioni_tasto.c_cc[VMIN] = 1;
      impostazioni_tasto.c_cc[VTIME] = 0;
      azione_per_tstp.sa_handler = ripristina_e_fermati;
      azione_per_tstp.sa_mask = insieme;
      for (std::size_t i = 0; i < quanti_segnali; ++i) gestisci(i, insieme);
      tcflush(STDIN_FILENO, TCIFLUSH);
      pronto_ = tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_tasto) == 0;
    }
    sigprocmask(SIG_SETMASK, &maschera, nullptr);
  }
  ~TastoSingolo() {
    if (!salvate_) return;
    const sigset_t insieme = insieme_dei_segnali();
    sigset_t maschera;
    sigprocmask(SIG_BLOCK, &insieme, &maschera);
    tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
    for (std::size_t i = 0; i < quanti_segnali; ++i) sigaction(segnali[i], &precedenti_[i], nullptr);
    sigprocmask(SIG_SETMASK, &maschera, nullptr);
  }
  TastoSingolo(const TastoSingolo&) = delete;
  TastoSingolo& operator=(const TastoSingolo&) = delete;

  // Waits for one key and takes all of its bytes: those that arrive with the first, and those
  // still missing from a sequence if they follow within a tenth of a second; then drops whatever
  // else is in the terminal's queue. Returns at once if the terminal could not be set up or has
  // gone away.
  void attendi() const {
    if (!pronto_) return;
    unsigned char tasto[16];
    ssize_t n;
    while ((n = read(STDIN_FILENO, tasto, sizeof tasto)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return;
    std::size_t letti = static_cast<std::size_t>(n);
    while (letti < sizeof tasto && tasto_incompleto(tasto, letti)) {
      pollfd attesa{STDIN_FILENO, POLLIN, 0};
      const int pronti = poll(&attesa, 1, 100);
      if (pronti < 0 && errno == EINTR) continue;
      if (pronti <= 0) break;
      n = read(STDIN_FILENO, tasto + letti, sizeof tasto - letti);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      letti += static_cast<std::size_t>(n);
    }
    tcflush(STDIN_FILENO, TCIFLUSH);
  }

 private:
  void gestisci(std::size_t i, const sigset_t& insieme) {
    struct sigaction azione = {};
    azione.sa_mask = insieme;
    switch (segnali[i]) {
      case SIGTSTP: azione = azione_per_tstp; break;
      case SIGCONT: azione.sa_handler = torna_al_tasto; break;
      default: azione.sa_handler = ripristina_e_termina; break;
    }
    sigaction(segnali[i], nullptr, &precedenti_[i]);
    if (precedenti_[i].sa_handler != SIG_IGN) sigaction(segnali[i], &azione, nullptr);
  }

  bool salvate_ = false;
  bool pronto_ = false;
  struct sigaction precedenti_[quanti_segnali] = {};
};

const char testo_pausa[] = "Premere un tasto per continuare . . . ";

// Writes all of `testo` on the terminal; the pause has nothing to report if it cannot.
void scrivi_tutto(const char* testo, std::size_t quanti) {
  while (quanti > 0) {
    const long n = scrivi(Flusso::uscita, testo, quanti);
    if (n < 0) return;
    testo += n;
    quanti -= static_cast<std::size_t>(n);
  }
}

}  // namespace

void pausa() {
  scrivi_tutto(testo_pausa, sizeof testo_pausa - 1);
  {
    TastoSingolo tasto;
    tasto.attendi();
  }
  scrivi_tutto("\n", 1);
}

}  // namespace sistema
}  // namespace console
