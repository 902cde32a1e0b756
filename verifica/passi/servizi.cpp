// The services view of verifica's steps files: the page's step view of one program
// (web/moduli/passi_<programma>.cpp, chosen by VERIFICA_PROGRAMMA), linked with the services of a
// hand-in (or the model's) on the model's class while the observer watches, run on a whole input
// and written as JSON Lines: one line per step, then the line of the end.
//
//   g++ ... -DVERIFICA_PROGRAMMA=main servizi.cpp ... -o passi_servizi_main
//   ./passi_servizi_main <ingresso> <uscita>
//
// The steps go to the file as the step view makes them (Uscita of web/moduli/passi.h): none is kept
// but the last, so memory stays the same at any size, in one run of the input. The services are a
// student's code: a crash or a limit reached ends the run, so the lines are kept in a buffer of
// their own that a handler of the fatal signals writes out, with the step just added, before the
// signal takes its course; a file without its line of the end is a run that did not end. Nothing
// is written to standard output, where the services may write anything.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "passi.h"

#ifndef VERIFICA_PROGRAMMA
#error "VERIFICA_PROGRAMMA names the program: filvara, main, magazzino or elenco"
#endif
#define VERIFICA_VISTA_(p) passopasso::passi_##p
#define VERIFICA_VISTA(p) VERIFICA_VISTA_(p)

namespace {

// The lines not yet written, and the step just added (its line as it was then), in static storage
// so that the handler of a fatal signal writes them without allocating.
constexpr std::size_t capienza = 1 << 20;
char righe[capienza];
std::size_t scritte = 0;
char in_corso[capienza];
std::size_t lunghezza_in_corso = 0;
int uscita_fd = -1;

void scrivi_tutto(const char* dati, std::size_t n) {
  while (n > 0) {
    const ssize_t fatti = ::write(uscita_fd, dati, n);
    if (fatti <= 0) return;
    dati += fatti;
    n -= static_cast<std::size_t>(fatti);
  }
}

void svuota() {
  scrivi_tutto(righe, scritte);
  scritte = 0;
}

// A line added to those to write: through the buffer, or straight when it does not fit in it.
void riga(const std::string& testo) {
  if (scritte + testo.size() + 1 > capienza) svuota();
  if (testo.size() + 1 > capienza) {
    scrivi_tutto(testo.data(), testo.size());
    scrivi_tutto("\n", 1);
    return;
  }
  std::memcpy(righe + scritte, testo.data(), testo.size());
  righe[scritte + testo.size()] = '\n';
  scritte += testo.size() + 1;
}

// The end of the process by exit() (the model's class ends so an operation that does not apply),
// from a service: the lines so far and the step in course written out.
void all_uscita() {
  svuota();
  scrivi_tutto(in_corso, lunghezza_in_corso);
  lunghezza_in_corso = 0;
}

// A fatal signal: the lines so far and the step in course written out, then the signal's own end.
extern "C" void fatale(int segnale) {
  all_uscita();
  ::signal(segnale, SIG_DFL);
  ::raise(segnale);
}

void prendi_i_segnali() {
  // A stack of its own: a service that recurses without end dies of the stack it has exhausted.
  static char pila[1 << 16];
  stack_t altra{};
  altra.ss_sp = pila;
  altra.ss_size = sizeof pila;
  ::sigaltstack(&altra, nullptr);
  struct sigaction azione {};
  azione.sa_handler = fatale;
  azione.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&azione.sa_mask);
  for (const int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGTERM})
    ::sigaction(s, &azione, nullptr);
}

class Righe : public passopasso::Uscita {
 public:
  void aggiunto(const passopasso::Passo& p) override {
    const std::string t = passopasso::json_passo(p) + '\n';
    lunghezza_in_corso = t.size() <= capienza ? t.size() : 0;
    std::memcpy(in_corso, t.data(), lunghezza_in_corso);
  }
  void finale(const passopasso::Passo& p) override {
    lunghezza_in_corso = 0;
    riga(passopasso::json_passo(p));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: %s <ingresso> <uscita>\n", argv[0]);
    return 2;
  }
  std::ifstream ingresso(argv[1], std::ios::binary);
  uscita_fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!ingresso || uscita_fd < 0) {
    std::fprintf(stderr, "non posso leggere %s o scrivere %s\n", argv[1], argv[2]);
    return 2;
  }
  const std::string testo{std::istreambuf_iterator<char>(ingresso), std::istreambuf_iterator<char>()};
  prendi_i_segnali();
  std::atexit(all_uscita);
  Righe uscita;
  passopasso::Finestra finestra;
  finestra.uscita = &uscita;
  const passopasso::Esito esito = VERIFICA_VISTA(VERIFICA_PROGRAMMA)(testo, true, finestra);
  for (const passopasso::Passo& p : esito.passi) uscita.finale(p);
  riga(std::string("{\"fine\":true,\"programma\":") + passopasso::json_testo(esito.programma) +
       ",\"elementi\":" + std::to_string(esito.elementi) +
       ",\"conteggi\":" + passopasso::json_conteggi(esito.conteggi) +
       ",\"disaccordi\":" + passopasso::json_testi(esito.disaccordi) + "}");
  svuota();
  return ::close(uscita_fd) == 0 ? 0 : 1;
}
