// The queue program's display service over ccoda, through the queue's public operations only.
#ifndef FILVARA_SERVIZIO_H
#define FILVARA_SERVIZIO_H

#include "ccoda.h"

// Shows the elements of its own copy of the queue, front first, each followed by a tab, under the
// line "\tVisualizzazione dei nodi: "; "Visualizzazione di una coda vuota!" and a line end when it
// is empty. The copy is made by value, so the caller's queue ends with the same elements.
void visualizzacoda(ccoda coda);

#endif
