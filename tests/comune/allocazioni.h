// Allocation watch for the unit tests, through a replaced global operator new and delete: how many
// allocations are not yet released, and in which order a stretch of code releases them.
#ifndef ALLOCAZIONI_H
#define ALLOCAZIONI_H

#include <vector>

// Allocations made through operator new and not yet released.
long allocazioni_vive();

// Starts writing down the addresses released from now on (the first 64), forgetting earlier ones.
void registra_rilasci();

// Stops writing down and gives the addresses released since registra_rilasci, in order.
std::vector<void*> rilasci_registrati();

#endif
