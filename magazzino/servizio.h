// Warehouse services over an alberobin used as a binary search tree keyed by product code: the
// node's key is the code, its numpezzi the total quantity of that code. Smaller codes go left,
// larger ones right, by signed comparison; each code has one node. Searches and insertions walk
// down from the node given, one level at a time, so a chain of any height is fine.
#ifndef MAGAZZINO_SERVIZIO_H
#define MAGAZZINO_SERVIZIO_H

#include <cstdint>

// The warehouse's width: each of magazzino's sources defines ALBEROBIN_BIT as 16 on its first
// lines, before any include, so the tree's header (whose default is main's 32 bits) is read at 16
// whatever the order of the includes that follow. This header, read on its own by an editor or a
// tool, sets the same; a file that has the tree at 32 bits already cannot use these services.
#ifndef ALBEROBIN_BIT
#define ALBEROBIN_BIT 16
#endif
#include "classe_alberobin.h"

static_assert(sizeof(alberobin::tipoelem) == sizeof(std::int16_t),
              "the warehouse keeps 16-bit codes and quantities, and this file has the tree of "
              "32-bit keys: define ALBEROBIN_BIT as 16 before any include, as magazzino's "
              "sources do");

// Stores `pezzi` as the total of node n, with no test.
void scriviquantita(std::int16_t pezzi, alberobin::nodo n);

// The total of node n, with no test.
std::int16_t leggiquantita(alberobin::nodo n);

// Adds `pezzi` to the total of code `cod`, starting the walk at n; a code not yet in the tree
// gets a new node holding `pezzi`. On an empty tree n is not used and `cod` becomes the root.
// Returns false, changing nothing, when the new total would fall outside -32768..32767.
alberobin::boolean inserisci(std::int16_t cod, std::int16_t pezzi, alberobin::nodo n,
                             alberobin& albero);

// The node of code `cod` in the subtree rooted at n; null when `cod` is not there or the tree is
// empty (n is not used then).
alberobin::nodo cercanodo(std::int16_t cod, alberobin::nodo n, const alberobin& albero);

// The total of code `cod` in the subtree rooted at n, or -1 when `cod` is not there or the tree
// is empty. A real total can be -1 as well: cercanodo tells presence apart.
std::int16_t ricercaquantita(std::int16_t cod, alberobin::nodo n, alberobin& albero);

#endif
