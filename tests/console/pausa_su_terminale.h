// The final pause on a real terminal: each program is started on a pseudo-terminal and answered. It
// must pause at every end, an early one with a diagnostic too, but only when both its input and its
// output are the terminal, ignore what was typed ahead, end after a single key without Enter and
// take all of that key's bytes, survive a stop and continue, end on the signals that end a process,
// end when the terminal hangs up, and leave the terminal as it was.
//
// PausaSuTerminale is that terminal: the program started on it alone or as a shell with job
// control starts it, and what the test reads, types and checks there. Each fixture of the pause's
// tests (pausa_*_test.cpp) is one.
#ifndef TESTS_CONSOLE_PAUSA_SU_TERMINALE_H
#define TESTS_CONSOLE_PAUSA_SU_TERMINALE_H

#include <gtest/gtest.h>

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace prova_pausa {

// closefrom and sigabbrev_np are not on every POSIX system; where the build does not find them,
// a loop closes the descriptors and a table names the signals of the cases (their numbers past it).
#ifndef STRUTTURE_HA_CLOSEFROM
void closefrom(int primo);
#endif
#ifndef STRUTTURE_HA_SIGABBREV_NP
std::string sigabbrev_np(int segnale);
#endif

inline const std::string prompt_intero = "Inserire un intero positivo: ";
inline const std::string prompt_pausa = "Premere un tasto per continuare . . . ";

// What a program may write to the terminal in any of these cases is far less than this.
constexpr std::size_t schermo_massimo = 1 << 20;

// The sanitizers reserve far more address space than a case that makes memory run out allows.
#ifdef STRUTTURE_SANITIZE
constexpr bool con_sanitizer = true;
#else
constexpr bool con_sanitizer = false;
#endif

// Checks `condizione` every 10 ms until it holds, for at most ten seconds.
bool entro_dieci_secondi(const std::function<bool()>& condizione);

void dormi(int millisecondi);

// The answers a program is given, each once its prompt has appeared.
using Dialogo = std::vector<std::pair<std::string, std::string>>;

class PausaSuTerminale : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a working folder of its own for the program, holding `file` as elenco.txt (nothing when
  // it is null); it is removed when the test ends, whichever way.
  void cartella_con_elenco(const char* file);

  // In the program's process before it starts: the signals of `ignorati_` ignored, those of
  // `bloccati_` blocked, its address space limited to `spazio_mib_` MiB when that is not 0, and
  // then `nel_programma_`, when there is one.
  void prepara_programma();

  // Starts the program in a session of its own, each standard stream on the terminal unless another
  // descriptor is given for it; `controllo` makes the terminal its controlling terminal. The
  // program starts as prepara_programma sets it.
  void avvia(int ingresso = -1, int uscita = -1, bool controllo = false);

  // Starts the program as a shell with job control does: a process leads a session whose
  // controlling terminal is the pseudo-terminal and waits for the program, which runs in a process
  // group of its own, in the foreground. Its group is not orphaned, so a stop signal stops it.
  // Each time the program stops, the shell takes the terminal back, tells the test which signal
  // stopped it (fermata) and waits for an order (comanda): 'f' gives the terminal back and
  // continues it, 'b' continues it in the background, 'k' sends it SIGTERM and continues it (the
  // shell's `kill %1`). At the end the shell ends with the program's status, or 128 and the signal.
  // With `sullo_sfondo` the program starts in the background, as after `&`. The program starts as
  // prepara_programma sets it.
  void avvia_come_lavoro(bool sullo_sfondo = false);
  // The shell of avvia_come_lavoro, in its own process: it tells the program's process id, then
  // each stop, on `notizie`, and takes its orders from `comandi`.
  [[noreturn]] void fai_da_shell(int notizie, int comandi, bool sullo_sfondo);
  // In the program's process: set up by prepara_programma, in its working folder when it has one,
  // the program runs on these standard input and output, the terminal as its standard error.
  [[noreturn]] void esegui_programma(int ingresso, int uscita);

  // The signal that stopped the program, as the shell tells, or -1 if none within ten seconds.
  int fermata();
  void comanda(char comando);

  // Reads what the program writes to the terminal until `atteso` has appeared at or after `da`, for
  // at most ten seconds. More text than any case writes fails the test.
  bool attendi_testo(const std::string& atteso, std::size_t da = 0);

  // Adds what the program has written to the terminal to the screen, waiting a tenth of a second
  // at most for it: false at the end of the terminal's output, or when the screen holds more text
  // than any case writes (which fails the test).
  bool leggi_schermo();

  // Types lines of numbers, pseudo-random and none repeated in practice, each line once the
  // program has taken the one before (it has written `prompt` for each of its numbers), until
  // `atteso` appears. The screen keeps only what follows the last prompt: all the prompts
  // together are more text than any other case writes.
  void numeri_fino_a(const std::string& prompt, const std::string& atteso);

  // Gives the program its answers, each after its prompt, and waits for the pause in single-key
  // mode.
  void fino_alla_pausa();

  // Waits until the program has switched its terminal to single-key mode.
  bool attendi_modo_tasto();

  // The wait status of the process started, or -1 if it has not ended within ten seconds.
  int attendi_fine();
  bool in_corso();

  // Bytes waiting in the terminal's input queue. Canonical mode counts only whole lines, so the
  // count is taken with it off for a moment.
  int in_coda();
  bool terminale_come_prima();
  void scrivi(const std::string& s);

  // The bytes in the terminal's input queue, taken out of it: read with canonical mode off for a
  // moment, which would keep a line begun, and nothing to wait for. A read finds the bytes still
  // on their way from the other side too.
  std::string coda();
  enum class Lettore { attende, finito, nessuno };

  // Waits until the program has ended, or waits in the pause (blocked in pselect) having read all
  // the `scritti` bytes typed since it had read `base`: then it waits anew, not for what it has
  // already been given. `nessuno` when neither has happened within ten seconds.
  Lettore attendi_lettore(long base, std::size_t scritti);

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
             int stato_atteso, bool ultima);
  // The writes of premi, each once the program waits again having read all before it, or has
  // ended; `pausa` is where the pause text begins on the screen. False, with the failure added,
  // when the program neither ended nor waited.
  bool scrivi_a_pezzi(const std::vector<std::string>& scritture, bool con_dopo, std::size_t pausa);

  // Presses `tasto` at the pause as premi does, with no key after it.
  void premi_e_termina(const std::string& tasto, std::size_t divisione = 0, int stato_atteso = 0);

  // Readies the terminal for another run of the program, which has ended: what it wrote and what
  // was typed are dropped.
  void ricomincia();

  // Answers the program, waits for the pause and presses `tasto`.
  void termina_con(const std::string& tasto, std::size_t divisione = 0);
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

}  // namespace prova_pausa

#endif
