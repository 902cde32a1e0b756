// What the parts of the console layer share and the programs do not see.
#ifndef CONSOLE_FINE_H
#define CONSOLE_FINE_H

#include <cstddef>

#include "sistema.h"

namespace console {

// Writes all of the `quanti` bytes at `da` on `flusso`: 0, or the errno of the write that failed.
// Nothing is tried again after a failure.
int scrivi_tutto(sistema::Flusso flusso, const char* da, std::size_t quanti);

// The pause at the end of the program, once standard output has been written out: at most once
// per run, and only when standard input and output are both the console.
void ultima_pausa();

// The Italian name of a system error number, or nullptr when it has none (see motivo).
const char* nome_del_motivo(int errore);

}  // namespace console

#endif
