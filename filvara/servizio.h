// The queue program's services over ccoda, through the queue's public operations only: the
// acquisition from standard input and the display.
#ifndef FILVARA_SERVIZIO_H
#define FILVARA_SERVIZIO_H

#include "ccoda.h"

// Writes the heading of the acquisition, then prompts for integers on standard input and appends
// each at the back of `coda`, which is not emptied first, until a negative one (not stored) or the
// end of input. A token that is not an integer gets a diagnostic on standard error and the prompt
// again. Linear in the values read: one node each.
void acquisiscicoda(ccoda& coda);

// Shows the elements of its own copy of the queue, front first, each followed by a tab, under the
// line "\tVisualizzazione dei nodi: "; "Visualizzazione di una coda vuota!" and a line end when it
// is empty. The copy is made by value, so the caller's queue ends with the same elements.
void visualizzacoda(ccoda coda);

#endif
