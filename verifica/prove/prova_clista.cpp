// The cases of the list clista, through its ten operations, its constructor and its destructor:
// positions (the null one is the end), insertion before a position, removal, the three misuse
// messages with their own line ends, one node per insertion, the nodes released front first.
// Built with -DVERIFICA_CLASSE='"<header of clista>"'.
#include <string>
#include <type_traits>
#include <vector>

#include VERIFICA_CLASSE

#include "lista.h"

namespace {

using verifica::Istanza;
using verifica::Numero;
using namespace verifica::op;
using namespace verifica::lista;

// On a list with nodes, predlista of the null position gives the last one. Here there is no last
// node, so the answer must be null again.
void nuova_vuota() {
  Lista l;
  verifica::uguale("listavuota di una lista nuova", 1, listavuota(*l) != 0);
  stessa("primolista di una lista nuova", fine, primolista(*l));
  stessa("predlista della posizione nulla di una lista vuota", fine, predlista(*l, fine));
}

void crealista_nuova() {
  Lista l;
  const verifica::Misura m = verifica::misura("crealista", [&] { crealista(*l); });
  verifica::conteggi("crealista su una lista nuova", m, 0, 0);
  verifica::uguale("listavuota dopo crealista", 1, listavuota(*l) != 0);
}

// The null position is a valid place to insert but names no node to remove. The case tries it
// first on an empty list and then on a, b, because the refusal must depend on the position and not
// on the list being empty.
void canclista_nulla() {
  Lista l;
  verifica::scrivera("Nessun nodo da cancellare.\n");
  const verifica::Misura m = verifica::misura("canclista", [&] { canclista(*l, fine); });
  verifica::conteggi("canclista della posizione nulla", m, 0, 0);
  verifica::uguale("listavuota dopo canclista della posizione nulla", 1, listavuota(*l) != 0);
  riempi(l, "ab");
  verifica::scrivera("Nessun nodo da cancellare.\n");
  canclista(*l, fine);
  contiene("la lista a, b dopo canclista della posizione nulla", l, "ab");
}

void inslista_vuota() {
  Lista l;
  const verifica::Misura m = verifica::misura("inslista", [&] { inslista(*l, elem('a'), fine); });
  verifica::conteggi("inslista di 'a' in una lista vuota", m, 1, 0);
  const PosLista p = primolista(*l);
  // Guards the index into allocati. A position is the address of the node itself, so the one block
  // that inslista allocated must be what primolista returns; the const_cast is needed because the
  // measure holds its addresses as pointers to const.
  if (m.allocati.size() == 1)
    stessa("primolista dopo inslista (il nodo allocato)",
           static_cast<PosLista>(const_cast<void*>(m.allocati[0])), p);
  verifica::uguale("listavuota dopo inslista", 0, listavuota(*l) != 0);
  verifica::uguale("leggilista del primo nodo", 'a', leggilista(*l, p));
  // The only node is first and last at once, so both neighbours must be null.
  stessa("succlista dell'unico nodo", fine, succlista(*l, p));
  stessa("predlista dell'unico nodo", fine, predlista(*l, p));
}

void predlista_tre() {
  Lista l;
  riempi(l, "abc");
  const std::vector<PosLista> p = posizioni(l, 3);
  // The indexes below go up to p[2], so the case stops here if the list did not yield three nodes.
  if (!verifica::uguale("i nodi della lista a, b, c", 3, static_cast<Numero>(p.size()))) return;
  // The null position stands just after the last node, so stepping back from it reaches c.
  // Repeated steps then give b, a and finally null, the sign that there is nothing before the
  // first node.
  stessa("predlista della posizione nulla della lista a, b, c (il nodo di c)", p[2],
         predlista(*l, fine));
  stessa("predlista del nodo di a", fine, predlista(*l, p[0]));
  stessa("predlista del nodo di c (il nodo di b)", p[1], predlista(*l, p[2]));
  stessa("predlista del nodo di b (il nodo di a)", p[0], predlista(*l, p[1]));
}

void inslista_posizioni() {
  Lista l;
  riempi(l, "ab");
  const std::vector<PosLista> p = posizioni(l, 2);
  if (!verifica::uguale("i nodi della lista a, b", 2, static_cast<Numero>(p.size()))) return;
  // The position of b is taken once and used after two other insertions, which works only if
  // inserting never moves or replaces the existing nodes.
  const PosLista b = p[1];
  verifica::conteggi("inslista di 'x' alla posizione nulla",
                     verifica::misura("inslista", [&] { inslista(*l, elem('x'), fine); }), 1, 0);
  contiene("a, b dopo inslista di 'x' alla posizione nulla", l, "abx");
  // The first position is asked for again at this moment: it is the node of a, and inserting
  // before it turns abx into yabx.
  inslista(*l, elem('y'), primolista(*l));
  contiene("a, b, x dopo inslista di 'y' alla posizione di primolista", l, "yabx");
  verifica::conteggi("inslista di 'z' alla posizione di b",
                     verifica::misura("inslista", [&] { inslista(*l, elem('z'), b); }), 1, 0);
  contiene("y, a, b, x dopo inslista di 'z' alla posizione di b", l, "yazbx");
  // The sequence alone would not be enough. An inslista that wrote z into the node of b and moved
  // b to the new node would also give y, a, z, b, x, but the saved position would then read 'z'.
  verifica::uguale("leggilista della posizione di b dopo l'inserimento davanti a b", 'b',
                   leggilista(*l, b));
}

// canclista of the node at `indice` of a, b, c (or of the one node of a): the node released, and
// what is left.
template <int Indice, bool Unico>
void canclista_nodo() {
  // Indice and Unico are template parameters so that each variant is a plain function without
  // arguments, as the table casi needs. With Unico true the list holds only a, so Indice must be
  // 0.
  Lista l;
  riempi(l, Unico ? "a" : "abc");
  const std::vector<PosLista> p = posizioni(l, Unico ? 1 : 3);
  // Protects p[Indice] below, and p[1] in the checks on the neighbours.
  if (!verifica::uguale("i nodi della lista", Unico ? 1 : 3, static_cast<Numero>(p.size()))) return;
  const verifica::Misura m = verifica::misura("canclista", [&] { canclista(*l, p[Indice]); });
  // With Indice 1 the name is "il nodo di b"; substr(3) then drops "il " to form "canclista del
  // nodo di b".
  const std::string nome = std::string("il nodo di ") + "abc"[Indice];
  verifica::ordine_rilasci("canclista del " + nome.substr(3), m, {p[Indice]}, {nome});
  std::string resto = Unico ? "" : "abc";
  // Builds the expected rest from the same index: erasing one character at 1 turns "abc" into
  // "ac".
  if (!Unico) resto.erase(Indice, 1);
  contiene("la lista dopo canclista del " + nome.substr(3), l, resto);
  if (Unico) verifica::uguale("listavuota dopo canclista dell'unico nodo", 1, listavuota(*l) != 0);
  // Only p[2] has been released, so the position of b can still be used. Its link must now be null
  // and not the address of the removed node.
  if (!Unico && Indice == 2)
    stessa("succlista del nodo di b, ora l'ultimo", fine, succlista(*l, p[1]));
  // The position of b, taken before the removal, must now be the first: the node stays where it
  // was and only the start of the list moves.
  if (!Unico && Indice == 0) stessa("primolista dopo canclista del primo", p[1], primolista(*l));
}

void leggilista_nulla() {
  Lista l;
  riempi(l, "a");
  verifica::scrivera("Nodo da leggere errato.\n");
  // The value 0 is also what a stored NUL character reads as, so only the message tells the misuse
  // from a real element.
  verifica::uguale("leggilista della posizione nulla", 0, leggilista(*l, fine));
}

void scrivilista_nulla() {
  Lista l;
  riempi(l, "ab");
  // This message is expected with two line ends, while those of canclista and leggilista have one;
  // a text with a single line end would not match.
  verifica::scrivera("Nodo da aggiornare errato!\n\n");
  scrivilista(*l, elem('q'), fine);
  contiene("la lista a, b dopo scrivilista di 'q' alla posizione nulla", l, "ab");
}

void scrivilista_nodo() {
  Lista l;
  riempi(l, "abc");
  const std::vector<PosLista> p = posizioni(l, 3);
  if (!verifica::uguale("i nodi della lista a, b, c", 3, static_cast<Numero>(p.size()))) return;
  const verifica::Misura m =
      verifica::misura("scrivilista", [&] { scrivilista(*l, elem('q'), p[1]); });
  // No allocation and no release: the character changes inside the node of b, so positions already
  // held stay good.
  verifica::conteggi("scrivilista di 'q' al nodo di b", m, 0, 0);
  contiene("a, b, c dopo scrivilista di 'q' al nodo di b", l, "aqc");
}

void finelista_succlista() {
  Lista l;
  riempi(l, "a");
  const PosLista p = primolista(*l);
  // The last node is not the end. Only the null position is, so a loop that runs until finelista
  // still visits the last element.
  verifica::uguale("finelista di un nodo", 0, finelista(*l, p) != 0);
  verifica::uguale("finelista della posizione nulla", 1, finelista(*l, fine) != 0);
  // Stepping on from the end stays at the end and writes no message.
  stessa("succlista della posizione nulla", fine, succlista(*l, fine));
}

void caratteri_qualsiasi() {
  Lista l;
  // The NUL is appended as a single char because inside the literal it would end the string there.
  // The byte 200 is negative where char is signed (200 - 256 = -56). The list gets ten characters
  // in all, and the NUL among them reads as 0, just like the null position.
  const std::string caratteri = std::string("\n\t  A*") + '\0' + static_cast<char>(200) + "aa";
  riempi(l, caratteri);
  contiene("la lista di a capo, tabulazione, spazi, NUL, un byte alto e ripetuti", l, caratteri);
}

void distruttore_quattro() {
  Lista l;
  riempi(l, "abcd");
  // The positions are collected while the list is still alive; after distruggi there are no nodes
  // left to walk, only these addresses to compare with the releases.
  const std::vector<PosLista> p = posizioni(l, 4);
  const verifica::Misura m = l.distruggi();
  verifica::ordine_rilasci("il distruttore della lista a, b, c, d", m, {p.begin(), p.end()},
                           {"il nodo di a", "il nodo di b", "il nodo di c", "il nodo di d"});
}

void distruttore_vuota() {
  Lista l;
  verifica::conteggi("il distruttore di una lista vuota", l.distruggi(), 0, 0);
}

// The entries with a fourth field are the six read-only operations, and the field tells whether
// each can be called on a const clista. The operations that change the list leave it out, as does
// the constructor.
const verifica::Operazione operazioni[] = {
    {"costruttore", "clista()", std::is_default_constructible<clista>::value},
    {"crealista", "void crealista()", ha_crealista<clista>},
    {"listavuota", "boolean listavuota()", ha_listavuota<clista>, ha_listavuota<const clista>},
    {"finelista", "boolean finelista(pos)", ha_finelista<clista, PosLista>,
     ha_finelista<const clista, PosLista>},
    {"primolista", "pos primolista()", ha_primolista<clista>, ha_primolista<const clista>},
    {"succlista", "pos succlista(pos)", ha_succlista<clista, PosLista>,
     ha_succlista<const clista, PosLista>},
    {"predlista", "pos predlista(pos)", ha_predlista<clista, PosLista>,
     ha_predlista<const clista, PosLista>},
    {"leggilista", "tipoelem leggilista(pos)", ha_leggilista<clista, PosLista>,
     ha_leggilista<const clista, PosLista>},
    {"scrivilista", "void scrivilista(tipoelem, pos)", ha_scrivilista<clista, ElemLista, PosLista>},
    {"inslista", "void inslista(tipoelem, pos)", ha_inslista<clista, ElemLista, PosLista>},
    {"canclista", "void canclista(pos)", ha_canclista<clista, PosLista>},
};

// The read-only operations are constant members, as the services of the programs call them.
void costanti() { verifica::costanti(operazioni, "una lista costante"); }

// Valid only if C has an accessible nested type called pos; otherwise rilevato gives false for it.
// The other three aliases used in nomi_annidati come from the namespace verifica.
template <class C>
using pos_di = typename C::pos;

// The nested names the services use.
void nomi_annidati() {
  const verifica::Nome nomi[] = {
      {"clista::boolean", verifica::rilevato<verifica::boolean_di, clista>},
      {"clista::tipoelem", verifica::rilevato<verifica::tipoelem_di, clista>},
      {"clista::nodo", verifica::rilevato<verifica::nodo_di, clista>},
      {"clista::pos", verifica::rilevato<pos_di, clista>},
  };
  verifica::nomi(nomi);
}

// The four canclista_* entries each name one instance of canclista_nodo: index 0, 1 or 2 of a, b,
// c, and index 0 of a list of one node. The flag that marks an open result is false throughout.
const verifica::Caso casi[] = {
    {"nuova_vuota", "listavuota", "una lista nuova è vuota; primolista e predlista sono nulli",
     nuova_vuota, false},
    {"crealista_nuova", "crealista", "crealista su una lista nuova", crealista_nuova, false},
    {"canclista_nulla", "canclista",
     "canclista della posizione nulla scrive \"Nessun nodo da cancellare.\" e non cambia nulla",
     canclista_nulla, false},
    {"inslista_vuota", "inslista", "'a' alla posizione nulla di una lista vuota: un nodo",
     inslista_vuota, false},
    {"predlista_tre", "predlista", "predlista sulla lista a, b, c", predlista_tre, false},
    {"inslista_posizioni", "inslista",
     "inserimenti in fondo, in testa e davanti a b; la posizione di b resta di b",
     inslista_posizioni, false},
    {"canclista_primo", "canclista", "canclista del primo nodo di a, b, c",
     canclista_nodo<0, false>, false},
    {"canclista_mezzo", "canclista", "canclista del nodo di mezzo di a, b, c",
     canclista_nodo<1, false>, false},
    {"canclista_ultimo", "canclista", "canclista dell'ultimo nodo di a, b, c",
     canclista_nodo<2, false>, false},
    {"canclista_unico", "canclista", "canclista dell'unico nodo svuota la lista",
     canclista_nodo<0, true>, false},
    {"leggilista_nulla", "leggilista",
     "leggilista della posizione nulla scrive \"Nodo da leggere errato.\" e un a capo, e dà NUL",
     leggilista_nulla, false},
    {"scrivilista_nulla", "scrivilista",
     "scrivilista alla posizione nulla scrive \"Nodo da aggiornare errato!\" e due a capo",
     scrivilista_nulla, false},
    {"scrivilista_nodo", "scrivilista", "scrivilista di 'q' al nodo di b", scrivilista_nodo, false},
    {"finelista_succlista", "finelista", "finelista e succlista della posizione nulla",
     finelista_succlista, false},
    {"caratteri_qualsiasi", "inslista", "qualsiasi carattere, ripetuti compresi",
     caratteri_qualsiasi, false},
    {"distruttore_quattro", "distruttore", "il distruttore rilascia i nodi dal primo",
     distruttore_quattro, false},
    {"distruttore_vuota", "distruttore", "il distruttore di una lista vuota", distruttore_vuota,
     false},
    {"operazioni_costanti", "operazioni costanti",
     "le operazioni di sola lettura si chiamano su una lista costante", costanti, false},
    {"nomi_annidati", "nomi annidati", "boolean, tipoelem, nodo e pos", nomi_annidati, false},
};

}  // namespace

int main(int argc, char** argv) {
  return verifica::principale(argc, argv, "clista", operazioni, casi);
}
