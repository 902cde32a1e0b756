# The model's list with canclista private: the purge cannot call it, the destructor still can.
guasta(elenco/classe_lista.h [[  void canclista(pos p);                // removes the node p; "Nessun nodo da cancellare." at null

 private:]] [[
 private:
  void canclista(pos p);]])
# The implementation copied unchanged beside that header, so that its own include finds it.
guasta(elenco/def_classe_lista.cpp [[#include "classe_lista.h"]] [[#include "classe_lista.h"]])
