// Standard input, output and error through buffers of the layer's own, the one way out of a
// program, and the words for system errors.
//
// Reading and writing go straight to the system in large blocks, so a long input costs one system
// call per block, not one per character or per prompt. The rule that keeps a dialogue visible:
// standard input is tied to standard output, and before its buffer asks the system for more (a
// read that may wait for the user) it writes the tied stream out. Standard error is tied to
// standard output too, so a diagnostic comes after everything written before it, and each of its
// lines leaves in one write. At every way out (the return from main, exit, a read error, memory
// that runs out) one function registered with atexit writes everything out, reports what went
// wrong and keeps the console open with the pause.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>

#include "buffer.h"
#include "console.h"
#include "fine.h"
#include "sistema.h"

namespace console {

int scrivi_tutto(sistema::Flusso flusso, const char* da, std::size_t quanti) {
  while (quanti > 0) {
    const long n = sistema::scrivi(flusso, da, quanti);
    if (n < 0) return errno != 0 ? errno : EIO;
    da += n;
    quanti -= static_cast<std::size_t>(n);
  }
  return 0;
}

namespace {

// Standard error, a line at a time: each line leaves in one write as soon as it ends, so lines of
// another writer of the same standard error cannot land inside it. Text without a line end waits
// for one, for an explicit flush or for the end. A line longer than the buffer leaves in pieces.
// Errors are not reported: there is nowhere left to report them.
class Errore : public std::streambuf {
 public:
  Errore() = default;  // no put area: every character comes through overflow or xsputn
  Errore(const Errore&) = delete;
  Errore& operator=(const Errore&) = delete;

  // Writes out everything held.
  void svuotabuffer() {
    scrivi_tutto(sistema::Flusso::errore, dati_, quanti_);
    quanti_ = 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char carattere = traits_type::to_char_type(c);
    aggiungi(&carattere, 1);
    return c;
  }

  std::streamsize xsputn(const char* da, std::streamsize quanti) override {
    aggiungi(da, static_cast<std::size_t>(quanti));
    return quanti;
  }

  int sync() override {
    svuotabuffer();
    return 0;
  }

 private:
  static constexpr std::size_t capienza_errore = 4096;

  void aggiungi(const char* da, std::size_t quanti) {
    while (quanti > 0) {
      if (quanti_ == capienza_errore) svuotabuffer();
      const std::size_t libero = capienza_errore - quanti_;
      const std::size_t parte = quanti < libero ? quanti : libero;
      std::memcpy(dati_ + quanti_, da, parte);
      quanti_ += parte;
      da += parte;
      quanti -= parte;
    }
    // Whole lines out, the start of the next one kept.
    std::size_t righe = quanti_;
    while (righe > 0 && dati_[righe - 1] != '\n') --righe;
    if (righe == 0) return;
    scrivi_tutto(sistema::Flusso::errore, dati_, righe);
    std::memmove(dati_, dati_ + righe, quanti_ - righe);
    quanti_ -= righe;
  }

  char dati_[capienza_errore];
  std::size_t quanti_ = 0;
};

// Why the program ends early: nothing yet, standard input that cannot be read, memory that ran out.
enum class Causa { nessuna, ingresso, memoria };
Causa causa = Causa::nessuna;
int errore_ingresso = 0;

// Standard input's source: the system's, and a read error ends the program.
class SorgenteStandard : public Sorgente {
 public:
  long leggi(char* dove, std::size_t quanti) override {
    const long n = sistema::leggi(dove, quanti);
    if (n < 0) {
      causa = Causa::ingresso;
      errore_ingresso = errno != 0 ? errno : EIO;
      std::exit(1);
    }
    return n;
  }
};

// The three buffers, put on std::cout, std::cin and std::cerr by avvia(). Defined after
// <iostream>, so they are destroyed before the standard streams' last flush, and they give the
// streams their own buffers back first.
class FlussiStandard {
 public:
  FlussiStandard() = default;
  FlussiStandard(const FlussiStandard&) = delete;
  FlussiStandard& operator=(const FlussiStandard&) = delete;
  ~FlussiStandard() {
    if (!attivi_) return;
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(uscita_originale_);
    std::cin.rdbuf(ingresso_originale_);
    std::cerr.rdbuf(errore_originale_);
  }

  void attiva() {
    if (attivi_) return;
    uscita_originale_ = std::cout.rdbuf(&uscita_);
    ingresso_originale_ = std::cin.rdbuf(&ingresso_);
    errore_originale_ = std::cerr.rdbuf(&errore_);
    ingresso_.lega(&std::cin);
    std::cin.tie(&std::cout);
    std::cerr.tie(&std::cout);
    // The buffer writes each line whole; a flush after every insertion would cut it up.
    std::cerr.unsetf(std::ios::unitbuf);
    attivi_ = true;
  }
  bool attivi() const { return attivi_; }
  Uscita& uscita() { return uscita_; }
  Ingresso& ingresso() { return ingresso_; }
  Errore& errore() { return errore_; }

 private:
  Uscita uscita_;
  SorgenteStandard sorgente_;
  Ingresso ingresso_{sorgente_};
  Errore errore_;
  std::streambuf* uscita_originale_ = nullptr;
  std::streambuf* ingresso_originale_ = nullptr;
  std::streambuf* errore_originale_ = nullptr;
  bool attivi_ = false;
};

FlussiStandard flussi;

// One diagnostic line built in a fixed array from its parts and written in one go: nothing here
// allocates, since memory may be what ran out.
class Riga {
 public:
  Riga& operator<<(const char* testo) {
    while (*testo != '\0' && quanti_ < sizeof dati_) dati_[quanti_++] = *testo++;
    return *this;
  }
  void scrivi() {
    *this << "\n";
    scrivi_tutto(sistema::Flusso::errore, dati_, quanti_);
  }

 private:
  char dati_[256];
  std::size_t quanti_ = 0;
};

// How many decimal digits `u` has.
unsigned numero_di_cifre(unsigned long long u) {
  unsigned n = 1;
  for (;;) {
    if (u < 10) return n;
    if (u < 100) return n + 1;
    if (u < 1000) return n + 2;
    if (u < 10000) return n + 3;
    u /= 10000;
    n += 4;
  }
}

// "00" to "99": two digits for each division by 100.
const char coppie_di_cifre[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `valore` in decimal at `dove`, as std::cout << valore writes it by default: a '-' before
// a negative value and no leading zero. Returns the end of what it wrote, at most 20 bytes on.
char* scrividecimale(char* dove, long long valore) {
  // The magnitude in unsigned arithmetic, so that the most negative value has one too.
  unsigned long long u = static_cast<unsigned long long>(valore);
  if (valore < 0) {
    *dove++ = '-';
    u = 0ULL - u;
  }
  char* const fine = dove + numero_di_cifre(u);
  char* p = fine;
  while (u >= 100) {
    const std::size_t coppia = static_cast<std::size_t>(u % 100) * 2;
    u /= 100;
    *--p = coppie_di_cifre[coppia + 1];
    *--p = coppie_di_cifre[coppia];
  }
  if (u >= 10) {
    *--p = coppie_di_cifre[u * 2 + 1];
    *--p = coppie_di_cifre[u * 2];
  } else {
    *--p = static_cast<char>('0' + u);
  }
  return fine;
}

// The reason for `errore` into `numero` when it has no name of its own.
const char* motivo_in(int errore, char (&numero)[48]) {
  if (const char* nome = nome_del_motivo(errore)) return nome;
  const char prefisso[] = "errore di sistema n. ";
  std::size_t i = 0;
  for (char c : prefisso)
    if (c != '\0') numero[i++] = c;
  *scrividecimale(numero + i, errore) = '\0';
  return numero;
}

// The one way out, registered with atexit: writes standard output out, says why the program ends
// early if it does, says so if the output could not be written, and pauses. Output that failed
// changes the status to 1, whatever the program returned.
extern "C" void alla_fine() {
  static bool fatto = false;
  if (fatto) return;
  fatto = true;
  flussi.uscita().svuotabuffer();
  flussi.errore().svuotabuffer();
  char numero[48];
  if (causa == Causa::ingresso)
    (Riga() << "Impossibile leggere l'ingresso del programma: "
            << motivo_in(errore_ingresso, numero) << ". Il programma termina.")
        .scrivi();
  if (causa == Causa::memoria) (Riga() << "Memoria esaurita. Il programma termina.").scrivi();
  const int errore = flussi.uscita().errore();
  if (errore != 0)
    (Riga() << "Impossibile scrivere l'uscita del programma: " << motivo_in(errore, numero)
            << ". Il programma termina.")
        .scrivi();
  ultima_pausa();
  if (errore != 0) std::_Exit(1);
}

// The new handler: an allocation that cannot be satisfied ends the program, through the way out.
// A second failure while it ends (the pause, the final writes) ends it at once.
void memoria_esaurita() {
  if (causa == Causa::memoria) std::_Exit(1);
  causa = Causa::memoria;
  std::exit(1);
}

}  // namespace

bool Uscita::svuotabuffer() {
  const char* const da = pbase();
  const char* const fine = pptr();
  setp(dati_, dati_ + capienza);
  if (errore_ == 0)
    errore_ = scrivi_tutto(sistema::Flusso::uscita, da, static_cast<std::size_t>(fine - da));
  return errore_ == 0;
}

Uscita::int_type Uscita::overflow(int_type c) {
  if (!svuotabuffer()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

Ingresso::int_type Ingresso::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::ostream* const legato = flusso_ != nullptr ? flusso_->tie() : nullptr;
  if (legato != nullptr && !legato->flush()) std::exit(1);  // reported at the way out
  const long n = sorgente_.leggi(dati_, capienza);
  if (n <= 0) return traits_type::eof();
  dati_[n] = '\0';
  setg(dati_, dati_, dati_ + n);
  return traits_type::to_int_type(*gptr());
}

Ingresso* ingresso_standard() {
  return flussi.attivi() && std::cin.rdbuf() == &flussi.ingresso() ? &flussi.ingresso() : nullptr;
}

Uscita* uscita_standard() {
  return flussi.attivi() && std::cout.rdbuf() == &flussi.uscita() ? &flussi.uscita() : nullptr;
}

void scrivinumero(long long valore, char dopo) {
  Uscita* const uscita = uscita_standard();
  if (uscita == nullptr) {
    std::cout << valore << dopo;
    return;
  }
  char cifre[24];  // 19 digits, a sign and the character after them
  char* const fine = scrividecimale(cifre, valore);
  *fine = dopo;
  uscita->scrivi(cifre, static_cast<std::size_t>(fine + 1 - cifre));
}

void avvia() {
  if (flussi.attivi()) return;
  flussi.attiva();
  std::set_new_handler(memoria_esaurita);
  std::atexit(alla_fine);
}

void svuota() {
  std::cout.flush();
  if (flussi.attivi() && flussi.uscita().errore() != 0) std::exit(1);  // reported at the way out
}

void scartaletto() {
  if (flussi.attivi()) flussi.ingresso().scarta();
}

const char* nome_del_motivo(int errore) {
  switch (errore) {
    case 0: return "causa sconosciuta";
    case ENOENT: return "il file non esiste";
    case EACCES: return "permesso negato";
    case EPERM: return "operazione non permessa";
    case EISDIR: return "e' una cartella";
    case ENOTDIR: return "una parte del percorso non e' una cartella";
    case ENAMETOOLONG: return "nome troppo lungo";
    case ENOSPC: return "spazio esaurito sul dispositivo";
    case EBADF: return "descrittore chiuso o non valido";
    case EPIPE: return "chi leggeva ha chiuso la pipe";
    case EIO: return "errore di ingresso/uscita";
    case EMFILE:
    case ENFILE: return "troppi file aperti";
    case EROFS: return "file system in sola lettura";
    case EFBIG: return "file troppo grande";
    case ENOMEM: return "memoria esaurita";
#ifdef ELOOP
    case ELOOP: return "troppi livelli di collegamenti simbolici";
#endif
#ifdef EDQUOT
    case EDQUOT: return "quota del disco esaurita";
#endif
    default: return nullptr;
  }
}

std::string motivo(int errore) {
  char numero[48];
  return motivo_in(errore, numero);
}

}  // namespace console
