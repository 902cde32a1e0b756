// The tree at main's width, its header's default, then the warehouse's services: a program that
// mixes the widths so must not build (magazzino.larghezza.albero_di_main expects the refusal).
#include "classe_alberobin.h"
#include "servizio.h"
