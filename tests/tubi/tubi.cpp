// tubi: drives a program through pipes the way another program talking to it would, one answer per
// prompt. Standard input, output and error are pipes; before writing each answer it waits until
// everything the program must have written by then has arrived, byte for byte, and only then
// writes the answer. A prompt kept in a buffer while the program waits for its answer never
// arrives, and the case fails after a few seconds instead of hanging. At the end it closes the
// program's input, reads both outputs to their end and checks them and the exit status.
//
//   $ tubi main build/release/bin/main
//   tubi main: 2 cases passed
//
// The first argument names the program whose cases run (filvara, main, magazzino).
//
// filvara also starts on a first block of input that the pipe already holds, of the size of the
// console layer's input buffer, one byte less and one more, ending with a line end or in the
// middle of a number: whatever the bytes' place in the buffer, every prompt arrives before the
// program waits (see al_limite).
//
// A faulty program must not run away with the driver: output past a bound (1 MiB on either
// stream, far more than any case expects) fails the case at once, and so does a case that has not
// ended within its own time limit; in both the program is killed. The test's limit in ctest is
// longer than all the cases of a program together.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../console/buffer.h"
#include "../comune/visibile.h"

namespace {

using Orologio = std::chrono::steady_clock;
constexpr auto attesa_massima = std::chrono::seconds(10);
constexpr auto durata_massima = std::chrono::seconds(30);  // of a whole case
constexpr std::size_t uscita_massima = 1 << 20;            // bytes, on each stream

// One exchange: what the program writes on standard output and on standard error before it
// waits, then the answer written to it. No answer (null) closes its input instead.
struct Passo {
  std::string uscita;
  std::string errore;
  const char* risposta;
};

// A whole dialogue; after the last step the input is closed and `fine` is what follows on
// standard output, up to the end. `prima` is in the program's input before it starts.
struct Caso {
  const char* programma;
  std::string nome;
  std::vector<Passo> passi;
  std::string fine;
  std::string prima = {};
};

const char* const chiede_main = "Inserisci un intero positivo: ";
const char* const chiede_codice = "\nInserire il codice del prodotto: ";
const char* const chiede_quantita = "\t  Inserire la quantita': ";
const char* const chiede_coda = "\tInserire un intero positivo: ";

const std::string testa_main =
    "\t--Acquisizione di un albero binario di ricerca di interi positivi--\n"
    "\t\tPer terminare inserire un intero negativo\n";
const std::string testa_magazzino =
    "\tAcquisizione di un elenco di prodotti con relativa quantita'\n"
    "\n(per terminare l'inserimento digitare 0 al codice prodotto)\n";
const std::string ricerca_magazzino =
    "\n\tRicerca dell'articolo con relativo numero dei pezzi disponibili.\n"
    "\nInserisci il codice dell'articolo: ";
const std::string testa_filvara =
    "\t\t -- Acquisizione di una coda di interi positivi --\n"
    "(Per terminare inserire un numero negativo)\n";

const std::vector<Caso> casi_scritti = {
    {"main", "esempio_con_errore",
     {{testa_main + chiede_main, "", "50\n"},
      {chiede_main, "", "30\n"},
      {chiede_main, "", "abc\n"},
      {chiede_main,
       "Valore non valido: \"abc\" non e' un intero tra -2147483648 e 2147483647; inserirlo di "
       "nuovo.\n",
       "70\n"},
      {chiede_main, "", "-1\n"},
      {"\n\n\tVisita dell'albero in preordine.\n\n50\n30\n70\n"
       "\n\n\tInserire l'elemento da ricercare: ",
       "", "30\n"}},
     "\n\tL'elemento 30 e' presente alla profondita' 1\n"
     "Calcolo della somma dei nodi che si trovano tra la radice e l'elemento trovato: \n"
     "(se l'elemento non e' presente il risultato sara' -1)\n"
     "\tRisultato:  80\n\n\tLa profondita' dell'albero e': 1\n"},
    {"main", "fine_alla_ricerca",
     {{testa_main + chiede_main, "", "7\n"},
      {chiede_main, "", "-1\n"},
      {"\n\n\tVisita dell'albero in preordine.\n\n7\n\n\n\tInserire l'elemento da ricercare: ", "",
       nullptr}},
     "\n"},
    {"magazzino", "somma_e_ricerca",
     {{testa_magazzino + chiede_codice, "", "5\n"},
      {chiede_quantita, "", "10\n"},
      {chiede_codice, "", "5\n"},
      {chiede_quantita, "", "7\n"},
      {chiede_codice, "", "0\n"},
      {ricerca_magazzino, "", "5\n"}},
     "\n\tQuantita' totale -> 17  pezzi\n\n"},
    {"magazzino", "fine_alla_quantita",
     {{testa_magazzino + chiede_codice, "", "3\n"}, {chiede_quantita, "", nullptr}},
     ricerca_magazzino + "\n"},
    {"filvara", "tre_valori",
     {{testa_filvara + chiede_coda, "", "3\n"},
      {chiede_coda, "", "5\n"},
      {chiede_coda, "", "0\n"},
      {chiede_coda, "", "-1\n"}},
     "\tVisualizzazione dei nodi: \n3\t5\t0\t\n\tVisualizzazione dei nodi: \n3\t5\t0\t\n"},
};

// filvara on a first block of `quanti` bytes of 7-digit numbers (the first one with leading zeros,
// so that the block has just that length), ending with a line end or, with `in_una_cifra`, right
// after the digits of its last number. The whole block is in the pipe before the program starts,
// so its first read takes as much of it as the input buffer holds. Then one answer per prompt:
// "9" (which ends the number the block leaves open, if it does), "8" and "-1".
Caso al_limite(std::size_t quanti, bool in_una_cifra) {
  std::vector<long> valori;
  std::string blocco;
  for (std::size_t i = 0; i < quanti / 8; ++i) {
    valori.push_back(1000000 + static_cast<long>(i));
    blocco += std::to_string(valori.back()) + "\n";
  }
  if (in_una_cifra) blocco.pop_back();
  blocco.insert(0, quanti - blocco.size(), '0');
  // Before its first wait the program has asked for every number of the block, and for the next
  // one too unless the last may go on.
  std::string domande;
  for (std::size_t i = 0; i < valori.size() + (in_una_cifra ? 0 : 1); ++i) domande += chiede_coda;
  if (in_una_cifra)
    valori.back() = valori.back() * 10 + 9;
  else
    valori.push_back(9);
  valori.push_back(8);
  std::string coda;
  for (const long v : valori) coda += std::to_string(v) + "\t";
  const std::string vista = "\tVisualizzazione dei nodi: \n" + coda + "\n";
  return {"filvara",
          "blocco_" + std::to_string(quanti) + (in_una_cifra ? "_in_una_cifra" : "_a_capo"),
          {{testa_filvara + domande, "", "9\n"},
           {chiede_coda, "", "8\n"},
           {chiede_coda, "", "-1\n"}},
          vista + vista,
          blocco};
}

// The cases above, and the blocks of the input buffer's capacity, one byte less and one more: the
// first read ends after the block's end, at it or one byte short of it.
std::vector<Caso> tutti_i_casi() {
  std::vector<Caso> casi = casi_scritti;
  for (const std::size_t quanti : {console::capienza - 1, console::capienza, console::capienza + 1})
    for (const bool in_una_cifra : {false, true}) casi.push_back(al_limite(quanti, in_una_cifra));
  return casi;
}

// The program running on three pipes.
struct Figlio {
  pid_t pid = -1;
  int ingresso = -1;  // its standard input, ours to write
  int uscita = -1;    // its standard output, ours to read
  int errore = -1;    // its standard error, ours to read
};

// Starts the program with `prima` already in its input: the pipe is made large enough to hold it
// (F_SETPIPE_SZ, Linux), else the start fails.
bool avvia(const char* percorso, const std::string& prima, Figlio& f) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return false;
  if (!prima.empty()) {
#ifdef F_SETPIPE_SZ
    if (fcntl(in[1], F_SETPIPE_SZ, static_cast<int>(prima.size())) < 0) return false;
#else
    errno = ENOTSUP;
    return false;
#endif
    const ssize_t scritti = write(in[1], prima.data(), prima.size());
    if (scritti != static_cast<ssize_t>(prima.size())) return false;
  }
  f.pid = fork();
  if (f.pid < 0) return false;
  if (f.pid == 0) {
    if (dup2(in[0], STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 ||
        dup2(err[1], STDERR_FILENO) < 0)
      _exit(126);
    for (int d : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(d);
    execl(percorso, percorso, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  f.ingresso = in[1];
  f.uscita = out[0];
  f.errore = err[0];
  return true;
}

// Bytes that have arrived from the program, whether each of its outputs has ended, and whether
// either has passed the bound.
struct Ricevuto {
  std::string uscita;
  std::string errore;
  bool uscita_chiusa = false;
  bool errore_chiuso = false;
  bool troppo = false;
};

// Waits until the outputs hold at least `uscita` and `errore` (or, with `fino_in_fondo`, until
// both have ended), reading whatever comes meanwhile. False when the deadline passes first (the
// step's or the case's `fine_caso`), when the program closes both outputs short of them, or when
// an output passes the bound.
bool attendi(Figlio& f, Ricevuto& r, const std::string& uscita, const std::string& errore,
             bool fino_in_fondo, Orologio::time_point fine_caso) {
  const auto scadenza = std::min(Orologio::now() + attesa_massima, fine_caso);
  for (;;) {
    if (r.uscita.size() > uscita_massima || r.errore.size() > uscita_massima) {
      r.troppo = true;
      return false;
    }
    const bool chiusi = r.uscita_chiusa && r.errore_chiuso;
    if (fino_in_fondo ? chiusi
                      : r.uscita.size() >= uscita.size() && r.errore.size() >= errore.size())
      return true;
    if (chiusi) return false;
    const auto resta =
        std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Orologio::now());
    if (resta.count() <= 0) return false;
    pollfd attese[2] = {{r.uscita_chiusa ? -1 : f.uscita, POLLIN, 0},
                        {r.errore_chiuso ? -1 : f.errore, POLLIN, 0}};
    if (poll(attese, 2, static_cast<int>(resta.count())) < 0 && errno != EINTR) return false;
    char blocco[4096];
    for (int i = 0; i < 2; ++i) {
      if (attese[i].revents == 0) continue;
      const ssize_t n = read(attese[i].fd, blocco, sizeof blocco);
      if (n > 0)
        (i == 0 ? r.uscita : r.errore).append(blocco, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        (i == 0 ? r.uscita_chiusa : r.errore_chiuso) = true;
    }
  }
}

void differenza(const char* dove, const std::string& atteso, const std::string& ricevuto) {
  std::fprintf(stderr, "  %s expected: \"%s\"\n  %s received: \"%s\"\n", dove,
               visibile(atteso).c_str(), dove, visibile(ricevuto).c_str());
}

// Whether both outputs are what was expected; reports each difference.
bool uguali(const std::string& uscita, const std::string& errore, const Ricevuto& r) {
  const bool uscita_buona = r.uscita == uscita;
  const bool errore_buono = r.errore == errore;
  if (!uscita_buona) differenza("stdout", uscita, r.uscita);
  if (!errore_buono) differenza("stderr", errore, r.errore);
  return uscita_buona && errore_buono;
}

// Reports an output that passed the bound; false when none did.
bool troppo(const Caso& caso, const Ricevuto& r) {
  if (!r.troppo) return false;
  std::fprintf(stderr, "%s: the program wrote more than %zu bytes on its %s and was stopped\n",
               caso.nome.c_str(), uscita_massima,
               r.uscita.size() > uscita_massima ? "standard output" : "standard error");
  return true;
}

// Each step of the case in turn: waits for what the program must show before the step's answer,
// then writes the answer. True when every step went as expected; `uscita` and `errore` then hold
// all the program had to write so far.
bool dialoga(const Caso& caso, Figlio& f, Ricevuto& r, std::string& uscita, std::string& errore,
             Orologio::time_point fine_caso) {
  for (std::size_t i = 0; i < caso.passi.size(); ++i) {
    const Passo& passo = caso.passi[i];
    uscita += passo.uscita;
    errore += passo.errore;
    if (!attendi(f, r, uscita, errore, false, fine_caso)) {
      if (troppo(caso, r)) return false;
      std::fprintf(stderr,
                   "%s: step %zu: what the program must show before it waits for the answer %s "
                   "(%lld s)\n",
                   caso.nome.c_str(), i + 1,
                   r.uscita_chiusa && r.errore_chiuso
                       ? "is missing, and the program has closed its outputs"
                       : "did not arrive in time: kept in a buffer while the program waits?",
                   static_cast<long long>(attesa_massima.count()));
      differenza("stdout", uscita, r.uscita);
      differenza("stderr", errore, r.errore);
      return false;
    }
    if (!uguali(uscita, errore, r)) {
      std::fprintf(stderr, "%s: step %zu: unexpected output before the answer\n",
                   caso.nome.c_str(), i + 1);
      return false;
    }
    if (passo.risposta == nullptr) return true;
    const std::size_t lunghezza = std::strlen(passo.risposta);
    if (write(f.ingresso, passo.risposta, lunghezza) != static_cast<ssize_t>(lunghezza)) {
      std::fprintf(stderr, "%s: step %zu: the answer could not be written\n", caso.nome.c_str(),
                   i + 1);
      return false;
    }
  }
  return true;
}

// Once its input is closed: the program must write `uscita` and `errore` whole and close both.
bool finisce(const Caso& caso, Figlio& f, Ricevuto& r, const std::string& uscita,
             const std::string& errore, Orologio::time_point fine_caso) {
  if (!attendi(f, r, uscita, errore, true, fine_caso)) {
    if (!troppo(caso, r))
      std::fprintf(stderr, "%s: the program did not end within %lld s of its input's end\n",
                   caso.nome.c_str(), static_cast<long long>(attesa_massima.count()));
    return false;
  }
  if (!uguali(uscita, errore, r)) {
    std::fprintf(stderr, "%s: unexpected output at the end\n", caso.nome.c_str());
    return false;
  }
  return true;
}

// Waits for the program, killed first when the case has failed (`buono` false), and closes its
// outputs; true when the case passed and the program ended with status 0.
bool concludi(const Caso& caso, Figlio& f, bool buono) {
  if (!buono) kill(f.pid, SIGKILL);
  int stato = 0;
  waitpid(f.pid, &stato, 0);
  close(f.uscita);
  close(f.errore);
  if (buono && !(WIFEXITED(stato) && WEXITSTATUS(stato) == 0)) {
    std::fprintf(stderr, "%s: the program ended with status %d, expected 0\n", caso.nome.c_str(),
                 WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato));
    return false;
  }
  return buono;
}

// Runs one case; true when it passes.
bool esegui(const Caso& caso, const char* percorso) {
  Figlio f;
  if (!avvia(percorso, caso.prima, f)) {
    std::fprintf(stderr, "%s: cannot start %s: %s\n", caso.nome.c_str(), percorso,
                 std::strerror(errno));
    return false;
  }
  const auto fine_caso = Orologio::now() + durata_massima;
  Ricevuto r;
  std::string uscita;
  std::string errore;
  bool buono = dialoga(caso, f, r, uscita, errore, fine_caso);
  close(f.ingresso);
  if (buono) buono = finisce(caso, f, r, uscita + caso.fine, errore, fine_caso);
  return concludi(caso, f, buono);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tubi program path\n");
    return 2;
  }
  // A program that ends early must not end the driver while it writes an answer.
  std::signal(SIGPIPE, SIG_IGN);
  int eseguiti = 0;
  int falliti = 0;
  for (const Caso& caso : tutti_i_casi()) {
    if (std::strcmp(caso.programma, argv[1]) != 0) continue;
    ++eseguiti;
    if (!esegui(caso, argv[2])) ++falliti;
  }
  if (eseguiti == 0) {
    std::fprintf(stderr, "tubi: no case for %s\n", argv[1]);
    return 2;
  }
  if (falliti > 0) {
    std::printf("tubi %s: %d of %d cases failed\n", argv[1], falliti, eseguiti);
    return 1;
  }
  std::printf("tubi %s: %d cases passed\n", argv[1], eseguiti);
  return 0;
}
