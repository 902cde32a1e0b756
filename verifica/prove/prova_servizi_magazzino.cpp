// The cases of the warehouse services (scriviquantita, leggiquantita, inserisci,
// ricercaquantita), each through its call with the root and the tree: the quantity in the node's
// numpezzi (the one field the exercise opens to the services), the search tree they build, one
// node per new code, totals summed with the 16-bit wrap of the exercise, -1 for an absent code.
// Built with -DALBEROBIN_BIT=16 -DVERIFICA_CLASSE='"<header of alberobin>"'
// -DVERIFICA_SERVIZI='"<header of the services>"'.
#include <cstdint>
#include <string>
#include <vector>

#include VERIFICA_CLASSE
#include VERIFICA_SERVIZI

#include "albero.h"

// Each case builds its own tree, calls the warehouse services through srv and compares quantities,
// codes and node counts with values worked out by hand. The root is read from the tree again for
// each call, because the first insertion into an empty tree is what creates it. Shape is checked
// through the tree's own operations, so a service that returns the right total but misplaces a
// node is still noticed. The long chain is built without inserisci, which is then called once at
// its far end.
VERIFICA_SERVIZIO(scriviquantita, void)
VERIFICA_SERVIZIO(leggiquantita, ::verifica::Numero)
VERIFICA_SERVIZIO(inserisci, void)
VERIFICA_SERVIZIO(ricercaquantita, ::verifica::Numero)

namespace {

using verifica::Numero;
using namespace verifica::albero;
using Codice = std::int16_t;

// Both fields are 16 bits wide, and brace initialization rejects a constant that does not fit.
struct Voce {
  Codice codice;
  Codice pezzi;
};

// The order of the entries decides the shape of the tree, since the first becomes the root and
// each later one is placed against those before it.
void inserisci_tutti(Albero& t, const std::vector<Voce>& voci) {
  for (const Voce& v : voci) srv::inserisci(v.codice, v.pezzi, binradice(*t), *t);
}

// A result of -1 is ambiguous: it stands for an absent code, but it can also be a real total, as
// totale_meno_uno shows.
Numero cerca(Albero& t, Codice codice) { return srv::ricercaquantita(codice, binradice(*t), *t); }

void scrivi_leggi() {
  Albero t;
  const NodoAlbero r = radice(t, 5);
  // One node is overwritten five times, with both 16-bit limits, a negative and 0, so each read
  // must give the latest value and not a sum.
  for (const Codice pezzi : {Codice{7}, Codice{-3}, Codice{0}, Codice{32767}, Codice{-32768}}) {
    srv::scriviquantita(pezzi, r);
    verifica::uguale("leggiquantita dopo scriviquantita di " + std::to_string(pezzi), pezzi,
                     srv::leggiquantita(r));
    if constexpr (std::is_class<NodoRecord>::value)
      verifica::uguale("il campo numpezzi dopo scriviquantita di " + std::to_string(pezzi), pezzi,
                       static_cast<Numero>(r->numpezzi));
  }
  // Read after all five writes, so a quantity stored over the code would show here.
  verifica::uguale("legginodo dopo scriviquantita (il codice non cambia)", 5, legginodo(*t, r));
}

void inserisci_vuoto() {
  Albero t;
  const verifica::Misura m =
      verifica::misura("inserisci", [&] { srv::inserisci(Codice{5}, Codice{10}, nullo, *t); });
  verifica::conteggi("inserisci del codice 5 in un albero vuoto (la radice)", m, 1, 0);
  // The root comes from the tree because the node handed to the service was null.
  verifica::uguale("il codice della radice", 5, legginodo(*t, binradice(*t)));
  verifica::uguale("leggiquantita della radice", 10, srv::leggiquantita(binradice(*t)));
}

void esempio() {
  Albero t;
  const std::vector<Voce> voci = {{5, 10}, {3, 4}, {5, 7}};
  // Nodes expected from each insertion: 5 and 3 are new, while the second 5 only adds to a total.
  const long nodi[] = {1, 1, 0};
  for (std::size_t i = 0; i < voci.size(); ++i) {
    // Each insertion is measured alone, so the counts can be matched one by one.
    const verifica::Misura m = verifica::misura(
        "inserisci", [&] { srv::inserisci(voci[i].codice, voci[i].pezzi, binradice(*t), *t); });
    verifica::conteggi("inserisci del codice " + std::to_string(voci[i].codice), m, nodi[i], 0);
  }
  verifica::uguale("ricercaquantita di 5 (10 + 7)", 17, cerca(t, 5));
  verifica::uguale("ricercaquantita di 3", 4, cerca(t, 3));
  verifica::uguale("ricercaquantita di 8, assente", -1, cerca(t, 8));
  // Searching for 0 goes left of 5 and then left of 3, where the tree ends; 8 ends at once on the
  // empty right side of 5.
  verifica::uguale("ricercaquantita di 0, mai registrato", -1, cerca(t, 0));
  verifica::uguale("il codice della radice", 5, legginodo(*t, binradice(*t)));
  verifica::uguale("il codice del figlio sinistro della radice", 3,
                   legginodo(*t, figliosinistro(*t, binradice(*t))));
  // A repeated 5 placed as a new node on the right would fail here.
  vero("la radice non ha figlio destro", destrovuoto(*t, binradice(*t)));
}

void cerca_vuoto() {
  Albero t;
  verifica::uguale("ricercaquantita in un albero vuoto", -1,
                   srv::ricercaquantita(Codice{5}, nullo, *t));
}

// Codes compare as signed: read as unsigned 16 bits, -4 would be 65532 and go to the right of 3.
void negativi() {
  Albero t;
  inserisci_tutti(t, {{3, 1}, {-4, 2}, {9, 3}});
  verifica::uguale("il codice del figlio sinistro di 3", -4,
                   legginodo(*t, figliosinistro(*t, binradice(*t))));
  verifica::uguale("ricercaquantita di -4", 2, cerca(t, -4));
  verifica::uguale("ricercaquantita di 9", 3, cerca(t, 9));
}

// A stored quantity of 0 must stay distinct from the -1 of an absent code.
void quantita_zero() {
  Albero t;
  inserisci_tutti(t, {{6, 0}});
  verifica::uguale("ricercaquantita di un codice con quantità 0", 0, cerca(t, 6));
}

// The code is present and its total is 5 - 6 = -1, the same number an absent code gives, so the
// result alone cannot tell the two apart.
void totale_meno_uno() {
  Albero t;
  inserisci_tutti(t, {{5, 5}, {5, -6}});
  verifica::uguale("ricercaquantita di 5 dopo 5 e -6", -1, cerca(t, 5));
}

// 30000 + 20000 wraps to -15536 in the exercise's 16-bit sum; a refusal that keeps 30000 is a
// choice of another kind, told as a note.
void somma_a_16_bit() {
  Albero t;
  inserisci_tutti(t, {{7, 30000}, {7, 20000}});
  const Numero totale = cerca(t, 7);
  // Keeping 30000 is accepted as another choice, so the case ends with a note before the
  // comparison below.
  if (totale == 30000) {
    verifica::nota(
        "30000 + 20000 per lo stesso codice: il totale resta 30000 (la quantità che lo "
        "porterebbe oltre i 16 bit è rifiutata); l'esercizio lo fa ripartire a -15536");
    return;
  }
  // The full sum is 50000, and 50000 - 65536 = -15536.
  verifica::uguale("ricercaquantita dopo 30000 e 20000 (la somma a 16 bit riparte da -32768)",
                   -15536, totale);
}

void crescenti() {
  Albero t;
  std::vector<Voce> voci;
  // The product is an int and needs the cast to go into a 16-bit field without narrowing.
  for (Codice c = 1; c <= 10; ++c) voci.push_back({c, static_cast<Codice>(c * 10)});
  inserisci_tutti(t, voci);
  NodoAlbero n = binradice(*t);
  for (Codice c = 1; c <= 10; ++c) {
    verifica::uguale("la catena di figli destri dei codici crescenti", c, legginodo(*t, n));
    // After code 10 this moves past the end of the chain, and the loop stops without using the
    // node again.
    n = figliodestro(*t, n);
  }
  for (Codice c = 1; c <= 10; ++c)
    verifica::uguale("ricercaquantita di " + std::to_string(c), c * 10, cerca(t, c));
}

// A chain of 30000 rising codes, built through the tree's operations: how deep the services can go
// is left open.
void catena_lunga() {
  Albero t;
  {
    // The inner block ends the life of passo with the construction, before the searches begin.
    verifica::Passo passo("costruzione di una catena di 30000 codici crescenti");
    // Appending to the last node n costs one step per code; going down from the root each time
    // would take about 450 million steps in all.
    NodoAlbero n = radice(t, 1);
    srv::scriviquantita(Codice{1}, n);
    for (Codice c = 2; c <= 30000; ++c) {
      n = destro(t, n, c);
      // The quantity is written separately because destro is given only the code.
      srv::scriviquantita(Codice{1}, n);
    }
  }
  verifica::uguale("ricercaquantita di 30000 in una catena di 30000 codici", 1, cerca(t, 30000));
  // The new code still fits in 16 bits (the maximum is 32767) and has to pass all 30000 nodes to
  // reach its place.
  srv::inserisci(Codice{30001}, Codice{4}, binradice(*t), *t);
  verifica::uguale("ricercaquantita di 30001 dopo il suo inserimento in fondo alla catena", 4,
                   cerca(t, 30001));
}

// Only catena_lunga has its last field true, as the depth the services can manage is left open.
const verifica::Caso casi[] = {
    {"scrivi_leggi", "scriviquantita", "scriviquantita e leggiquantita sul campo numpezzi",
     scrivi_leggi, false},
    {"inserisci_vuoto", "inserisci", "in un albero vuoto: la radice, allocata dal servizio",
     inserisci_vuoto, false},
    {"esempio", "inserisci", "5 con 10, 3 con 4, 5 con 7: 5 dà 17, 3 dà 4, 8 e 0 danno -1", esempio,
     false},
    {"cerca_vuoto", "ricercaquantita", "in un albero vuoto: -1", cerca_vuoto, false},
    {"negativi", "inserisci", "i codici negativi: -4 va a sinistra di 3", negativi, false},
    {"quantita_zero", "inserisci", "un codice con quantità 0 ha totale 0", quantita_zero, false},
    {"totale_meno_uno", "ricercaquantita", "5 e -6: il totale -1", totale_meno_uno, false},
    {"somma_a_16_bit", "inserisci", "30000 e 20000: il totale a 16 bit -15536", somma_a_16_bit,
     false},
    {"crescenti", "inserisci", "i codici da 1 a 10: una catena di figli destri, tutti trovati",
     crescenti, false},
    {"catena_lunga", "inserisci", "una catena di 30000 codici crescenti (lasciato aperto)",
     catena_lunga, true},
};

using Nodo = NodoAlbero;
// The tree is probed as an lvalue reference, matching how the cases pass it.
const verifica::Operazione operazioni[] = {
    {"scriviquantita", "void scriviquantita(int16_t, nodo)",
     verifica::op::ha_scriviquantita<Codice, Nodo>},
    {"leggiquantita", "int16_t leggiquantita(nodo)", verifica::op::ha_leggiquantita<Nodo>},
    {"inserisci", "void inserisci(int16_t, int16_t, nodo, alberobin&)",
     verifica::op::ha_inserisci<Codice, Codice, Nodo, alberobin&>},
    {"ricercaquantita", "int16_t ricercaquantita(int16_t, nodo, alberobin&)",
     verifica::op::ha_ricercaquantita<Codice, Nodo, alberobin&>},
};

}  // namespace

int main(int argc, char** argv) {
  return verifica::principale(argc, argv, "servizi_magazzino", operazioni, casi);
}
