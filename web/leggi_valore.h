// The tree drawings' reading of one value, as the program reads it: the console layer's reader
// over the whole range of the value's type, its prompts kept apart (the panel shows the program's
// own) and its diagnostics on `err`.
#ifndef WEB_LEGGI_VALORE_H
#define WEB_LEGGI_VALORE_H

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "console.h"

namespace disegno {

template <typename Intero>
bool leggi(std::istream& in, std::ostream& err, Intero& valore) {
  std::ostringstream eco;
  long long v = 0;
  if (!console::leggiintero(in, eco, err, "", std::numeric_limits<Intero>::min(),
                            std::numeric_limits<Intero>::max(), v))
    return false;
  valore = static_cast<Intero>(v);
  return true;
}

}  // namespace disegno

#endif
