#include "ccoda.h"

void acquisiscicoda(ccoda& c);
void visualizzacoda(ccoda c);
