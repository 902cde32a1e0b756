// A fake driver's shared part, as verifica/prove/'s drivers follow the protocol: --elenco lists
// the cases, --tutti FILE runs each in a child of its own (its standard output through fd 1
// captured) and writes their verdicts as JSON.
#ifndef COMUNE_H
#define COMUNE_H

#include <string>

struct Caso {
  const char* id;
  const char* operazione;
  const char* descrizione;
  const char* atteso;   // the child's whole standard output, expected
  bool nota;            // a case left open: told as a note
  void (*esegui)();     // runs in the child
};

int principale(const char* pezzo, const Caso* casi, int n, int argc, char** argv);

#endif
