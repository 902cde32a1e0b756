// A replaced global operator new that can be told to refuse every allocation from then on: it then
// does what a failing allocation does, calling the new handler until it gives up.
#ifndef ALLOCAZIONE_NEGATA_H
#define ALLOCAZIONE_NEGATA_H

// From now on every allocation fails.
void nega_allocazioni();

#endif
