// A hand-in's services under the names and signatures the step views call: those of the model's
// servizio.h, which a student's may differ from in small ways (a reference where the model has a
// constant one, an int where it has 64 bits, no result where the model's tells a refusal). Each
// service X the exercise names is compiled from the student's files as tuo_X (-DX=tuo_X on every
// command line, this file's included), and defined here as the model declares it, calling tuo_X
// with the same arguments. The model's own helpers that the step views call besides (magazzino's
// cercanodo, elenco's leggitesto) come from the model's services, compiled with its services
// renamed likewise so that only the helpers keep their names.
//
// VERIFICA_SERVIZI is the student's services header; VERIFICA_SERVIZI_<programma> the program.
// filvara's visualizzacoda takes its queue by value: a student's that does so too is called as it
// is, by the linker (VERIFICA_VISUALIZZACODA_PER_VALORE, see verifica/lib/passi.js), since a call
// here would copy the queue a second time inside the operation observed.
#include <cstdint>
#include <fstream>

#include VERIFICA_SERVIZI

namespace {

// The model's constant reference handed to a student's service that takes a plain one: the object
// is the step view's own, never constant.
template <typename T>
T& modificabile(const T& x) {
  return const_cast<T&>(x);
}

}  // namespace

#if defined(VERIFICA_SERVIZI_filvara)
#undef acquisiscicoda
#undef visualizzacoda

void acquisiscicoda(ccoda& coda) { tuo_acquisiscicoda(coda); }
#ifndef VERIFICA_VISUALIZZACODA_PER_VALORE
void visualizzacoda(ccoda coda) { tuo_visualizzacoda(coda); }
#endif

#elif defined(VERIFICA_SERVIZI_main)
#undef inseriscivalore
#undef preordine
#undef ricerca
#undef profondita
#undef sommapercorso
#undef profonditaelemento

void inseriscivalore(alberobin::tipoelem valore, alberobin::nodo n, alberobin& albero) {
  tuo_inseriscivalore(valore, n, albero);
}
void preordine(alberobin::nodo n, const alberobin& albero) { tuo_preordine(n, modificabile(albero)); }
alberobin::boolean ricerca(alberobin::tipoelem valore, alberobin::nodo n, const alberobin& albero) {
  return static_cast<alberobin::boolean>(tuo_ricerca(valore, n, modificabile(albero)));
}
std::int32_t profondita(alberobin::nodo n, const alberobin& albero) {
  return static_cast<std::int32_t>(tuo_profondita(n, modificabile(albero)));
}
std::int64_t sommapercorso(alberobin::tipoelem valore, alberobin::nodo n, const alberobin& albero) {
  return static_cast<std::int64_t>(tuo_sommapercorso(valore, n, modificabile(albero)));
}
std::int32_t profonditaelemento(alberobin::tipoelem valore, alberobin::nodo n,
                                const alberobin& albero) {
  return static_cast<std::int32_t>(tuo_profonditaelemento(valore, n, modificabile(albero)));
}

#elif defined(VERIFICA_SERVIZI_magazzino)
#undef scriviquantita
#undef leggiquantita
#undef inserisci
#undef ricercaquantita

void scriviquantita(std::int16_t pezzi, alberobin::nodo n) { tuo_scriviquantita(pezzi, n); }
std::int16_t leggiquantita(alberobin::nodo n) {
  return static_cast<std::int16_t>(tuo_leggiquantita(n));
}
// The exercise's inserisci gives nothing: it always takes the quantity.
alberobin::boolean inserisci(std::int16_t cod, std::int16_t pezzi, alberobin::nodo n,
                             alberobin& albero) {
  tuo_inserisci(cod, pezzi, n, albero);
  return true;
}
std::int16_t ricercaquantita(std::int16_t cod, alberobin::nodo n, alberobin& albero) {
  return static_cast<std::int16_t>(tuo_ricercaquantita(cod, n, albero));
}

#elif defined(VERIFICA_SERVIZI_elenco)
#undef acquisisci
#undef epurazione
#undef trasferisci
#undef ordine_inverso
#undef stampa

void acquisisci(clista& lista) { tuo_acquisisci(lista); }
void epurazione(clista& lista) { tuo_epurazione(lista); }
void trasferisci(std::fstream& file, clista& lista) { tuo_trasferisci(file, lista); }
void ordine_inverso(clista& lista, clista& lista2) { tuo_ordine_inverso(lista, lista2); }
void stampa(const clista& lista) { tuo_stampa(modificabile(lista)); }

#else
#error "VERIFICA_SERVIZI_<programma> names the program: filvara, main, magazzino or elenco"
#endif
