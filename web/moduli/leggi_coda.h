// filvara's reading of its input, shared by its drawing and its step view: the program's own
// acquisition on standard input, given the dialogue's input so far.
#ifndef WEB_LEGGI_CODA_H
#define WEB_LEGGI_CODA_H

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace disegno {

// The standard streams on the given buffers while it lives, as they were afterwards.
class Flussi {
 public:
  Flussi(std::streambuf* ingresso, std::streambuf* uscita, std::streambuf* errore)
      : cin_(std::cin.rdbuf(ingresso)), cout_(std::cout.rdbuf(uscita)),
        cerr_(std::cerr.rdbuf(errore)) {
    std::cin.clear();
  }
  ~Flussi() {
    std::cin.rdbuf(cin_);
    std::cout.rdbuf(cout_);
    std::cerr.rdbuf(cerr_);
    std::cin.clear();
  }
  Flussi(const Flussi&) = delete;
  Flussi& operator=(const Flussi&) = delete;

 private:
  std::streambuf* cin_;
  std::streambuf* cout_;
  std::streambuf* cerr_;
};

// Runs `acquisizione` (the program's acquisiscicoda, or a run of it observed) with standard input
// on `testo`, standard output on `uscita` and standard error on `errore`. After the input a
// negative number of our own, on a line of its own: the acquisition always ends, and it has ended
// within the input when that number is left unread. Returns whether it has ended (`finito`: the
// input has ended there).
template <typename Acquisizione>
bool acquisisci(const std::string& testo, bool finito, std::streambuf* uscita,
                std::streambuf* errore, Acquisizione acquisizione) {
  std::istringstream in(testo + "\n-1");
  {
    const Flussi flussi(in.rdbuf(), uscita, errore);
    acquisizione();
  }
  return finito || in.rdbuf()->sgetc() != std::char_traits<char>::eof();
}

}  // namespace disegno

#endif
