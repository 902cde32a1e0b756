// filvara's dialogue, right, as Visual Studio's template starts it: pch.h first, a pause of its own
// with conio.h's getch().
#include "pch.h"
#include <iostream>
#include <conio.h>
#include "ccoda.h"
#include "servizio.h"
using namespace std;

int main() {
    ccoda coda1;
    acquisiscicoda(coda1);
    visualizzacoda(coda1);
    cout << "\n";
    ccoda coda2;
    coda2 = coda1;
    visualizzacoda(coda2);
    cout << "\n";
    cout << "Premere un tasto per continuare . . . ";
    _getch();
    return 0;
}
