#include "../bintree/classe_alberobin.h"

void inseriscivalore(int valore, alberobin::nodo n, alberobin& albero);
void preordine(alberobin::nodo n, alberobin& albero);
bool ricerca(int valore, alberobin::nodo n, alberobin& albero);
int profondita(alberobin::nodo n, alberobin& albero);
int sommapercorso(int valore, alberobin::nodo n, alberobin& albero);
int profonditaelemento(int valore, alberobin::nodo n, alberobin& albero);
