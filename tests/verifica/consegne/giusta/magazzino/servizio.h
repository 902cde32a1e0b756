#include "../bintree/classe_alberobin.h"

void scriviquantita(short pezzi, alberobin::nodo n);
short leggiquantita(alberobin::nodo n);
void inserisci(short cod, short pezzi, alberobin::nodo n, alberobin& albero);
short ricercaquantita(short cod, alberobin::nodo n, alberobin& albero);
