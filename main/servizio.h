// Search-tree services over alberobin: insertion without duplicates, preorder display, search,
// height, path sum and depth of a value. Each takes the node to start from (the dialogue gives
// the root) and reaches the tree through its public operations only. They walk the tree
// iteratively, so a chain of any length is fine; the cost is linear in the path followed, or in
// the subtree for preordine and profondita.
#ifndef MAIN_SERVIZIO_H
#define MAIN_SERVIZIO_H

#include <cstdint>

#include "classe_alberobin.h"

// Adds the value as a new leaf where the search for it falls off the tree; on an empty tree it
// allocates the root and hands it over (n is not used then). A value already present is dropped.
void inseriscivalore(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero);

// Writes the values under n in preorder, one per line; "\tAlbero privo di elementi!" when the
// tree is empty.
void preordine(alberobin::nodo n, const alberobin& albero);

// True when the value is under n; on an empty tree writes "\tAlbero privo di elementi!" and
// gives false.
alberobin::boolean ricerca(alberobin::tipoelem valore, alberobin::nodo n, const alberobin& albero);

// Height in edges of the subtree under n; 0 for a leaf and for an empty tree.
std::int32_t profondita(alberobin::nodo n, const alberobin& albero);

// Sum of the values from n down to the node holding the value, both included; -1 when it is
// absent or the tree is empty. 64 bits wide, so it never overflows.
std::int64_t sommapercorso(alberobin::tipoelem valore, alberobin::nodo n, const alberobin& albero);

// Edges from n down to the node holding the value; -1 when it is absent or the tree is empty.
std::int32_t profonditaelemento(alberobin::tipoelem valore, alberobin::nodo n,
                                const alberobin& albero);

#endif
