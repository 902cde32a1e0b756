// Standard input and output through buffers of the layer's own, and the words for system errors.
#include <cstring>
#include <iostream>
#include <string>

#include "console.h"

namespace console {

void avvia() {}

void svuota() { std::cout << std::flush; }

void scartaletto() {}

std::string motivo(int errore) { return std::strerror(errore); }

}  // namespace console
