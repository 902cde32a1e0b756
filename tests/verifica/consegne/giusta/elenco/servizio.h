#include <fstream>
#include "classe_lista.h"
using namespace std;

void acquisisci(clista& lista);
void epurazione(clista& lista);
void trasferisci(fstream& file, clista& lista);
void ordine_inverso(clista& lista, clista& lista2);
void stampa(const clista& lista);
