// A student's warehouse services, as the exercise tells them: recursions, totals summed at 16
// bits with the wrap. Right.
#ifndef SERVIZIO_H
#define SERVIZIO_H

#include "classe_alberobin.h"

void scriviquantita(short pezzi, alberobin::nodo n);
short leggiquantita(alberobin::nodo n);
void inserisci(short cod, short pezzi, alberobin::nodo n, alberobin& albero);
short ricercaquantita(short cod, alberobin::nodo n, alberobin& albero);

#endif
