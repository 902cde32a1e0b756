// filvara's dialogue with a statement left without its semicolon.
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1, coda2;
    acquisiscicoda(coda1)
    visualizzacoda(coda1);
    cout << endl;
}
