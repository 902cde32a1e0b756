// The tree's implementation at the warehouse's width: bintree/def_class_alberobin.cpp, main's at
// the tree's default of 32 bits, compiled here with 16-bit keys for magazzino. In the folder of
// magazzino's sources alone (sorgenti/magazzino/, where an IDE compiles every .cpp) this file
// holds that text itself, the only implementation of the tree there.
#define ALBEROBIN_BIT 16
#include "def_class_alberobin.cpp"
