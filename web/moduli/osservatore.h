// What the step views observe of the real classes while an operation runs: the calls the services
// make to a class's member functions (each seen through the linker's --wrap, which sends the
// calls from other files to a __wrap_ function made by osservati.cmake, and from there to
// osserva_*.cpp) and every allocation and release through the global operator new and delete,
// replaced in osservatore.cpp. Nothing is in the classes or the services themselves.
//
// Only what happens between avvia and ferma is written down, and none of the observer's own work:
// its list of events grows without counting itself. Calls made inside a class's own file (a queue's
// copy making its incoda calls, a list's inslista calling predlista) do not cross files, so they
// are not seen; the step views derive them from the documented algorithm and check them against
// what is seen.
#ifndef WEB_OSSERVATORE_H
#define WEB_OSSERVATORE_H

#include <cstddef>
#include <vector>

namespace osservatore {

struct Evento {
  const char* operazione;  // the member function's name, or "new" / "delete"
  const void* oggetto;     // the object it was called on; null for new and delete
  const void* nodo;        // the node or position it takes; the address allocated or released
  const void* risultato;   // the node or position it gives, if any
  long long valore;        // the value it gives or takes (a key, a character, a truth value)
};

// Starts a stretch of observation, forgetting the last: with `eventi` false only the counts are
// kept (inputs past the steps' limit).
void avvia(bool eventi);
// Ends it; what was written down stays until the next avvia.
void ferma();
// Forgets what was written down, and gives back the memory it took (a display of 10^6 values
// is some millions of events).
void libera();
bool attivo();

// A call seen by a wrapper; ignored outside a stretch.
void chiamata(const char* operazione, const void* oggetto, const void* nodo, const void* risultato,
              long long valore);

const std::vector<Evento>& eventi();
long long allocazioni();  // since avvia
long long rilasci();
long long chiamate();     // calls seen since avvia, whether written down or not

}  // namespace osservatore

#endif
