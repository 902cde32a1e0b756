// The cases of the tree alberobin, through its fourteen operations, its constructor and its
// destructor: the answers on an empty tree for a null node, the parent links, "Operazione non
// applicabile!" and exit(-1) for a misplaced child, one node per added child, the subtrees
// released children first and left before right. Built with -DVERIFICA_CLASSE='"<header of
// alberobin>"' (and -DALBEROBIN_BIT=16 for magazzino's tree, which the model's header reads).
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include VERIFICA_CLASSE

#include "albero.h"

namespace {

using verifica::Istanza;
using verifica::Numero;
using namespace verifica::op;
using namespace verifica::albero;

// A tree fresh from its constructor must give both answers, since emptiness and the null root are
// separate operations and one could be right while the other is wrong.
void nuovo_vuoto() {
  Albero t;
  vero("binalberovuoto di un albero nuovo", binalberovuoto(*t));
  stesso("binradice di un albero nuovo", nullo, binradice(*t));
}

// The call comes on a tree already constructed, so it must leave the tree empty and touch no
// memory: 0 blocks allocated, 0 released.
void creabinalbero_nuovo() {
  Albero t;
  // t is built outside the lambda, so what its construction may allocate does not enter the counts
  // of this step.
  const verifica::Misura m = verifica::misura("creabinalbero", [&] { creabinalbero(*t); });
  verifica::conteggi("creabinalbero su un albero nuovo", m, 0, 0);
  vero("binalberovuoto dopo creabinalbero", binalberovuoto(*t));
}

// With no root there is no node to pass but the null one, and each call must answer without
// following it: null for the three links, true for the two predicates. The deletion must be a step
// without effect, with 0 blocks released and the tree still empty.
void vuoto_nodo_nullo() {
  Albero t;
  stesso("binpadre del nodo nullo su un albero vuoto", nullo, binpadre(*t, nullo));
  stesso("figliosinistro del nodo nullo su un albero vuoto", nullo, figliosinistro(*t, nullo));
  stesso("figliodestro del nodo nullo su un albero vuoto", nullo, figliodestro(*t, nullo));
  vero("sinistrovuoto del nodo nullo su un albero vuoto", sinistrovuoto(*t, nullo));
  vero("destrovuoto del nodo nullo su un albero vuoto", destrovuoto(*t, nullo));
  const verifica::Misura m =
      verifica::misura("cancsottobinalbero", [&] { cancsottobinalbero(*t, nullo); });
  verifica::conteggi("cancsottobinalbero del nodo nullo su un albero vuoto", m, 0, 0);
  vero("binalberovuoto dopo cancsottobinalbero su un albero vuoto", binalberovuoto(*t));
}

// The tree takes the caller's node itself and not a copy: binradice must give back the address n,
// and the measured step must allocate nothing. nuovo_nodo therefore runs before the measurement,
// where a block of its own does not count.
void insbinradice_vuoto() {
  Albero t;
  const NodoAlbero n = nuovo_nodo();
  const verifica::Misura m = verifica::misura("insbinradice", [&] { insbinradice(*t, n); });
  verifica::conteggi("insbinradice", m, 0, 0);
  falso("binalberovuoto dopo insbinradice", binalberovuoto(*t));
  stesso("binradice dopo insbinradice", n, binradice(*t));
  // These five checks read the links of the node after the insertion: a root must have a null
  // parent and two null children, whichever way it is asked.
  stesso("binpadre della radice", nullo, binpadre(*t, n));
  vero("sinistrovuoto della radice nuova", sinistrovuoto(*t, n));
  vero("destrovuoto della radice nuova", destrovuoto(*t, n));
  stesso("figliosinistro della radice nuova", nullo, figliosinistro(*t, n));
  stesso("figliodestro della radice nuova", nullo, figliodestro(*t, n));
}

// A second root must be refused without a trace: the root keeps its address and its key 5, and
// both its sides stay empty, which shows that the refused node was not hung below it either.
void insbinradice_pieno() {
  Albero t;
  const NodoAlbero r = radice(t, 5);
  const NodoAlbero altro = nuovo_nodo();
  insbinradice(*t, altro);
  stesso("binradice dopo insbinradice su un albero che ha già la radice", r, binradice(*t));
  verifica::uguale("legginodo della radice dopo insbinradice su un albero pieno", 5,
                   legginodo(*t, r));
  vero("sinistrovuoto della radice dopo insbinradice su un albero pieno", sinistrovuoto(*t, r));
  vero("destrovuoto della radice dopo insbinradice su un albero pieno", destrovuoto(*t, r));
  // The node given stays the caller's: releasing it here must be its only release.
  verifica::misura("rilascio del nodo rifiutato", [&] { rilascia_nodo(altro); });
}

// Each turn overwrites the key of the same root and reads it back. The root starts with key 0, so
// the first turn alone would not reveal a write that does nothing; the later values do. The
// extremes come from the limits of ChiaveAlbero, and scrivinodo takes the key first, then the
// node.
void scrivinodo_legginodo() {
  Albero t;
  const NodoAlbero r = radice(t, 0);
  for (const Numero v : {Numero{0}, Numero{-1}, Numero{std::numeric_limits<ChiaveAlbero>::min()},
                         Numero{std::numeric_limits<ChiaveAlbero>::max()}, Numero{12}}) {
    scrivinodo(*t, static_cast<ChiaveAlbero>(v), r);
    verifica::uguale("legginodo dopo scrivinodo di " + std::to_string(v), v, legginodo(*t, r));
  }
}

// insfigliosinistro or insfigliodestro of a node with no such child: one node, linked both ways.
template <bool Sinistra>
void aggiungi_figlio() {
  const char* lato = Sinistra ? "insfigliosinistro" : "insfigliodestro";
  Albero t;
  const NodoAlbero r = radice(t, 10);
  // The branch sits inside the lambda so that the single insertion is all that is measured; the
  // root was allocated before and stays out of the count of 1.
  const verifica::Misura m = verifica::misura(lato, [&] {
    if (Sinistra)
      insfigliosinistro(*t, r);
    else
      insfigliodestro(*t, r);
  });
  verifica::conteggi(std::string(lato) + " della radice", m, 1, 0);
  const NodoAlbero f = Sinistra ? figliosinistro(*t, r) : figliodestro(*t, r);
  // The child reached through the parent must be the very block the step allocated. The size is
  // tested first because allocati[0] exists only if something was written down; a wrong count is
  // the business of conteggi above. The const_cast is needed because the addresses are kept as
  // const void*.
  if (m.allocati.size() == 1)
    stesso(std::string(Sinistra ? "figliosinistro" : "figliodestro") + " della radice dopo " +
               lato + " (il nodo allocato)",
           static_cast<NodoAlbero>(const_cast<void*>(m.allocati[0])), f);
  stesso(std::string("binpadre del nuovo figlio dopo ") + lato, r, binpadre(*t, f));
  vero("sinistrovuoto del nuovo figlio", sinistrovuoto(*t, f));
  vero("destrovuoto del nuovo figlio", destrovuoto(*t, f));
  // The side just filled and the opposite one are both asked, so that a link written on the wrong
  // side shows. With Sinistra true: sinistrovuoto must be false, destrovuoto true and figliodestro
  // null.
  falso(std::string(Sinistra ? "sinistrovuoto" : "destrovuoto") + " della radice dopo " + lato,
        Sinistra ? sinistrovuoto(*t, r) : destrovuoto(*t, r));
  vero(std::string(Sinistra ? "destrovuoto" : "sinistrovuoto") + " della radice dopo " + lato,
       Sinistra ? destrovuoto(*t, r) : sinistrovuoto(*t, r));
  stesso(std::string(Sinistra ? "figliodestro" : "figliosinistro") + " della radice dopo " + lato,
         nullo, Sinistra ? figliodestro(*t, r) : figliosinistro(*t, r));
}

// The misuse of insfigliosinistro or insfigliodestro: the message, a line end, exit(-1).
template <bool Sinistra, bool Vuoto>
void figlio_non_applicabile() {
  Albero t;
  // In the Vuoto form n stays null and the tree has no root. Otherwise n becomes a root of key 10
  // that already has a child on the side under test, 5 on the left or 15 on the right.
  NodoAlbero n = nullo;
  if (!Vuoto) {
    n = radice(t, 10);
    if (Sinistra)
      sinistro(t, n, 5);
    else
      destro(t, n, 15);
  }
  // The expected output and status are declared before the insertion, because the insertion is
  // meant to end the process and nothing written after it would run.
  verifica::scrivera("Operazione non applicabile!\n");
  verifica::terminera(-1);
  if (Sinistra)
    insfigliosinistro(*t, n);
  else
    insfigliodestro(*t, n);
}

// The tree is 50 (30 (20, 40), 70), so the parent links are followed at both depths and from both
// sides, up to the null parent of the root.
void binpadre_livelli() {
  Albero t;
  const Cinque c = cinque(t);
  stesso("binpadre della radice", nullo, binpadre(*t, c.n50));
  stesso("binpadre del figlio sinistro della radice", c.n50, binpadre(*t, c.n30));
  stesso("binpadre del figlio destro della radice", c.n50, binpadre(*t, c.n70));
  stesso("binpadre di 20, figlio sinistro di 30", c.n30, binpadre(*t, c.n20));
  stesso("binpadre di 40, figlio destro di 30", c.n30, binpadre(*t, c.n40));
  // Only the first element spells out the pair: the type of the whole braced list is deduced from
  // it, and the others convert to it.
  for (const auto& [n, v] : {std::pair<NodoAlbero, Numero>{c.n50, 50},
                             {c.n30, 30},
                             {c.n70, 70},
                             {c.n20, 20},
                             {c.n40, 40}})
    verifica::uguale("legginodo del nodo di " + std::to_string(v), v, legginodo(*t, n));
}

// cancsottobinalbero of n as one measured step: exactly these nodes released, in this order.
void cancella(Albero& t, NodoAlbero n, const std::string& cosa,
              const std::vector<const void*>& rilasciati, const std::vector<std::string>& nomi) {
  // rilasciati and nomi run in parallel: the name at an index belongs to the address at the same
  // index, so a change to one list needs the same change in the other.
  const verifica::Misura m =
      verifica::misura("cancsottobinalbero", [&] { cancsottobinalbero(*t, n); });
  verifica::ordine_rilasci("cancsottobinalbero " + cosa, m, rilasciati, nomi);
}

// Releasing children first and left before right gives 20, 40, 30. Afterwards only 50 and 70 are
// passed to the operations, since the other three nodes no longer exist; 50 must have lost its
// left link and kept its right one.
void canc_sinistro() {
  Albero t;
  const Cinque c = cinque(t);
  cancella(t, c.n30, "di 30, figlio sinistro di 50", {c.n20, c.n40, c.n30}, {"20", "40", "30"});
  vero("sinistrovuoto di 50 dopo la cancellazione del suo figlio sinistro",
       sinistrovuoto(*t, c.n50));
  stesso("figliosinistro di 50 dopo la cancellazione", nullo, figliosinistro(*t, c.n50));
  stesso("figliodestro di 50 dopo la cancellazione del sinistro", c.n70, figliodestro(*t, c.n50));
  verifica::uguale("legginodo di 70 dopo la cancellazione del sottoalbero sinistro", 70,
                   legginodo(*t, c.n70));
  stesso("binradice dopo la cancellazione di un sottoalbero", c.n50, binradice(*t));
}

// 70 has no children, so one block is released. The later checks look at the other side, two
// levels down, to see that 30 and its child 20 are still linked.
void canc_destro() {
  Albero t;
  const Cinque c = cinque(t);
  cancella(t, c.n70, "di 70, figlio destro di 50", {c.n70}, {"70"});
  vero("destrovuoto di 50 dopo la cancellazione del suo figlio destro", destrovuoto(*t, c.n50));
  stesso("figliosinistro di 50 dopo la cancellazione del destro", c.n30, figliosinistro(*t, c.n50));
  stesso("figliosinistro di 30 dopo la cancellazione del destro di 50", c.n20,
         figliosinistro(*t, c.n30));
}

// The deletion happens one level below the root's children: the link to clear is the right one of
// 30, and its left child 20 must stay.
void canc_foglia() {
  Albero t;
  const Cinque c = cinque(t);
  cancella(t, c.n40, "della foglia 40", {c.n40}, {"40"});
  stesso("figliosinistro di 30 dopo la cancellazione di 40", c.n20, figliosinistro(*t, c.n30));
  vero("destrovuoto di 30 dopo la cancellazione di 40", destrovuoto(*t, c.n30));
}

// Deleting from the root visits 30's subtree (20, 40, 30), then 70, then 50 itself. The tree must
// also forget its root, or binradice would hand out the address of a released block.
void canc_radice() {
  Albero t;
  const Cinque c = cinque(t);
  cancella(t, c.n50, "della radice", {c.n20, c.n40, c.n30, c.n70, c.n50},
           {"20", "40", "30", "70", "50"});
  vero("binalberovuoto dopo la cancellazione della radice", binalberovuoto(*t));
  stesso("binradice dopo la cancellazione della radice", nullo, binradice(*t));
}

// The destruction is asked for through distruggi, which returns its measurement, so the order of
// the releases can be compared. It is the same order as deleting from the root: 20, 40, 30, 70,
// 50.
void distruttore_cinque() {
  Albero t;
  const Cinque c = cinque(t);
  const verifica::Misura m = t.distruggi();
  verifica::ordine_rilasci("il distruttore dell'albero 50 (30 (20, 40), 70)", m,
                           {c.n20, c.n40, c.n30, c.n70, c.n50}, {"20", "40", "30", "70", "50"});
}

// With no nodes the destructor has nothing to release, so both counts must be 0.
void distruttore_vuoto() {
  Albero t;
  verifica::conteggi("il distruttore di un albero vuoto", t.distruggi(), 0, 0);
}

void distruttore_catena() {
  Albero t;
  std::vector<const void*> nodi = catena(t, 1000);
  const verifica::Misura m = t.distruggi();
  // In a chain of right children each node has one child at most, so children first means the
  // deepest goes first: the expected order is catena's list read backwards.
  std::vector<const void*> attesi(nodi.rbegin(), nodi.rend());
  std::vector<std::string> nomi;
  // The names count down along with the reversed list: attesi[0] is "il nodo 1000" and the last
  // one "il nodo 1".
  for (std::size_t i = attesi.size(); i > 0; --i) nomi.push_back("il nodo " + std::to_string(i));
  verifica::ordine_rilasci("il distruttore di una catena di 1000 figli destri", m, attesi, nomi);
}

// Only the counts are checked here: 70000 releases are more than the 16384 addresses that
// memoria.cpp writes down, so a full order could not be compared. A destructor that calls itself
// for each child goes about 70000 calls deep on this chain.
void catena_alta() {
  Albero t;
  catena(t, 70000);
  verifica::conteggi("il distruttore di una catena di 70000 figli destri", t.distruggi(), 0, 70000);
}

using T = alberobin;
using N = NodoAlbero;
// Each row pairs the signature as text with whether the class accepts such a call. The eight
// operations that only read carry a further value, the same question asked of a const alberobin;
// the constructor and the operations that change the tree leave it out.
const verifica::Operazione operazioni[] = {
    {"costruttore", "alberobin()", std::is_default_constructible<T>::value},
    {"creabinalbero", "void creabinalbero()", ha_creabinalbero<T>},
    {"binalberovuoto", "boolean binalberovuoto()", ha_binalberovuoto<T>,
     ha_binalberovuoto<const T>},
    {"binradice", "nodo binradice()", ha_binradice<T>, ha_binradice<const T>},
    {"binpadre", "nodo binpadre(nodo)", ha_binpadre<T, N>, ha_binpadre<const T, N>},
    {"figliosinistro", "nodo figliosinistro(nodo)", ha_figliosinistro<T, N>,
     ha_figliosinistro<const T, N>},
    {"figliodestro", "nodo figliodestro(nodo)", ha_figliodestro<T, N>, ha_figliodestro<const T, N>},
    {"sinistrovuoto", "boolean sinistrovuoto(nodo)", ha_sinistrovuoto<T, N>,
     ha_sinistrovuoto<const T, N>},
    {"destrovuoto", "boolean destrovuoto(nodo)", ha_destrovuoto<T, N>, ha_destrovuoto<const T, N>},
    {"legginodo", "tipoelem legginodo(nodo)", ha_legginodo<T, N>, ha_legginodo<const T, N>},
    {"scrivinodo", "void scrivinodo(tipoelem, nodo)", ha_scrivinodo<T, ChiaveAlbero, N>},
    {"insbinradice", "void insbinradice(nodo)", ha_insbinradice<T, N>},
    {"insfigliosinistro", "void insfigliosinistro(nodo)", ha_insfigliosinistro<T, N>},
    {"insfigliodestro", "void insfigliodestro(nodo)", ha_insfigliodestro<T, N>},
    {"cancsottobinalbero", "void cancsottobinalbero(nodo)", ha_cancsottobinalbero<T, N>},
};

// The read-only operations are constant members, as the services of the programs call them.
void costanti() { verifica::costanti(operazioni, "un albero costante"); }

// Naming C::s_nodo fails in substitution for a class without it, so rilevato can answer false
// where a direct use would stop the compilation.
template <class C>
using s_nodo_di = typename C::s_nodo;
// declval gives an lvalue of N inside decltype, which is never evaluated: the field is looked up
// without building a node.
template <class N>
using numpezzi_di = decltype(std::declval<N&>().numpezzi);

// The nested names the services of the programs use.
void nomi_annidati() {
  // The last row first requires the node's record to be a class, then looks for the field in it;
  // the others ask about names nested in alberobin.
  const verifica::Nome nomi[] = {
      {"alberobin::tipoelem", verifica::rilevato<verifica::tipoelem_di, alberobin>},
      {"alberobin::boolean", verifica::rilevato<verifica::boolean_di, alberobin>},
      {"alberobin::s_nodo", verifica::rilevato<s_nodo_di, alberobin>},
      {"alberobin::nodo", verifica::rilevato<verifica::nodo_di, alberobin>},
      {"il campo numpezzi del nodo",
       std::is_class<NodoRecord>::value && verifica::rilevato<numpezzi_di, NodoRecord>},
  };
  verifica::nomi(nomi);
}

// Each row gives an identifier, the subject under test, a description, the function to run and a
// flag, true for catena_alta alone. The subject need not be a row of operazioni: "distruttore" and
// "nomi annidati" are not. The four misuse cases are appended by con_i_non_applicabili.
const verifica::Caso casi[] = {
    {"nuovo_vuoto", "binalberovuoto", "un albero nuovo è vuoto e la sua radice è nulla",
     nuovo_vuoto, false},
    {"creabinalbero_nuovo", "creabinalbero", "creabinalbero su un albero nuovo",
     creabinalbero_nuovo, false},
    {"vuoto_nodo_nullo", "binpadre",
     "su un albero vuoto, con il nodo nullo: figli e padre nulli, predicati veri, nessuna "
     "cancellazione",
     vuoto_nodo_nullo, false},
    {"insbinradice_vuoto", "insbinradice", "il nodo dato diventa la radice, senza figli né padre",
     insbinradice_vuoto, false},
    {"insbinradice_pieno", "insbinradice",
     "insbinradice su un albero che ha la radice non cambia nulla e non prende il nodo",
     insbinradice_pieno, false},
    {"scrivinodo_legginodo", "scrivinodo",
     "scrivinodo (chiave, nodo) e legginodo, anche agli estremi", scrivinodo_legginodo, false},
    {"insfigliosinistro", "insfigliosinistro",
     "un nuovo figlio sinistro: un nodo, il padre collegato, senza figli", aggiungi_figlio<true>,
     false},
    {"insfigliodestro", "insfigliodestro",
     "un nuovo figlio destro: un nodo, il padre collegato, senza figli", aggiungi_figlio<false>,
     false},
    {"binpadre_livelli", "binpadre", "i padri e le chiavi dell'albero 50 (30 (20, 40), 70)",
     binpadre_livelli, false},
    {"canc_sinistro", "cancsottobinalbero",
     "la cancellazione del sottoalbero sinistro: 20, 40, 30 rilasciati, il resto intatto",
     canc_sinistro, false},
    {"canc_destro", "cancsottobinalbero", "la cancellazione del figlio destro della radice",
     canc_destro, false},
    {"canc_foglia", "cancsottobinalbero", "la cancellazione di una foglia", canc_foglia, false},
    {"canc_radice", "cancsottobinalbero",
     "la cancellazione della radice rilascia tutto, figli prima dei padri, sinistra prima di "
     "destra",
     canc_radice, false},
    {"distruttore_cinque", "distruttore", "il distruttore rilascia i nodi nello stesso ordine",
     distruttore_cinque, false},
    {"distruttore_vuoto", "distruttore", "il distruttore di un albero vuoto", distruttore_vuoto,
     false},
    {"distruttore_catena", "distruttore", "il distruttore di una catena di 1000 figli destri",
     distruttore_catena, false},
    {"catena_alta", "distruttore",
     "il distruttore di una catena di 70000 figli destri (quanto in alto regge: lasciato aperto)",
     catena_alta, true},
    {"operazioni_costanti", "operazioni costanti",
     "le operazioni di sola lettura si chiamano su un albero "
     "costante",
     costanti, false},
    {"nomi_annidati", "nomi annidati", "tipoelem, boolean, s_nodo, nodo e il campo numpezzi",
     nomi_annidati, false},
};

// The misuse of each side, on a node that has that child and on an empty tree: one case each,
// after the table's cases.
std::vector<verifica::Caso> con_i_non_applicabili() {
  // The strings are static so that the characters behind the c_str() pointers given to the cases
  // remain after the return, while main still uses them.
  static const std::string nomi[2] = {"insfigliosinistro", "insfigliodestro"};
  static const std::string lati[2] = {"sinistro", "destro"};
  // Indexed by side, by empty tree or not, then 0 for the identifier and 1 for the description. A
  // second call would rewrite these strings under the pointers already given out by the first.
  static std::string testi[2][2][2];
  // The indexes must follow those of testi and of the loops: row 0 is the left side, which is
  // Sinistra true, and column 1 is the empty tree, which is Vuoto true.
  void (*const prove[2][2])() = {
      {figlio_non_applicabile<true, false>, figlio_non_applicabile<true, true>},
      {figlio_non_applicabile<false, false>, figlio_non_applicabile<false, true>}};
  std::vector<verifica::Caso> tutti(std::begin(casi), std::end(casi));
  for (int lato = 0; lato < 2; ++lato) {
    for (int vuoto = 0; vuoto < 2; ++vuoto) {
      std::string& id = testi[lato][vuoto][0];
      std::string& descrizione = testi[lato][vuoto][1];
      // The four identifiers come out as insfigliosinistro_esistente, insfigliosinistro_vuoto,
      // insfigliodestro_esistente and insfigliodestro_vuoto, in this order.
      id = nomi[lato] + (vuoto ? "_vuoto" : "_esistente");
      descrizione = (vuoto ? std::string("su un albero vuoto")
                           : "dove il figlio " + lati[lato] + " c'è già") +
                    ": \"Operazione non applicabile!\" ed exit(-1)";
      // The pointers are taken once both strings have their final text, since a later assignment
      // could move the characters.
      tutti.push_back(
          {id.c_str(), nomi[lato].c_str(), descrizione.c_str(), prove[lato][vuoto], false});
    }
  }
  return tutti;
}

}  // namespace

int main(int argc, char** argv) {
  // The vector is held here for the whole run because principale receives only a pointer to its
  // elements and their number.
  const std::vector<verifica::Caso> tutti = con_i_non_applicabili();
  return verifica::principale(argc, argv, "alberobin", operazioni, std::size(operazioni),
                              tutti.data(), tutti.size());
}
