// A student's search-tree services, each a recursion as the exercise tells it. Right.
#ifndef SERVIZIO_H
#define SERVIZIO_H

#include "classe_alberobin.h"

void inseriscivalore(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero);
void preordine(alberobin::nodo n, alberobin& albero);
alberobin::boolean ricerca(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero);
int profondita(alberobin::nodo n, alberobin& albero);
int sommapercorso(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero);
int profonditaelemento(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero);

#endif
