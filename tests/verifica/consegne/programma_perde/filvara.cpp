// filvara's dialogue, right on its output, that never releases a queue it allocates.
#include <iostream>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda* coda1 = new ccoda;
    acquisiscicoda(*coda1);
    visualizzacoda(*coda1);
    cout << endl;
    ccoda coda2;
    coda2 = *coda1;
    visualizzacoda(coda2);
    cout << endl;
    return 0;
}
