// The frame of the drivers (quadro.h): the child's side of a case, the parent's run of it, the
// verdict and the file of results.
//
// Parent and child speak through two more pipes beside the child's standard output: the child
// sends records (a kind byte, a length, the bytes), the parent answers each step with one byte.
// A step begins only once the parent has taken everything the child wrote before it, so the
// parent knows exactly which bytes of standard output each step wrote.
#include "quadro.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "esiti.h"
#include "memoria.h"

#ifdef VERIFICA_CON_ASAN
// The sanitizers' own settings, which ASAN_OPTIONS and UBSAN_OPTIONS given from outside amend:
// stop at the first error, so that the step in progress is the one it happened in.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:halt_on_error=1:abort_on_error=0:print_summary=1";
}
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
#endif

namespace verifica {

namespace {

#ifdef VERIFICA_CON_ASAN
// Fixed at build time; it decides whether fallito lets a case go on and whether principale gives a
// case a report file.
constexpr bool con_sanitizer = true;
#else
constexpr bool con_sanitizer = false;
#endif

// ---- The child's side ----

int canale = -1;    // records to the parent
int risposta = -1;  // the parent's answer to each step
// Steps open at the moment. Passo sends its record on going from 0 to 1 and closes its accounts on
// coming back to 0.
int profondita = 0;
// This and the two variables below hold what the next outermost step promises. Passo sends them in
// its record and then resets them, so a promise covers one step and must be repeated for another.
std::string uscita_attesa;
bool uscita_libera = false;
int fine_attesa = -1;
// Taken in figlio just before the case runs, so blocks the child inherited from the parent do not
// show up as left alive by the case.
long vivi_all_inizio = 0;

struct Conti {
  long allocazioni = 0;
  long rilasci = 0;
  static Conti ora() { return {memoria::allocazioni(), memoria::rilasci()}; }
};
Conti nei_passi;  // made inside the steps, that is by the code under test
Conti al_passo;   // when the current step began
Conti alla_misura;

// The scratch files of the case, removed at its end; plain arrays, so that they hold no block.
constexpr int quanti_file = 8;
char file_temporanei[quanti_file][64];
int n_file = 0;

// A pipe may take part of the bytes, so the loop goes on from where the last write stopped. A call
// broken by a signal is repeated; any other failure ends the process, since records can no longer
// get through.
void scrivi_tutto(int fd, const char* dati, std::size_t n) {
  while (n > 0) {
    const ssize_t scritti = write(fd, dati, n);
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti <= 0) std::_Exit(120);
    dati += scritti;
    n -= static_cast<std::size_t>(scritti);
  }
}

// One record: its kind, the length in four bytes (little end first), the bytes. No allocation.
void invia(char tipo, const char* dati, std::size_t n) {
  // With n = 300 the four length bytes are 44, 1, 0, 0, because 300 = 1 * 256 + 44.
  // Lettore::prossimo puts them together again in the same order.
  unsigned char testa[5] = {static_cast<unsigned char>(tipo), static_cast<unsigned char>(n),
                            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n >> 16),
                            static_cast<unsigned char>(n >> 24)};
  scrivi_tutto(canale, reinterpret_cast<const char*>(testa), sizeof testa);
  scrivi_tutto(canale, dati, n);
}

void invia(char tipo, const std::string& dati) { invia(tipo, dati.data(), dati.size()); }

// cout and stdout may each hold bytes back. Both are emptied before a record that closes a step,
// or the parent would count late bytes as output of the following step.
void svuota_uscita() {
  std::cout.flush();
  std::fflush(stdout);
}

// Blocks until the parent answers. End of input or a read error means that no answer can come, and
// the process ends here instead of starting a step nobody follows.
void attendi_risposta() {
  char c;
  for (;;) {
    const ssize_t letti = read(risposta, &c, 1);
    if (letti == 1) return;
    if (letti < 0 && errno == EINTR) continue;
    std::_Exit(121);
  }
}

void rimuovi_file() {
  for (int i = 0; i < n_file; ++i) unlink(file_temporanei[i]);
  n_file = 0;
}

// The end of a case that ran to its last line: the totals, and the blocks still alive.
[[noreturn]] void finisci() {
  svuota_uscita();
  // Swapping with an empty temporary gives the string's storage back now; a plain clear() could
  // keep it, and it would be counted among the live blocks a few lines below.
  std::string().swap(uscita_attesa);
  rimuovi_file();
  char dati[80];
  const int n = std::snprintf(dati, sizeof dati, "%ld %ld %ld", nei_passi.allocazioni,
                              nei_passi.rilasci, memoria::vivi() - vivi_all_inizio);
  invia('Z', dati, static_cast<std::size_t>(n));
  // Unlike the _Exit of the early endings, exit runs the exit handlers, among them the sanitizer's
  // leak check where it is built in.
  std::exit(0);
}

}  // namespace

// The order matters: flush the old output, send the record, drop the frame's own strings, wait for
// the answer, and take the counts last, so that none of this work is charged to the step.
Passo::Passo(const char* nome) {
  if (profondita++ > 0) return;
  svuota_uscita();
  // The step's record: its name, the status it must end the process with (or -1), the case's
  // allocations and releases so far, its output after '=' (or '*', any output).
  std::string dati = nome;
  // A zero byte ends each of the first three fields. A step "push" that must print 5, after 4
  // allocations and 2 releases, travels as push, -1, "4 2" and "=5". The expected output comes
  // last because it may itself contain zero bytes.
  dati += '\0';
  dati += std::to_string(fine_attesa);
  dati += '\0';
  dati += std::to_string(nei_passi.allocazioni) + ' ' + std::to_string(nei_passi.rilasci);
  dati += '\0';
  dati += uscita_libera ? "*" : "=";
  dati += uscita_attesa;
  invia('P', dati);
  // Left to its destructor, this string would be released after al_passo is taken, and the step
  // would show one release too many.
  std::string().swap(dati);
  std::string().swap(uscita_attesa);
  fine_attesa = -1;
  uscita_libera = false;
  attendi_risposta();
  al_passo = Conti::ora();
}

// Runs for the outermost step when its scope ends. A step that ends the process never gets here,
// so its counts are not added to the totals.
Passo::~Passo() {
  if (--profondita > 0) return;
  nei_passi.allocazioni += memoria::allocazioni() - al_passo.allocazioni;
  nei_passi.rilasci += memoria::rilasci() - al_passo.rilasci;
  svuota_uscita();
}

void scrivera(const std::string& uscita) { uscita_attesa = uscita; }

void scrivera_qualsiasi() { uscita_libera = true; }

// The mask keeps the status within 0..255, the range a parent can see, and leaves -1 free to mean
// that no ending is expected.
void terminera(int stato) { fine_attesa = stato & 0xff; }

// Sends the name and then an 'X', which tells the parent that the case stopped on purpose. _Exit
// runs no destructors, so open steps and Istanza objects are simply abandoned.
void mancante(const char* operazione) {
  svuota_uscita();
  invia('M', operazione, std::strlen(operazione));
  invia('X', "", 0);
  std::_Exit(0);
}

// Three fields parted by zero bytes, split again by registra. With the sanitizer the function
// returns, so callers must be ready to go on after it; the parent keeps the first failure, and
// later ones do not replace it.
void fallito(const std::string& perche, const std::string& atteso, const std::string& ottenuto) {
  std::string dati = perche;
  dati += '\0';
  dati += atteso;
  dati += '\0';
  dati += ottenuto;
  invia('F', dati);
  if (con_sanitizer) return;
  svuota_uscita();
  invia('X', "", 0);
  std::_Exit(0);
}

bool uguale(const std::string& cosa, long long atteso, long long ottenuto) {
  if (atteso == ottenuto) return true;
  fallito(cosa + ": atteso " + std::to_string(atteso) + ", ottenuto " + std::to_string(ottenuto),
          std::to_string(atteso), std::to_string(ottenuto));
  return false;
}

namespace {

std::string elenco(const std::vector<long long>& valori) {
  if (valori.empty()) return "nessun elemento";
  std::string testo;
  for (std::size_t i = 0; i < valori.size(); ++i)
    testo += (i ? ", " : "") + std::to_string(valori[i]);
  return testo;
}

// Characters pass through visibile one at a time, so a letter a followed by a line end reads 'a',
// '\n' and cannot break the sentence.
std::string elenco(const std::string& caratteri) {
  if (caratteri.empty()) return "nessun elemento";
  std::string testo;
  for (std::size_t i = 0; i < caratteri.size(); ++i)
    testo += (i ? ", '" : "'") + visibile(caratteri.substr(i, 1)) + "'";
  return testo;
}

// Serves both public comparisons; the type of the sequence picks the matching elenco. The texts
// are built after a mismatch, so equal sequences cost one comparison.
template <class Sequenza>
bool confronta(const std::string& cosa, const Sequenza& atteso, const Sequenza& ottenuto) {
  if (atteso == ottenuto) return true;
  fallito(cosa + ": " + elenco(ottenuto) + " invece di " + elenco(atteso), elenco(atteso),
          elenco(ottenuto));
  return false;
}

}  // namespace

bool stessi(const std::string& cosa, const std::vector<long long>& atteso,
            const std::vector<long long>& ottenuto) {
  return confronta(cosa, atteso, ottenuto);
}

bool stessi_caratteri(const std::string& cosa, const std::string& atteso,
                      const std::string& ottenuto) {
  return confronta(cosa, atteso, ottenuto);
}

namespace {

void aggiungi(std::string& elenco, const char* nome) {
  elenco += (elenco.empty() ? "" : ", ") + std::string(nome);
}

}  // namespace

// Operations that are absent are passed over, since being missing is a different matter from not
// being constant. The names are gathered first because in the plain build the first call of
// fallito ends the case.
void costanti(const Operazione* operazioni, std::size_t quante, const std::string& oggetto) {
  std::string non_costanti;
  for (std::size_t i = 0; i < quante; ++i)
    if (operazioni[i].presente && !operazioni[i].costante)
      aggiungi(non_costanti, operazioni[i].nome);
  if (!non_costanti.empty())
    fallito("non si possono chiamare su " + oggetto + ": " + non_costanti, "operazioni costanti",
            non_costanti);
}

void nomi(const Nome* nomi, std::size_t quanti) {
  std::string mancano;
  for (std::size_t i = 0; i < quanti; ++i)
    if (!nomi[i].presente) aggiungi(mancano, nomi[i].nome);
  if (!mancano.empty()) fallito("mancano i nomi pubblici " + mancano, "", mancano);
}

void nota(const std::string& perche) { invia('N', perche); }

// The record carries no data: registra notes the step in which it arrived. The case stops here
// rather than return to a release that cannot be matched.
void memoria::rilascio_sconosciuto(const void*) {
  invia('D', "", 0);
  svuota_uscita();
  invia('X', "", 0);
  std::_Exit(0);
}

std::string file_con(const std::string& testo) {
  for (const char* modello : {"./verifica_XXXXXX", "/tmp/verifica_XXXXXX"}) {
    // All slots taken: the loop stops and the case fails below, since a file without a slot would
    // not be removed by rimuovi_file.
    if (n_file == quanti_file) break;
    char* nome = file_temporanei[n_file];
    // mkstemp writes the final name over the X's, so the pattern is copied afresh for each
    // attempt. The slot then holds the very path that is returned and later unlinked.
    std::snprintf(nome, sizeof file_temporanei[0], "%s", modello);
    const int fd = mkstemp(nome);
    if (fd < 0) continue;
    // Counted once the file exists; if the current folder refuses it, the same slot is used again
    // for /tmp.
    ++n_file;
    scrivi_tutto(fd, testo.data(), testo.size());
    close(fd);
    return nome;
  }
  fallito("il caso non ha potuto creare il suo file di prova", "", "");
  return "";
}

void ingresso(const std::string& testo) {
  int tubo[2];
  // The text is written before anything reads it, so it must fit in the pipe's own buffer (65536
  // bytes by default on Linux) or the write would block for good. Longer texts go through a file.
  if (testo.size() > 60000 || pipe(tubo) != 0) {
    const int fd = open(file_con(testo).c_str(), O_RDONLY);
    dup2(fd, 0);
    close(fd);
  } else {
    scrivi_tutto(tubo[1], testo.data(), testo.size());
    // The reader sees the end of input only when no write end is left open.
    close(tubo[1]);
    dup2(tubo[0], 0);
    close(tubo[0]);
  }
  // An earlier read may have left cin at end of file or failed, and it would then refuse the new
  // bytes.
  std::cin.clear();
}

std::string visibile(const std::string& byte) {
  std::string testo;
  for (const char c : byte) {
    // Where char is signed, bytes from 128 up are negative and would pass for control characters;
    // as unsigned they go through unchanged, so accented UTF-8 text stays readable. Byte 27
    // becomes \x1b.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      testo += "\\n";
    } else if (c == '\t') {
      testo += "\\t";
    } else if (c == '\r') {
      testo += "\\r";
    } else if (c == '\0') {
      testo += "\\0";
    } else if (u < 32 || u == 127) {
      char esa[8];
      std::snprintf(esa, sizeof esa, "\\x%02x", u);
      testo += esa;
    } else {
      testo += c;
    }
  }
  return testo;
}

void inizia_misura() {
  alla_misura = Conti::ora();
  memoria::registra();
}

Misura fine_misura() {
  // Both differences are taken before anything else, because filling the vectors of Misura
  // allocates. Recording is stopped before that for the same reason.
  const long fatte = memoria::allocazioni() - alla_misura.allocazioni;
  const long rese = memoria::rilasci() - alla_misura.rilasci;
  memoria::ferma();
  Misura m;
  m.allocazioni = fatte;
  m.rilasci = rese;
  for (std::size_t i = 0; i < memoria::quanti_allocati(); ++i)
    m.allocati.push_back(memoria::allocato(i));
  for (std::size_t i = 0; i < memoria::quanti_rilasciati(); ++i)
    m.rilasciati.push_back(memoria::rilasciato(i));
  return m;
}

namespace {

// The singular is for exactly 1, so zero gives "0 allocazioni".
std::string blocchi(long n, const char* uno, const char* molti) {
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

std::string conteggio(long allocazioni, long rilasci) {
  return blocchi(allocazioni, "allocazione", "allocazioni") + " e " +
         blocchi(rilasci, "rilascio", "rilasci");
}

}  // namespace

bool conteggi(const std::string& cosa, const Misura& m, long allocazioni, long rilasci) {
  if (m.allocazioni == allocazioni && m.rilasci == rilasci) return true;
  const std::string atteso = conteggio(allocazioni, rilasci);
  const std::string ottenuto = conteggio(m.allocazioni, m.rilasci);
  fallito(cosa + ": " + ottenuto + " invece di " + atteso, atteso, ottenuto);
  return false;
}

// `nomi` must have a name for each entry of `attesi`, at the same index. If A, B, C are named 3,
// 5, 7 and B goes first, the sentence says 5, 3, 7 instead of 3, 5, 7.
bool ordine_rilasci(const std::string& cosa, const Misura& m,
                    const std::vector<const void*>& attesi, const std::vector<std::string>& nomi) {
  if (m.rilasciati == attesi) return true;
  // The measured allocations are passed as the expected ones too, so this call can fail only on
  // the number of releases.
  if (!conteggi(cosa, m, m.allocazioni, static_cast<long>(attesi.size()))) return false;
  // The same number of blocks: tell the order by the names of the nodes.
  auto nome = [&](const void* p) {
    for (std::size_t i = 0; i < attesi.size(); ++i)
      if (attesi[i] == p) return nomi[i];
    return std::string("un blocco estraneo");
  };
  std::string atteso;
  std::string ottenuto;
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    atteso += (i ? ", " : "") + nomi[i];
    ottenuto += (i ? ", " : "") + nome(m.rilasciati[i]);
  }
  fallito(cosa + ": rilascia i nodi nell'ordine " + ottenuto + " invece di " + atteso, atteso,
          ottenuto);
  return false;
}

// ---- The parent's side ----

namespace {

struct Opzioni {
  std::string esiti;
  std::string cartella;  // where esiti.json goes, for the sanitizer's reports
  long limite_ms = 2000;
  std::vector<std::string> solo;
};

// Reads records out of what the child sent, as they arrive.
class Lettore {
 public:
  void aggiungi(const char* dati, std::size_t n) { buffer_.append(dati, n); }
  // The next whole record, if there is one.
  bool prossimo(char& tipo, std::string& dati) {
    // Reads from a pipe can cut a record anywhere. While the header or the body is incomplete
    // nothing is consumed, and the next call tries again from the same place.
    if (buffer_.size() - letto_ < 5) return false;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(buffer_.data() + letto_);
    const std::size_t n =
        t[1] | (std::size_t{t[2]} << 8) | (std::size_t{t[3]} << 16) | (std::size_t{t[4]} << 24);
    if (buffer_.size() - letto_ - 5 < n) return false;
    tipo = static_cast<char>(t[0]);
    dati.assign(buffer_, letto_ + 5, n);
    letto_ += 5 + n;
    return true;
  }

 private:
  std::string buffer_;
  std::size_t letto_ = 0;
};

// Cuts at the first quante - 1 zero bytes and leaves later ones in the last part: a, b, c, d
// parted by zeros and asked for in 3 gives a, b and "c\0d". The resize pads with empty strings, so
// callers can index without checking.
std::vector<std::string> parti(const std::string& dati, std::size_t quante) {
  std::vector<std::string> risultato;
  std::size_t inizio = 0;
  for (std::size_t i = 0; i + 1 < quante; ++i) {
    const std::size_t fine = dati.find('\0', inizio);
    if (fine == std::string::npos) break;
    risultato.push_back(dati.substr(inizio, fine - inizio));
    inizio = fine + 1;
  }
  risultato.push_back(dati.substr(inizio));
  risultato.resize(quante);
  return risultato;
}

// Takes one record into the case's log; a step also gets the offset of its output.
void registra(Registro& r, char tipo, const std::string& dati, std::size_t scritto) {
  switch (tipo) {
    case 'P': {
      const std::vector<std::string> p = parti(dati, 4);
      // The last field's first character is the mark, '=' or '*', and the rest is the expected
      // output. `scritto` is where this step's own output begins.
      r.passi.push_back({p[0], p[3].substr(1), p[3][0] == '*', std::atoi(p[1].c_str()), scritto});
      // Totals up to the start of this step. They stand if the case ends early; a 'Z' record
      // replaces them with the final ones.
      std::sscanf(p[2].c_str(), "%ld %ld", &r.allocazioni, &r.rilasci);
      break;
    }
    case 'F':
      // A negative step means that no failure is recorded yet. What follows a first failure may be
      // just its consequence, so it is dropped.
      if (r.fallimento.passo < 0) {
        const std::vector<std::string> p = parti(dati, 3);
        r.fallimento = {r.attuale(), p[0], p[1], p[2]};
      }
      break;
    case 'N':
      if (r.nota.passo < 0) r.nota = {r.attuale(), dati, "", ""};
      break;
    case 'M':
      r.mancante = dati;
      break;
    case 'D':
      if (r.doppio < 0) r.doppio = r.attuale();
      break;
    case 'X':
      r.chiuso = true;
      break;
    case 'Z':
      r.finito = true;
      std::sscanf(dati.c_str(), "%ld %ld %ld", &r.allocazioni, &r.rilasci, &r.vivi);
      break;
  }
}

// In each pair index 0 is read and 1 is written. The first two carry data from child to parent,
// the third from parent to child.
struct Tubi {
  int uscita[2];
  int canale[2];
  int risposta[2];
  bool apri() { return pipe(uscita) == 0 && pipe(canale) == 0 && pipe(risposta) == 0; }
};

// The child's set-up before the case: its streams, its limits, its own process group.
void prepara_figlio(const Tubi& t, const Opzioni& o, const std::string& rapporto) {
  // A group of its own lets the parent kill with one signal the processes the case may have
  // started too.
  setpgid(0, 0);
  dup2(t.uscita[1], 1);
  close(t.uscita[0]);
  close(t.uscita[1]);
  close(t.canale[0]);
  close(t.risposta[1]);
  canale = t.canale[1];
  risposta = t.risposta[0];
  // A pipe whose write end is already closed gives end of input at once, so a case that reads
  // without having called ingresso does not wait on the terminal.
  int vuoto[2];
  if (pipe(vuoto) == 0) {
    close(vuoto[1]);
    dup2(vuoto[0], 0);
    close(vuoto[0]);
  }
  const int errori = rapporto.empty() ? open("/dev/null", O_WRONLY)
                                      : open(rapporto.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (errori >= 0) {
    dup2(errori, 2);
    close(errori);
  }
  signal(SIGPIPE, SIG_DFL);
  const rlimit nucleo = {0, 0};
  setrlimit(RLIMIT_CORE, &nucleo);
  // With the usual 2000 ms the profiling timer fires at 2 s of CPU time, the soft limit follows at
  // 4 s and the hard one at 5 s, which stops even a case that ignores the earlier signals.
  const rlim_t secondi = static_cast<rlim_t>(o.limite_ms / 1000 + 2);
  const rlimit cpu = {secondi, secondi + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  itimerval timer = {};
  timer.it_value.tv_sec = o.limite_ms / 1000;
  timer.it_value.tv_usec = (o.limite_ms % 1000) * 1000;
  setitimer(ITIMER_PROF, &timer, nullptr);
  // Without buffers, what a step printed before a crash has already reached the pipe and is not
  // lost with the process.
  std::cout.setf(std::ios::unitbuf);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

[[noreturn]] void figlio(const Caso& caso, const Tubi& t, const Opzioni& o,
                         const std::string& rapporto) {
  prepara_figlio(t, o, rapporto);
  vivi_all_inizio = memoria::vivi();
  // If the case returns, finisci ends the process, so the child never goes back into the parent's
  // loop over the cases.
  caso.esegui();
  finisci();
}

constexpr std::size_t uscita_massima = 4 << 20;

// Reads what the child writes and says until both its pipes end, answering each step; stops the
// child past the wall limit or past the output bound.
void segui(pid_t pid, const Tubi& t, const Opzioni& o, Registro& r, std::string& uscita,
           Fine& fine) {
  Lettore lettore;
  const auto partenza = std::chrono::steady_clock::now();
  // Wall time, for a child that sleeps or waits and so uses no CPU: 2000 ms of CPU allow 2000 * 4
  // + 2000 = 10000 ms here.
  const long limite_parete = o.limite_ms * 4 + 2000;
  bool aperto_uscita = true;
  bool aperto_canale = true;
  char buffer[65536];
  while (aperto_uscita || aperto_canale) {
    const long passati = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - partenza)
                                               .count());
    if (passati > limite_parete || uscita.size() > uscita_massima) {
      fine.fermato_ms = passati;
      fine.troppa_uscita = uscita.size() > uscita_massima;
      // The group first, then the process alone, in case the child has not yet moved into its own
      // group.
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      break;
    }
    // poll skips a negative descriptor, so a pipe that has ended no longer wakes the loop. The 100
    // ms timeout brings a silent child back to the limit check above.
    pollfd attesa[2] = {{aperto_uscita ? t.uscita[0] : -1, POLLIN, 0},
                        {aperto_canale ? t.canale[0] : -1, POLLIN, 0}};
    if (poll(attesa, 2, 100) < 0 && errno != EINTR) break;
    if (attesa[0].revents) {
      const ssize_t n = read(t.uscita[0], buffer, sizeof buffer);
      if (n > 0) uscita.append(buffer, static_cast<std::size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR)) aperto_uscita = false;
    }
    if (!attesa[1].revents) continue;
    const ssize_t n = read(t.canale[0], buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR)) aperto_canale = false;
    if (n <= 0) continue;
    lettore.aggiungi(buffer, static_cast<std::size_t>(n));
    char tipo;
    std::string dati;
    while (lettore.prossimo(tipo, dati)) {
      // What the child wrote before this step is in its pipe already: take it all first.
      if (tipo == 'P') {
        ssize_t m;
        // The descriptor does not block, so the loop stops once the pipe is empty. A blocking read
        // would hang: the child writes nothing more until it is answered.
        while ((m = read(t.uscita[0], buffer, sizeof buffer)) > 0)
          uscita.append(buffer, static_cast<std::size_t>(m));
      }
      registra(r, tipo, dati, uscita.size());
      if (tipo == 'P' && write(t.risposta[1], "k", 1) != 1) {
        // The child is gone; its end is read below.
      }
    }
  }
}

// One case in a child of its own: the log of what it said, its output, how it ended.
void esegui(const Caso& caso, const Opzioni& o, const std::string& rapporto, Registro& r,
            std::string& uscita, Fine& fine) {
  Tubi t;
  if (!t.apri()) {
    fine.non_avviato = true;
    return;
  }
  // Text still buffered at the fork would be copied into the child and come out a second time in
  // the case's output.
  std::cout.flush();
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) figlio(caso, t, o, rapporto);
  // The parent must drop its copies of the write ends, or segui would never see the two pipes end.
  close(t.uscita[1]);
  close(t.canale[1]);
  close(t.risposta[0]);
  if (pid < 0) {
    fine.non_avviato = true;
  } else {
    fcntl(t.uscita[0], F_SETFL, fcntl(t.uscita[0], F_GETFL) | O_NONBLOCK);
    segui(pid, t, o, r, uscita, fine);
    int stato = 0;
    rusage uso = {};
    // wait4 gives the resources used along with the status; a call broken by a signal is repeated,
    // so that the child is collected and `stato` is its real ending.
    while (wait4(pid, &stato, 0, &uso) < 0 && errno == EINTR) {
    }
    kill(-pid, SIGKILL);  // whatever the case left running in its group
    fine.stato = stato;
    fine.cpu_ms = uso.ru_utime.tv_sec * 1000 + uso.ru_utime.tv_usec / 1000 +
                  uso.ru_stime.tv_sec * 1000 + uso.ru_stime.tv_usec / 1000;
  }
  close(t.uscita[0]);
  close(t.canale[0]);
  close(t.risposta[1]);
}

bool scelto(const Opzioni& o, const char* id) {
  if (o.solo.empty()) return true;
  for (const std::string& s : o.solo)
    if (s == id) return true;
  return false;
}

std::vector<std::string> dividi(const std::string& elenco) {
  std::vector<std::string> voci;
  std::size_t inizio = 0;
  // Empty pieces are dropped: "a,,b," gives a and b. After the last piece inizio is one past the
  // size, which ends the loop.
  while (inizio <= elenco.size()) {
    const std::size_t virgola = elenco.find(',', inizio);
    const std::size_t fine = virgola == std::string::npos ? elenco.size() : virgola;
    if (fine > inizio) voci.push_back(elenco.substr(inizio, fine - inizio));
    inizio = fine + 1;
  }
  return voci;
}

bool leggi_opzioni(int argc, char** argv, Opzioni& o) {
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--limite-cpu-ms" && i + 1 < argc) {
      o.limite_ms = std::atol(argv[++i]);
      // atol gives 0 for text that is not a number, so this refuses that as well as zero and
      // negative limits.
      if (o.limite_ms <= 0) return false;
    } else if (a == "--solo" && i + 1 < argc) {
      o.solo = dividi(argv[++i]);
    } else {
      return false;
    }
  }
  const std::size_t barra = o.esiti.rfind('/');
  o.cartella = barra == std::string::npos ? "." : o.esiti.substr(0, barra);
  return true;
}

int uso(const char* programma) {
  std::cerr << "uso: " << programma << " --elenco\n"
            << "     " << programma
            << " --tutti <esiti.json> [--limite-cpu-ms N] [--solo id1,id2]\n";
  return 2;
}

}  // namespace

int principale(int argc, char** argv, const char* pezzo, const Operazione* operazioni,
               std::size_t quante, const Caso* casi, std::size_t quanti) {
  if (argc == 2 && std::strcmp(argv[1], "--elenco") == 0) {
    for (std::size_t i = 0; i < quanti; ++i)
      std::cout << casi[i].id << '\t' << casi[i].operazione << '\t' << casi[i].descrizione << '\n';
    return std::cout.flush() ? 0 : 2;
  }
  Opzioni o;
  if (argc < 3 || std::strcmp(argv[1], "--tutti") != 0) return uso(argv[0]);
  o.esiti = argv[2];
  if (!leggi_opzioni(argc, argv, o)) return uso(argv[0]);
  Esiti esiti(pezzo, operazioni, quante, con_sanitizer);
  for (std::size_t i = 0; i < quanti; ++i) {
    if (!scelto(o, casi[i].id)) continue;
    const std::string rapporto =
        con_sanitizer ? std::string("sanitizer_") + pezzo + "_" + casi[i].id + ".txt" : "";
    Registro r;
    std::string uscita;
    Fine fine;
    esegui(casi[i], o, rapporto.empty() ? "" : o.cartella + "/" + rapporto, r, uscita, fine);
    // A case that cannot be started stops the whole run before the results are written, so no
    // partial file passes for a complete one.
    if (fine.non_avviato) {
      std::cerr << argv[0] << ": non riesco ad avviare il caso " << casi[i].id << ": "
                << std::strerror(errno) << '\n';
      return 2;
    }
    esiti.aggiungi(casi[i], r, uscita, fine, o.cartella, rapporto);
  }
  if (!esiti.scrivi(o.esiti)) {
    std::cerr << argv[0] << ": non riesco a scrivere " << o.esiti << '\n';
    return 2;
  }
  // Zero means that the cases were run and the results written; failed cases do not change it and
  // are to be looked for in the file.
  return 0;
}

}  // namespace verifica
