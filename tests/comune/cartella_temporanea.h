// The tests' scratch folders: each a fresh folder under TMPDIR when that is set, under /tmp when it
// is not, so that a machine whose /tmp is small, shared or closed can point them elsewhere.
#ifndef TESTS_CARTELLA_TEMPORANEA_H
#define TESTS_CARTELLA_TEMPORANEA_H

#include <cstdlib>
#include <string>

// Makes the folder <nome>.XXXXXX (the X's made unique) and gives its path; an empty path when it
// cannot be made, with errno saying why.
inline std::string cartella_temporanea(const char* nome) {
  const char* radice = std::getenv("TMPDIR");
  std::string modello = radice != nullptr && *radice != '\0' ? radice : "/tmp";
  modello += '/';
  modello += nome;
  modello += ".XXXXXX";
  if (mkdtemp(modello.data()) == nullptr) return {};
  return modello;
}

#endif
