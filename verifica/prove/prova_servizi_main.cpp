// The cases of the search-tree services of main (inseriscivalore, preordine, ricerca, profondita,
// sommapercorso, profonditaelemento), each through its call with the root and the tree, on trees
// built through the tree's operations: the shape they build, one node per new value, the lines
// they write, the results and -1 for an absent value. Built with -DVERIFICA_CLASSE='"<header of
// alberobin>"' -DVERIFICA_SERVIZI='"<header of the services>"'.
#include <cstdint>
#include <string>
#include <vector>

#include VERIFICA_CLASSE
#include VERIFICA_SERVIZI

#include "albero.h"

// Each case builds its own tree, usually by repeated inseriscivalore, and then checks one or more
// services against results worked out by hand. Insertion is judged by walking the tree with its
// own operations and by counting nodes, so the searching cases can rely on known shapes. Services
// that write get their expected text before the call. Heights and depths count the links from the
// root, so a lone root has 0, and -1 marks a value that is not in the tree. Two cases go beyond
// what the exercise settles, a sum past 32 bits and a very long chain.
VERIFICA_SERVIZIO(inseriscivalore, void)
VERIFICA_SERVIZIO(preordine, void)
VERIFICA_SERVIZIO(ricerca, ::verifica::Numero)
VERIFICA_SERVIZIO(profondita, ::verifica::Numero)
VERIFICA_SERVIZIO(sommapercorso, ::verifica::Numero)
VERIFICA_SERVIZIO(profonditaelemento, ::verifica::Numero)

namespace {

using verifica::Numero;
using namespace verifica::albero;
using Valore = std::int32_t;
// The same line is expected from preordine and from ricerca when the tree is empty.
const std::string privo = "\tAlbero privo di elementi!\n";

// inseriscivalore of each value, with the root, each time.
void inserisci_tutti(Albero& t, const std::vector<Valore>& valori) {
  // The root is read again before each value, since the first insertion creates it, and the order
  // of the values decides the shape.
  for (const Valore v : valori) srv::inseriscivalore(v, binradice(*t), *t);
}

void inserisci_vuoto() {
  Albero t;
  // With a null start node the service cannot attach to anything, so it has to create the root in
  // the tree itself.
  const verifica::Misura m =
      verifica::misura("inseriscivalore", [&] { srv::inseriscivalore(Valore{42}, nullo, *t); });
  verifica::conteggi("inseriscivalore di 42 in un albero vuoto (la radice)", m, 1, 0);
  falso("binalberovuoto dopo l'inserimento", binalberovuoto(*t));
  verifica::uguale("legginodo della radice", 42, legginodo(*t, binradice(*t)));
  vero("sinistrovuoto della radice", sinistrovuoto(*t, binradice(*t)));
  vero("destrovuoto della radice", destrovuoto(*t, binradice(*t)));
}

void inserisci_forma() {
  Albero t;
  // Parents come before their children in this order, which gives 50 (30 (20, 40), 70); each value
  // is new and must cost exactly one node.
  for (const Valore v : {50, 30, 70, 20, 40}) {
    const verifica::Misura m =
        verifica::misura("inseriscivalore", [&] { srv::inseriscivalore(v, binradice(*t), *t); });
    verifica::conteggi("inseriscivalore di " + std::to_string(v), m, 1, 0);
  }
  const NodoAlbero r = binradice(*t);
  const NodoAlbero s = figliosinistro(*t, r);
  const NodoAlbero d = figliodestro(*t, r);
  verifica::uguale("la radice", 50, legginodo(*t, r));
  verifica::uguale("il figlio sinistro della radice", 30, legginodo(*t, s));
  verifica::uguale("il figlio destro della radice", 70, legginodo(*t, d));
  verifica::uguale("il figlio sinistro di 30", 20, legginodo(*t, figliosinistro(*t, s)));
  // 40 is less than 50 and so goes left, then greater than 30 and so goes right.
  verifica::uguale("il figlio destro di 30", 40, legginodo(*t, figliodestro(*t, s)));
  vero("70 è una foglia (sinistrovuoto)", sinistrovuoto(*t, d));
  vero("70 è una foglia (destrovuoto)", destrovuoto(*t, d));
  // The upward link is checked too: the parent of 40 must be the very node reached as the left
  // child of the root.
  stesso("binpadre di 40", s, binpadre(*t, figliodestro(*t, s)));
}

void inserisci_ripetuto() {
  Albero t;
  inserisci_tutti(t, {5, 3});
  const verifica::Misura m = verifica::misura(
      "inseriscivalore", [&] { srv::inseriscivalore(Valore{5}, binradice(*t), *t); });
  // No node may be allocated for a value already present, not even one released again before the
  // call ends.
  verifica::conteggi("inseriscivalore di 5, già presente", m, 0, 0);
  verifica::uguale("la radice", 5, legginodo(*t, binradice(*t)));
  // A repeated 5 treated as greater or equal would have become the right child of the root.
  vero("destrovuoto della radice dopo il 5 ripetuto", destrovuoto(*t, binradice(*t)));
  vero("3 resta una foglia", sinistrovuoto(*t, figliosinistro(*t, binradice(*t))));
}

void inserisci_crescente() {
  Albero t;
  inserisci_tutti(t, {1, 2, 3, 4});
  NodoAlbero n = binradice(*t);
  // Each step checks the value and the empty left side before moving right, so n is a real node at
  // every check.
  for (const Numero v : {1, 2, 3, 4}) {
    verifica::uguale("la catena di figli destri di 1, 2, 3, 4", v, legginodo(*t, n));
    vero("nessun figlio sinistro nella catena crescente", sinistrovuoto(*t, n));
    n = figliodestro(*t, n);
  }
  // The last move went right from 4, so n must now be null.
  stesso("dopo 4 la catena finisce", nullo, n);
}

// preordine from the root of the tree built from these values: the lines it must write.
void preordine_di(const std::vector<Valore>& valori, const std::string& righe) {
  Albero t;
  inserisci_tutti(t, valori);
  const NodoAlbero r = binradice(*t);  // a step of its own, before the expected output is set
  verifica::scrivera(righe);
  srv::preordine(r, *t);
}

// With no values the tree stays empty, and the message takes the place of the list.
void preordine_vuoto() { preordine_di({}, privo); }
// The root is written first, then its whole left side 30, 20, 40, and last 70; this differs from
// the order of insertion, so the two cannot be confused.
void preordine_cinque() { preordine_di({50, 30, 70, 20, 40}, "50\n30\n20\n40\n70\n"); }
// A stored 0 is a value like the others and must be written, not taken for an empty tree.
void preordine_uno() { preordine_di({0}, "0\n"); }
// The chain 4, 3, 2, 1 is followed to its end before the right child 5 of the root is written.
void preordine_catena() { preordine_di({4, 3, 2, 1, 5}, "4\n3\n2\n1\n5\n"); }

void ricerca_vuoto() {
  Albero t;
  // A search in an empty tree writes the message as well as giving 0, so the text is set before
  // the call.
  verifica::scrivera(privo);
  verifica::uguale("ricerca di 7 in un albero vuoto", 0, srv::ricerca(Valore{7}, nullo, *t) != 0);
}

// ricerca, profonditaelemento and sommapercorso of each value in the tree 50 (30 (20, 40), 70).
void cerca_nei_cinque() {
  Albero t;
  inserisci_tutti(t, {50, 30, 70, 20, 40});
  // An absent value expects presente 0 and -1 for both depth and sum.
  struct Atteso {
    Valore valore;
    Numero presente, profondita, somma;
  };
  // The path to 40 is 50, 30, 40: depth 2 and sum 120. The path to 70 has the same sum, 50 + 70,
  // at depth 1, so the two results are told apart. The absent values end in different places: 35
  // to the left of 40, -5 to the left of 20, 99 to the right of 70.
  for (const Atteso& a :
       {Atteso{40, 1, 2, 120}, Atteso{50, 1, 0, 50}, Atteso{70, 1, 1, 120}, Atteso{20, 1, 2, 100},
        Atteso{35, 0, -1, -1}, Atteso{-5, 0, -1, -1}, Atteso{99, 0, -1, -1}}) {
    const std::string di = " di " + std::to_string(a.valore);
    // Any nonzero result counts as found, so ricerca may return any true value.
    verifica::uguale("ricerca" + di, a.presente, srv::ricerca(a.valore, binradice(*t), *t) != 0);
    verifica::uguale("profonditaelemento" + di, a.profondita,
                     srv::profonditaelemento(a.valore, binradice(*t), *t));
    verifica::uguale("sommapercorso" + di, a.somma,
                     srv::sommapercorso(a.valore, binradice(*t), *t));
  }
}

void vuoto_meno_uno() {
  Albero t;
  verifica::uguale("sommapercorso in un albero vuoto", -1,
                   srv::sommapercorso(Valore{3}, nullo, *t));
  verifica::uguale("profonditaelemento in un albero vuoto", -1,
                   srv::profonditaelemento(Valore{3}, nullo, *t));
  // The height of an empty tree is 0 and not -1, the same as for a single node, so profondita
  // alone cannot tell the two apart.
  verifica::uguale("profondita di un albero vuoto", 0, srv::profondita(nullo, *t));
}

// Here 0 is a real depth and a real sum, which a service using 0 to mean absent would confuse with
// a failed search.
void zero_solo() {
  Albero t;
  inserisci_tutti(t, {0});
  verifica::uguale("profonditaelemento di 0, la radice", 0,
                   srv::profonditaelemento(Valore{0}, binradice(*t), *t));
  verifica::uguale("sommapercorso di 0, la radice", 0,
                   srv::sommapercorso(Valore{0}, binradice(*t), *t));
  verifica::uguale("profondita di un solo nodo", 0, srv::profondita(binradice(*t), *t));
}

void altezze() {
  struct Forma {
    std::vector<Valore> valori;
    Numero altezza;
  };
  // In 5, 5, 3 the repeat adds no node, so the height is 1. In the last shape the longest path is
  // 10, 5, 7, 8, three links, which turns right inside the left side and so is missed by following
  // one side only.
  for (const Forma& f : {Forma{{50, 30, 70, 20, 40}, 2}, Forma{{5, 5, 3}, 1},
                         Forma{{1, 2, 3, 4}, 3}, Forma{{10, 5, 1, 7, 8, 20}, 3}}) {
    // A new tree for each shape keeps the values of the previous one out of the measured height.
    Albero t;
    inserisci_tutti(t, f.valori);
    std::string nome;
    for (const Valore v : f.valori) nome += (nome.empty() ? "" : ", ") + std::to_string(v);
    verifica::uguale("profondita dell'albero di " + nome, f.altezza,
                     srv::profondita(binradice(*t), *t));
  }
}

void crescente_cerca() {
  Albero t;
  inserisci_tutti(t, {1, 2, 3, 4});
  // Three links lead from 1 to 4, and the path takes in every node: 1 + 2 + 3 + 4 = 10.
  verifica::uguale("profonditaelemento di 4", 3,
                   srv::profonditaelemento(Valore{4}, binradice(*t), *t));
  verifica::uguale("sommapercorso di 4", 10, srv::sommapercorso(Valore{4}, binradice(*t), *t));
}

// A sum past 2^31 on the path, which the exercise leaves to the implementer: told as it is.
void somma_oltre() {
  Albero t;
  // Each value fits in 32 bits, and the second goes to the right of the first, so the path to it
  // holds both.
  inserisci_tutti(t, {2000000000, 2100000000});
  const Numero s = srv::sommapercorso(Valore{2100000000}, binradice(*t), *t);
  // The full sum is 4100000000, above the 32-bit maximum 2147483647, so the result goes into a
  // note and is compared with nothing.
  verifica::nota("sommapercorso di 2000000000 + 2100000000 (oltre i 32 bit, lasciato aperto) dà " +
                 std::to_string(s));
}

// A chain of 30000 rising values: how deep the services can go is left to the implementer.
void catena_lunga() {
  Albero t;
  {
    verifica::Passo passo("inseriscivalore di 30000 valori crescenti");
    NodoAlbero n = radice(t, 0);
    // Each value is attached straight to the last node, which avoids going down the whole chain
    // from the root for every insertion.
    for (Valore v = 1; v < 30000; ++v) n = destro(t, n, v);
  }
  verifica::uguale("ricerca di 29999 in una catena di 30000", 1,
                   srv::ricerca(Valore{29999}, binradice(*t), *t) != 0);
  // The root holds 0 and each link adds 1, so the depth of a value in this chain equals the value
  // itself.
  verifica::uguale("profonditaelemento di 29999", 29999,
                   srv::profonditaelemento(Valore{29999}, binradice(*t), *t));
  verifica::uguale("profondita della catena", 29999, srv::profondita(binradice(*t), *t));
  // One insertion through the service has to pass all 30000 nodes before it finds the free place.
  srv::inseriscivalore(Valore{30000}, binradice(*t), *t);
  verifica::uguale("ricerca di 30000 dopo il suo inserimento", 1,
                   srv::ricerca(Valore{30000}, binradice(*t), *t) != 0);
}

// A case that checks several services is listed under just one of them, as cerca_nei_cinque is
// under ricerca. The last field is true only for somma_oltre and catena_lunga, which the exercise
// leaves open.
const verifica::Caso casi[] = {
    {"inserisci_vuoto", "inseriscivalore", "in un albero vuoto: la radice, allocata dal servizio",
     inserisci_vuoto, false},
    {"inserisci_forma", "inseriscivalore",
     "50, 30, 70, 20, 40: l'albero di ricerca, un nodo ciascuno", inserisci_forma, false},
    {"inserisci_ripetuto", "inseriscivalore", "un valore ripetuto non aggiunge nulla",
     inserisci_ripetuto, false},
    {"inserisci_crescente", "inseriscivalore", "1, 2, 3, 4: una catena di figli destri",
     inserisci_crescente, false},
    {"preordine_vuoto", "preordine", "un albero vuoto: \"\\tAlbero privo di elementi!\"",
     preordine_vuoto, false},
    {"preordine_cinque", "preordine", "50, 30, 20, 40, 70, uno per riga", preordine_cinque, false},
    {"preordine_uno", "preordine", "il solo 0", preordine_uno, false},
    {"preordine_catena", "preordine", "una catena di figli sinistri e un destro", preordine_catena,
     false},
    {"ricerca_vuoto", "ricerca", "in un albero vuoto: il messaggio e 0", ricerca_vuoto, false},
    {"cerca_nei_cinque", "ricerca",
     "ricerca, profonditaelemento e sommapercorso di valori presenti, assenti e negativi",
     cerca_nei_cinque, false},
    {"vuoto_meno_uno", "sommapercorso", "in un albero vuoto: -1, -1 e l'altezza 0", vuoto_meno_uno,
     false},
    {"zero_solo", "profonditaelemento", "il solo 0: profondità 0, somma 0, altezza 0", zero_solo,
     false},
    {"altezze", "profondita", "l'altezza di alberi di forme diverse", altezze, false},
    {"crescente_cerca", "profonditaelemento", "in 1, 2, 3, 4: il 4 a profondità 3, somma 10",
     crescente_cerca, false},
    {"somma_oltre", "sommapercorso", "una somma oltre i 32 bit (lasciato aperto)", somma_oltre,
     true},
    {"catena_lunga", "ricerca",
     "una catena di 30000 valori (quanto in profondità: lasciato aperto)", catena_lunga, true},
};

using Nodo = NodoAlbero;
// The probes use the argument types the cases pass, with the tree as an lvalue reference; a
// service with other parameters may therefore be reported differently from its written signature.
const verifica::Operazione operazioni[] = {
    {"inseriscivalore", "void inseriscivalore(tipoelem, nodo, alberobin&)",
     verifica::op::ha_inseriscivalore<Valore, Nodo, alberobin&>},
    {"preordine", "void preordine(nodo, alberobin&)", verifica::op::ha_preordine<Nodo, alberobin&>},
    {"ricerca", "boolean ricerca(tipoelem, nodo, alberobin&)",
     verifica::op::ha_ricerca<Valore, Nodo, alberobin&>},
    {"profondita", "int32_t profondita(nodo, alberobin&)",
     verifica::op::ha_profondita<Nodo, alberobin&>},
    {"sommapercorso", "int32_t sommapercorso(tipoelem, nodo, alberobin&)",
     verifica::op::ha_sommapercorso<Valore, Nodo, alberobin&>},
    {"profonditaelemento", "int32_t profonditaelemento(tipoelem, nodo, alberobin&)",
     verifica::op::ha_profonditaelemento<Valore, Nodo, alberobin&>},
};

}  // namespace

int main(int argc, char** argv) {
  return verifica::principale(argc, argv, "servizi_main", operazioni, casi);
}
