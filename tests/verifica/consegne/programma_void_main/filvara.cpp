// filvara's dialogue, right, with Visual Studio's void main.
#include <iostream>
#include <cstdlib>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

void main() {
    ccoda coda1, coda2;
    acquisiscicoda(coda1);
    visualizzacoda(coda1); cout << endl;
    coda2 = coda1;
    visualizzacoda(coda2); cout << endl;
    system("pause");
}
