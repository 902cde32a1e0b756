#include <iostream>
#include <fstream>
#include <cstdlib>
#include "classe_lista.h"
#include "servizio.h"
using namespace std;

int main() {
    clista lista1, lista2;
    fstream file1;
    char c;
    file1.open("elenco.txt", ios::in);
    cout << "\tVisualizzazione a video del contenuto del file" << endl;
    while (file1.get(c)) cout.put(c);
    file1.close();
    file1.open("elenco.txt", ios::in);
    trasferisci(file1, lista1);
    file1.close();
    cout << endl << endl;
    epurazione(lista1);
    ordine_inverso(lista1, lista2);
    cout << "\tStampa della lista epurata: " << endl;
    stampa(lista1);
    cout << "\n\tStampa della lista epurata ed invertita: " << endl;
    stampa(lista2);
    system("PAUSE");
    return 0;
}
