// What the step views' tests share.
#ifndef TESTS_PASSI_PASSI_PROVA_H
#define TESTS_PASSI_PASSI_PROVA_H

#include <string>
#include <vector>

#include "passi.h"

namespace prova {

// The steps of one phase, in order.
inline std::vector<const passopasso::Passo*> della_fase(const passopasso::Esito& e,
                                                        const std::string& fase) {
  std::vector<const passopasso::Passo*> passi;
  for (const passopasso::Passo& p : e.passi)
    if (p.fase == fase) passi.push_back(&p);
  return passi;
}

}  // namespace prova

#endif
