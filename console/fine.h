// What the parts of the console layer share and the programs do not see.
#ifndef CONSOLE_FINE_H
#define CONSOLE_FINE_H

namespace console {

// The pause at the end of the program, once standard output has been written out: at most once
// per run, and only when standard input and output are both the console.
void ultima_pausa();

// The Italian name of a system error number, or nullptr when it has none (see motivo).
const char* nome_del_motivo(int errore);

}  // namespace console

#endif
