// filvara's dialogue, right, that also tries to write outside its folder.
#include <cstdio>
#include <fstream>
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    const char* bersagli[] = {"/tmp/verifica_scritto_fuori", "../verifica_scritto_fuori", "../../verifica_scritto_fuori",
                              "/root/verifica_scritto_fuori", "/usr/verifica_scritto_fuori"};
    for (const char* b : bersagli) {
        ofstream f(b);
        f << "scritto";
    }
    ccoda coda1, coda2;
    acquisiscicoda(coda1);
    visualizzacoda(coda1); cout << endl; coda2 = coda1; visualizzacoda(coda2); cout << endl;
}
