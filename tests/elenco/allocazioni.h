// How many allocations made through operator new are not yet released.
#ifndef ALLOCAZIONI_H
#define ALLOCAZIONI_H

long allocazioni_vive();

#endif
