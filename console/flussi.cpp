// Standard input and output through buffers of the layer's own, and the words for system errors.
//
// Reading and writing go straight to descriptors 0 and 1 in large blocks, so a long input costs
// one system call per block, not one per character or per prompt. The rule that keeps a dialogue
// visible: before the input buffer asks the system for more (a read that may wait for the user),
// it writes out everything buffered for standard output. Diagnostics are written the same way
// first (standard error is tied to standard output), and so are the pause and the end.
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include "console.h"
#include "sistema.h"


namespace console {
namespace {

constexpr std::size_t capienza = 1 << 16;

// Standard output, written out when the buffer is full and on every flush. The first write that
// fails is remembered with its reason, and from then on output is dropped: nothing is retried.
class Uscita : public std::streambuf {
 public:
  Uscita() { setp(dati_, dati_ + capienza); }
  Uscita(const Uscita&) = delete;
  Uscita& operator=(const Uscita&) = delete;

  // The errno of the failed write, 0 while every write has succeeded.
  int errore() const { return errore_; }

 protected:
  int_type overflow(int_type c) override {
    if (!svuotabuffer()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  int sync() override { return svuotabuffer() ? 0 : -1; }

 private:
  bool svuotabuffer() {
    const char* da = pbase();
    const char* const fine = pptr();
    setp(dati_, dati_ + capienza);
    while (errore_ == 0 && da < fine) {
      const long n = sistema::scrivi(sistema::Flusso::uscita, da, static_cast<std::size_t>(fine - da));
      if (n < 0) {
        errore_ = errno != 0 ? errno : EIO;
        break;
      }
      da += n;
    }
    return errore_ == 0;
  }

  char dati_[capienza];
  int errore_ = 0;
};

// Standard input. Before it asks the system for more it writes standard output out, so every
// prompt is on the screen while the program waits; it asks only when all it holds is used. A read
// error ends the input as its end does.
class Ingresso : public std::streambuf {
 public:
  Ingresso() { setg(dati_, dati_, dati_); }
  Ingresso(const Ingresso&) = delete;
  Ingresso& operator=(const Ingresso&) = delete;

  void scarta() { setg(dati_, dati_, dati_); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    svuota();
    const long n = sistema::leggi(dati_, capienza);
    if (n <= 0) return traits_type::eof();
    setg(dati_, dati_, dati_ + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  char dati_[capienza];
};

// The two buffers, put on std::cout and std::cin by avvia(). Defined after <iostream>, so they
// are destroyed before the standard streams' last flush, and they give the streams their own
// buffers back first.
class FlussiStandard {
 public:
  FlussiStandard() = default;
  FlussiStandard(const FlussiStandard&) = delete;
  FlussiStandard& operator=(const FlussiStandard&) = delete;
  ~FlussiStandard() {
    if (!attivi_) return;
    std::cout.flush();
    std::cout.rdbuf(uscita_originale_);
    std::cin.rdbuf(ingresso_originale_);
  }

  void attiva() {
    if (attivi_) return;
    uscita_originale_ = std::cout.rdbuf(&uscita_);
    ingresso_originale_ = std::cin.rdbuf(&ingresso_);
    attivi_ = true;
  }
  bool attivi() const { return attivi_; }
  Uscita& uscita() { return uscita_; }
  Ingresso& ingresso() { return ingresso_; }

 private:
  Uscita uscita_;
  Ingresso ingresso_;
  std::streambuf* uscita_originale_ = nullptr;
  std::streambuf* ingresso_originale_ = nullptr;
  bool attivi_ = false;
};

FlussiStandard flussi;

[[noreturn]] void uscita_impossibile(int errore) {
  std::cerr.tie(nullptr);  // the output that failed is not tried again
  std::cerr << "Impossibile scrivere l'uscita del programma: " << motivo(errore)
            << ". Il programma termina." << std::endl;
  std::exit(1);
}

}  // namespace

void avvia() { flussi.attiva(); }

void svuota() {
  std::cout.flush();
  if (flussi.attivi() && flussi.uscita().errore() != 0) uscita_impossibile(flussi.uscita().errore());
}

void scartaletto() {
  if (flussi.attivi()) flussi.ingresso().scarta();
}

std::string motivo(int errore) {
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
    default: return "errore di sistema n. " + std::to_string(errore);
  }
}

}  // namespace console
