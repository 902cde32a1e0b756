// The console layer's system calls on POSIX systems: descriptors 0, 1 and 2, and the terminal's
// single-key mode for the pause's wait (its text and stat for a folder are in sistema_unix.cpp).
// Its content is for POSIX systems alone: on Windows and in the web page the file compiles to
// nothing (sistema.h).
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

#include <poll.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "fine.h"
#include "sistema.h"
#include "sistema_unix.h"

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

namespace {

// The pause's signals. Those that end a process from outside (SIGPOLL where the system has it),
// and the stops from the terminal with the continue after them, are only recorded by their handler
// while the pause waits (they are blocked for the rest of the pause) and handled by the wait in
// ordinary code. The faults of the program itself cannot wait: their handler puts the settings
// back at once and ends by the signal.
constexpr int segnali_di_fine[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM,   SIGUSR1, SIGUSR2,
                                   SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
                                   SIGPOLL,
#endif
};
constexpr int segnali_di_arresto[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int segnali_di_guasto[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// How many signals the pause takes over: those above and SIGCONT.
constexpr std::size_t quanti_presi = sizeof segnali_di_fine / sizeof(int) +
                                     sizeof segnali_di_arresto / sizeof(int) + 1 +
                                     sizeof segnali_di_guasto / sizeof(int);

// What the handlers record: the first signal that ends the process, the last stop, and whether the
// process was continued.
volatile std::sig_atomic_t segnale_di_fine = 0;
volatile std::sig_atomic_t segnale_di_arresto = 0;
volatile std::sig_atomic_t continuato = 0;

// The settings found before the pause, and whether single-key mode is on the terminal now: a
// fault's handler puts them back only then.
termios impostazioni_salvate;
volatile std::sig_atomic_t modo_tasto = 0;

extern "C" void annota(int segnale) {
  if (segnale == SIGCONT) {
    continuato = 1;
  } else if (segnale == SIGTSTP || segnale == SIGTTIN || segnale == SIGTTOU) {
    segnale_di_arresto = segnale;
  } else if (segnale_di_fine == 0) {
    segnale_di_fine = segnale;
  }
}

extern "C" void ripristina_dopo_guasto(int segnale) {
  if (modo_tasto) tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
  signal(segnale, SIG_DFL);
  raise(segnale);  // blocked while the handler runs, fatal as soon as it returns
}

sigset_t insieme_annotati() {
  sigset_t insieme;
  sigemptyset(&insieme);
  for (int segnale : segnali_di_fine) sigaddset(&insieme, segnale);
  for (int segnale : segnali_di_arresto) sigaddset(&insieme, segnale);
  sigaddset(&insieme, SIGCONT);
  return insieme;
}

// Sends `segnale` to the process with its default action: the signal is blocked here, so it is
// delivered when it is unblocked, and blocked again once the process goes on (continued after a
// stop, or at once if the system discarded the stop).
void azione_predefinita(int segnale) {
  struct sigaction predefinita = {};
  predefinita.sa_handler = SIG_DFL;
  sigemptyset(&predefinita.sa_mask);
  struct sigaction nostra;
  sigaction(segnale, &predefinita, &nostra);
  raise(segnale);
  sigset_t solo;
  sigemptyset(&solo);
  sigaddset(&solo, segnale);
  sigprocmask(SIG_UNBLOCK, &solo, nullptr);
  sigprocmask(SIG_BLOCK, &solo, nullptr);
  sigaction(segnale, &nostra, nullptr);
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

// The terminal in single-key mode for one wait, and the signals taken over for it. Everything
// found is put back on every way out: the settings (also while the process is stopped), the
// handlers and the signal mask. A signal that was ignored stays ignored. Outside the wait itself
// the recorded signals are blocked, so every change of the terminal, from the background too,
// runs with SIGTTOU blocked and is never stopped halfway.
class TastoSingolo {
 public:
  TastoSingolo() {
    const sigset_t annotati = insieme_annotati();
    sigprocmask(SIG_BLOCK, &annotati, &maschera_);
    salvate_ = tcgetattr(STDIN_FILENO, &impostazioni_salvate) == 0;
    if (!salvate_) return;
    impostazioni_tasto_ = impostazioni_salvate;
    impostazioni_tasto_.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    impostazioni_tasto_.c_iflag &= static_cast<tcflag_t>(~IXON);  // Ctrl-S is a key like any other
    impostazioni_tasto_.c_cc[VMIN] = 1;
    impostazioni_tasto_.c_cc[VTIME] = 0;
    segnale_di_fine = segnale_di_arresto = continuato = 0;
    for (int segnale : segnali_di_fine) prendi(segnale, annota, annotati);
    for (int segnale : segnali_di_arresto) prendi(segnale, annota, annotati);
    prendi(SIGCONT, annota, annotati);
    for (int segnale : segnali_di_guasto) prendi(segnale, ripristina_dopo_guasto, annotati);
  }
  ~TastoSingolo() {
    if (salvate_) {
      ripristina();
      for (std::size_t i = 0; i < quanti_presi_; ++i)
        sigaction(presi_[i].segnale, &presi_[i].precedente, nullptr);
    }
    // A signal that came after the wait is delivered here, to the handlers found before it.
    sigprocmask(SIG_SETMASK, &maschera_, nullptr);
  }
  TastoSingolo(const TastoSingolo&) = delete;
  TastoSingolo& operator=(const TastoSingolo&) = delete;

  // Waits for one key and takes all of its bytes: those that arrive with the first, and those
  // still missing from a sequence if each follows within a tenth of a second; then drops whatever
  // else is in the terminal's queue. An end of input or a read error ends the wait. A terminating
  // signal restores the settings and ends the process by that signal; a stop restores them and
  // stops; once continued in the foreground, single-key mode returns and the text is written again
  // (in the background the process stops again, as the terminal would stop it).
  void attendi() {
    if (!salvate_) return;
    for (;;) {
      raccogli();
      if (segnale_di_fine) {
        termina();
        return;  // only if the signal did not end the process after all
      }
      if (segnale_di_arresto) {
        fermati();
        continue;  // whether it was continued is recorded like any signal
      }
      if (continuato) riprendi();
      if (da_preparare_) {
        if (!terminale_nostro()) {
          if (!fermati_sullo_sfondo()) return;
          continue;
        }
        if (!metti_modo_tasto()) return;
      }
      switch (leggi_parte()) {
        case Lettura::da_seguire: continue;
        case Lettura::tasto_preso: tcflush(STDIN_FILENO, TCIFLUSH); return;
        case Lettura::terminale_chiuso: return;
      }
    }
  }

 private:
  // A signal taken over for the pause, and its action found before.
  struct Preso {
    int segnale;
    struct sigaction precedente;
  };

  // What one read of the key's bytes leaves to do.
  enum class Lettura {
    da_seguire,        // a signal came, or the key is not whole yet: the wait goes on
    tasto_preso,       // the key is whole, or the rest of it did not come in time
    terminale_chiuso,  // end of input or a read error: the terminal has gone away
  };

  void prendi(int segnale, void (*gestore)(int), const sigset_t& annotati) {
    Preso& preso = presi_[quanti_presi_++];
    preso.segnale = segnale;
    sigaction(segnale, nullptr, &preso.precedente);
    if (preso.precedente.sa_handler == SIG_IGN) return;
    struct sigaction azione = {};
    azione.sa_handler = gestore;
    azione.sa_mask = annotati;
    sigaction(segnale, &azione, nullptr);
  }

  // Whether `segnale` was ignored when the pause began.
  bool ignorato(int segnale) const {
    for (std::size_t i = 0; i < quanti_presi_; ++i)
      if (presi_[i].segnale == segnale) return presi_[i].precedente.sa_handler == SIG_IGN;
    return false;
  }

  // Puts the settings found back, if single-key mode is on.
  void ripristina() {
    if (!modo_tasto) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_salvate);
    modo_tasto = 0;
  }

  // Delivers, to the handlers, every recorded signal that came while they were blocked and that
  // the mask found before the pause lets through.
  void raccogli() {
    sigset_t bloccati;
    sigprocmask(SIG_SETMASK, &maschera_, &bloccati);
    sigprocmask(SIG_SETMASK, &bloccati, nullptr);
  }

  // A signal that ends the process: the settings go back first.
  void termina() {
    ripristina();
    azione_predefinita(segnale_di_fine);
  }

  // A stop: the settings go back while the process is stopped, and a key begun before it is
  // forgotten.
  void fermati() {
    const int arresto = segnale_di_arresto;
    segnale_di_arresto = 0;
    ripristina();
    letti_ = 0;
    da_preparare_ = true;
    azione_predefinita(arresto);
  }

  // Continued after a stop: single-key mode goes on the terminal again, the text is written again
  // on a line of its own, and a key begun before the stop is forgotten.
  void riprendi() {
    continuato = 0;
    letti_ = 0;
    da_preparare_ = da_riscrivere_ = true;
  }

  // Whether the process may set the terminal: it is in the foreground, or the terminal is not its
  // controlling one (there is no job control then), or it ignores SIGTTOU as the terminal would.
  // A process group outside the process's PID namespace reads as 0 (a program run by `unshare
  // --pid --fork` in the group of the job): when its own and the terminal's both do, the two
  // cannot be compared, and the terminal itself is asked.
  bool terminale_nostro() const {
    if (sigismember(&maschera_, SIGTTOU) == 1 || ignorato(SIGTTOU)) return true;
    const pid_t primo_piano = tcgetpgrp(STDIN_FILENO);
    if (primo_piano < 0) return true;
    if (primo_piano != getpgrp()) return false;
    return primo_piano != 0 || impostazioni_concesse();
  }

  // Whether the terminal lets the process set it: its settings set again, unchanged, with SIGTTOU
  // let through. From the background that fails: the terminal sends SIGTTOU to the process group
  // (the rest of the job stops, as it would for any change from the background; here the handler
  // records it and the call is interrupted), or it refuses an orphaned group (EIO). That SIGTTOU
  // is the answer, not a stop still to handle: the caller stops by itself.
  static bool impostazioni_concesse() {
    termios ora;
    if (tcgetattr(STDIN_FILENO, &ora) != 0) return false;
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
    const bool concesse = tcsetattr(STDIN_FILENO, TCSANOW, &ora) == 0;
    sigprocmask(SIG_BLOCK, &ttou, nullptr);
    segnale_di_arresto = 0;
    return concesse;
  }

  // The terminal stops a background process that changes its settings: stop likewise. False when
  // the process goes on at once with nothing recorded: a group the system will not stop (an
  // orphaned one) cannot have the terminal at all, and the wait ends.
  bool fermati_sullo_sfondo() {
    ripristina();
    letti_ = 0;
    azione_predefinita(SIGTTOU);
    raccogli();
    return continuato || segnale_di_fine || segnale_di_arresto;
  }

  // Single-key mode on the terminal, with what was typed ahead dropped, and after a continue the
  // text again. False when the terminal refuses the settings.
  bool metti_modo_tasto() {
    tcflush(STDIN_FILENO, TCIFLUSH);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &impostazioni_tasto_) != 0) return false;
    modo_tasto = 1;
    if (da_riscrivere_) {
      scrivi_tutto(Flusso::uscita, "\n", 1);  // the pause has nothing to report if it cannot
      scrivi_testo_pausa();
    }
    da_preparare_ = da_riscrivere_ = false;
    return true;
  }

  // Waits for the next bytes of the key, for a tenth of a second at most once the key has begun,
  // and reads them.
  Lettura leggi_parte() {
    const int pronto = attendi_ingresso(letti_ > 0);
    if (pronto < 0) return Lettura::da_seguire;  // a signal, handled by the wait
    if (pronto == 0) return Lettura::tasto_preso;
    const ssize_t n = read(STDIN_FILENO, tasto_ + letti_, sizeof tasto_ - letti_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
      return Lettura::da_seguire;
    if (n <= 0) return Lettura::terminale_chiuso;
    letti_ += static_cast<std::size_t>(n);
    if (letti_ == sizeof tasto_ || !tasto_incompleto(tasto_, letti_)) return Lettura::tasto_preso;
    return Lettura::da_seguire;
  }

  // Waits until standard input can be read, with the recorded signals let through: 1 when it can,
  // -1 on a signal, 0 when `breve` asks for a tenth of a second at most and it has passed.
  int attendi_ingresso(bool breve) const {
    fd_set ingresso;
    FD_ZERO(&ingresso);
    FD_SET(STDIN_FILENO, &ingresso);
    timespec decimo{0, 100000000};
    const timespec* limite = breve ? &decimo : nullptr;
    const int pronti = pselect(STDIN_FILENO + 1, &ingresso, nullptr, nullptr, limite, &maschera_);
    if (pronti < 0) return errno == EINTR ? -1 : 1;  // any other failure: the read will tell
    return pronti;
  }

  bool salvate_ = false;
  termios impostazioni_tasto_{};  // single-key mode
  sigset_t maschera_;     // the signal mask found before the pause
  Preso presi_[quanti_presi] = {};
  std::size_t quanti_presi_ = 0;
  bool da_preparare_ = true;    // single-key mode is still to be put on the terminal
  bool da_riscrivere_ = false;  // and the text written again
  unsigned char tasto_[16];     // the bytes of the key read so far
  std::size_t letti_ = 0;
};

}  // namespace

void attendi_tasto() {
  TastoSingolo tasto;
  tasto.attendi();
}

}  // namespace sistema
}  // namespace console

#endif  // !defined(_WIN32) && !defined(__EMSCRIPTEN__)
