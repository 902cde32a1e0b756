// Coverage-guided fuzzing of elenco's reading step, leggitesto: the input is the file's bytes. The
// characters it delivers must be those bytes up to the first Ctrl-Z (26) with every carriage
// return (13) left out; afterwards the stream is failed and stays at its end, and the call that
// reports the end leaves its character unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "servizio.h"

namespace {

[[noreturn]] void errore(const char* cosa, std::size_t dove) {
  std::fprintf(stderr, "leggitesto: %s (delivered character %zu)\n", cosa, dove);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
  const std::string file(reinterpret_cast<const char*>(dati), quanti);
  std::string atteso;
  for (char b : file) {
    if (b == 26) break;
    if (b != '\r') atteso += b;
  }

  std::istringstream in(file);
  std::string letto;
  char c = '#';
  for (;;) {
    const char prima = c;
    if (!leggitesto(in, c)) {
      if (c != prima) errore("character changed by the call that reports the end", letto.size());
      break;
    }
    letto += c;
    if (letto.size() > atteso.size()) errore("more characters than the text holds", letto.size());
    if (c != atteso[letto.size() - 1]) errore("a character differs", letto.size() - 1);
  }
  if (letto.size() != atteso.size()) errore("the end reported early", letto.size());
  if (!in.fail()) errore("the stream is not failed at the end", letto.size());
  c = '#';
  if (leggitesto(in, c) || c != '#') errore("a character after the end", letto.size());
  return 0;
}
