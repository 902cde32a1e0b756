// Coverage-guided fuzzing of console::leggiintero. The first byte chooses the range: one of the
// table in modello_lettura.h, or past its end two long longs taken from the next sixteen bytes.
// The rest is the input, read call after call until the end; every answer must be the model's
// (modello::verifica), else the target aborts with the difference.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "modello_lettura.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
  if (quanti == 0) return 0;
  const std::size_t scelta = dati[0] % (std::size(modello::intervalli) + 1);
  std::size_t inizio = 1;
  long long minimo = 0;
  long long massimo = 0;
  if (scelta < std::size(modello::intervalli)) {
    minimo = modello::intervalli[scelta].minimo;
    massimo = modello::intervalli[scelta].massimo;
  } else {
    if (quanti < 17) return 0;
    std::memcpy(&minimo, dati + 1, sizeof minimo);
    std::memcpy(&massimo, dati + 9, sizeof massimo);
    if (minimo > massimo) std::swap(minimo, massimo);
    inizio = 17;
  }
  const std::string input(reinterpret_cast<const char*>(dati) + inizio, quanti - inizio);
  const std::string esito = modello::verifica(input, minimo, massimo);
  if (esito.empty()) return 0;
  std::fprintf(stderr, "range [%lld, %lld]: %s\n", minimo, massimo, esito.c_str());
  std::abort();
}
