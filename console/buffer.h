// The console layer's stream buffers, shared by its parts (and by the tests that drive the reader
// through them); the programs do not see them.
#ifndef CONSOLE_BUFFER_H
#define CONSOLE_BUFFER_H

#include <cstddef>
#include <cstring>
#include <istream>
#include <streambuf>

// The bytes each buffer holds. A test build sets it small, so that tokens and prompts cross the
// buffers' ends everywhere.
#ifndef CONSOLE_CAPIENZA
#define CONSOLE_CAPIENZA (1 << 16)
#endif

namespace console {

constexpr std::size_t capienza = CONSOLE_CAPIENZA;
static_assert(capienza >= 1 && capienza <= (1 << 30), "a buffer holds 1 byte to 1 GiB");

// Where an input buffer takes its bytes from: at most `quanti` into `dove`, the number given, 0 at
// the end. Standard input ends the program on a read error (flussi.cpp).
class Sorgente {
 public:
  virtual long leggi(char* dove, std::size_t quanti) = 0;

 protected:
  Sorgente() = default;
  Sorgente(const Sorgente&) = default;
  Sorgente& operator=(const Sorgente&) = default;
  ~Sorgente() = default;
};

// An input buffer. It asks its source for more only when all it holds is used, and before that it
// writes out the stream its stream is tied to (see lega); output that cannot be written ends the
// program there, before it waits. The reader scans the bytes held straight from the buffer
// (corrente, fine, avanza).
class Ingresso : public std::streambuf {
 public:
  explicit Ingresso(Sorgente& sorgente) : sorgente_(sorgente) { scarta(); }
  Ingresso(const Ingresso&) = delete;
  Ingresso& operator=(const Ingresso&) = delete;

  void scarta() {
    dati_[0] = '\0';
    setg(dati_, dati_, dati_);
  }
  void lega(const std::istream* flusso) { flusso_ = flusso; }

  // The bytes held and not yet used run from corrente() to fine(), and *fine() is a NUL, neither
  // white space nor a digit, so a scan stops there with no test of the end; avanza uses `quanti`
  // of them.
  const char* corrente() const { return gptr(); }
  const char* fine() const { return egptr(); }
  void avanza(std::size_t quanti) { gbump(static_cast<int>(quanti)); }

 protected:
  int_type underflow() override;

 private:
  Sorgente& sorgente_;
  char dati_[capienza + 1];
  const std::istream* flusso_ = nullptr;
};

// Standard output, written out when the buffer is full and on every flush. The first write that
// fails is remembered with its reason, and from then on output is dropped: nothing is retried.
class Uscita : public std::streambuf {
 public:
  Uscita() { setp(dati_, dati_ + capienza); }
  Uscita(const Uscita&) = delete;
  Uscita& operator=(const Uscita&) = delete;

  // The errno of the failed write, 0 while every write has succeeded.
  int errore() const { return errore_; }

  // Writes out what is buffered; false once a write has failed.
  bool svuotabuffer();

  // Appends `quanti` bytes, as sputn does, with no virtual call when they fit.
  void scrivi(const char* da, std::size_t quanti) {
    if (static_cast<std::size_t>(epptr() - pptr()) < quanti) {
      sputn(da, static_cast<std::streamsize>(quanti));
      return;
    }
    if (quanti >= pezzo && quanti <= 4 * pezzo)
      copia_in_quattro_pezzi(pptr(), da, quanti);
    else
      std::memcpy(pptr(), da, quanti);
    pbump(static_cast<int>(quanti));
  }

 protected:
  int_type overflow(int_type c) override;
  int sync() override { return svuotabuffer() ? 0 : -1; }

 private:
  // A prompt of `pezzo` to 4 * `pezzo` bytes is copied as four copies of exactly `pezzo` bytes,
  // whatever its length: the first `pezzo` bytes, the last `pezzo`, the `pezzo` after the first
  // (or the last again, when they touch) and the `pezzo` before the last (or the first again);
  // together they cover every byte, a shorter prompt's more than once. Copies of a length fixed
  // here take the same steps for every prompt, where a copy of `quanti` bytes branches on the
  // length each time, and prompts of two lengths take turns in every dialogue. It assumes that `da`
  // and `a` hold `quanti` bytes each, that they do not overlap, and pezzo <= quanti <= 4 * pezzo.
  static constexpr std::size_t pezzo = 16;
  static void copia_in_quattro_pezzi(char* a, const char* da, std::size_t quanti) {
    const std::size_t ultimo = quanti - pezzo;
    const std::size_t secondo = ultimo < pezzo ? ultimo : pezzo;
    const std::size_t terzo = quanti < 2 * pezzo ? 0 : quanti - 2 * pezzo;
    std::memcpy(a, da, pezzo);
    std::memcpy(a + secondo, da + secondo, pezzo);
    std::memcpy(a + terzo, da + terzo, pezzo);
    std::memcpy(a + ultimo, da + ultimo, pezzo);
  }

  char dati_[capienza];
  int errore_ = 0;
};

// The layer's buffers while std::cin and std::cout use them: after avvia, unless another buffer
// has been put on the stream since (a test's). Null otherwise.
Ingresso* ingresso_standard();
Uscita* uscita_standard();

}  // namespace console

#endif
