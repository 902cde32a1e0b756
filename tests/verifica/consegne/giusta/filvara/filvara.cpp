#include <iostream>
#include <cstdlib>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1;
    ccoda coda2;
    acquisiscicoda(coda1);
    visualizzacoda(coda1);
    cout << endl;
    coda2 = coda1;
    visualizzacoda(coda2);
    cout << endl;
    system("PAUSE");
}
