// The cases of the queue ccoda, through its five operations, its constructors, its assignment and
// its destructor: results, the line "Coda vuota", the allocations of each call (one node per
// incoda, 3n and 2n for a copy of n elements), the copy independent of its source, the nodes
// released front first. Built with -DVERIFICA_CLASSE='"<header of ccoda>"'.
#include <cstdint>
#include <limits>
#include <vector>

#include VERIFICA_CLASSE

#include "coda.h"

namespace {

using verifica::Istanza;
using verifica::Numero;
using verifica::coda::Coda;
using verifica::coda::riempi;
using verifica::coda::svuota_e_confronta;

// Tries the assignment with a non-const source, so an operator= that takes ccoda& counts as much
// as one that takes const ccoda&. The copy assignment the language generates for a class that
// declares none makes it true as well.
constexpr bool assegnabile = std::is_assignable<ccoda&, ccoda&>::value;
// Well formed only when the assignment expression has exactly the type C&. An operator= that
// returns void, a value or a const reference fails the is_same test, and rilevato then gives
// false.
template <class C>
using riferimento_di =
    std::enable_if_t<std::is_same<decltype(std::declval<C&>() = std::declval<C&>()), C&>::value>;

// a = b as one step; the address of what the operator yields (null when it yields no reference).
const ccoda* assegna(Coda& a, Coda& b) {
  verifica::Passo passo("operator=");
  if constexpr (!assegnabile) {
    verifica::mancante("operator=");
  } else if constexpr (verifica::rilevato<riferimento_di, ccoda>) {
    // Only the address leaves the function. Copying the yielded queue into a ccoda would run the
    // copy constructor, and its allocations would enter the measure taken around this call.
    return &(*a = *b);
  } else {
    *a = *b;
  }
  // Null can't equal the address of a real queue, so assegna_su_piena gets 0 where it expects 1 if
  // the operator yields something other than ccoda&.
  return nullptr;
}

void nuova_vuota() {
  Coda q;
  // The comparison with 0 turns the answer of codavuota into exactly 0 or 1, so any nonzero value
  // counts as true.
  verifica::uguale("codavuota di una coda nuova", 1, verifica::op::codavuota(*q) != 0);
}

void creacoda_nuova() {
  Coda q;
  // The queue is built before the measure starts, so the counts cover creacoda alone and not the
  // constructor.
  const verifica::Misura m = verifica::misura("creacoda", [&] { verifica::op::creacoda(*q); });
  verifica::conteggi("creacoda su una coda nuova", m, 0, 0);
  verifica::uguale("codavuota dopo creacoda", 1, verifica::op::codavuota(*q) != 0);
}

void leggicoda_vuota() {
  Coda q;
  verifica::scrivera("Coda vuota\n");
  verifica::uguale("leggicoda di una coda vuota", 0, verifica::op::leggicoda(*q));
}

// The message alone would not show that the queue stayed intact: the counts rule out a node
// allocated or released, and the last check a queue that no longer reports itself empty.
void fuoricoda_vuota() {
  Coda q;
  verifica::scrivera("Coda vuota\n");
  const verifica::Misura m = verifica::misura("fuoricoda", [&] { verifica::op::fuoricoda(*q); });
  verifica::conteggi("fuoricoda di una coda vuota", m, 0, 0);
  verifica::uguale("codavuota dopo fuoricoda di una coda vuota", 1,
                   verifica::op::codavuota(*q) != 0);
}

void incoda_uno() {
  Coda q;
  const verifica::Misura m = verifica::misura("incoda", [&] { verifica::op::incoda(*q, 7); });
  verifica::conteggi("incoda di 7", m, 1, 0);
  verifica::uguale("codavuota dopo incoda di 7", 0, verifica::op::codavuota(*q) != 0);
  // Three reads in a row: a leggicoda that also removed the element would give 7 once and then
  // find the queue empty.
  for (int volta = 0; volta < 3; ++volta)
    verifica::uguale("leggicoda dopo incoda di 7 (leggere non toglie)", 7,
                     verifica::op::leggicoda(*q));
}

void fuoricoda_uno() {
  Coda q;
  // The insertion is measured only to learn the address of the node of 7, which the check on
  // fuoricoda then expects as the one released.
  const verifica::Misura dentro = verifica::misura("incoda", [&] { verifica::op::incoda(*q, 7); });
  const verifica::Misura fuori =
      verifica::misura("fuoricoda", [&] { verifica::op::fuoricoda(*q); });
  verifica::ordine_rilasci("fuoricoda della coda 7", fuori, dentro.allocati, {"il nodo di 7"});
  verifica::uguale("codavuota dopo fuoricoda dell'unico elemento", 1,
                   verifica::op::codavuota(*q) != 0);
  // The next node is both the front and the back.
  verifica::op::incoda(*q, 8);
  // With 8 alone in the queue, 9 has to be linked behind it. If fuoricoda had left the back of the
  // queue on the released node of 7, this insertion would link 9 to dead memory and the sequence
  // 8, 9 would not come out.
  verifica::op::incoda(*q, 9);
  svuota_e_confronta("dopo lo svuotamento, incoda di 8 e di 9", q, {8, 9});
}

void fifo_tre() {
  Coda q;
  riempi(q, {1, 2, 3});
  // Reading and removing alternate, so each fuoricoda must move the front by exactly one node: 1
  // is read and removed, then 2, then 3, and the queue is empty for the fourth read.
  for (const Numero atteso : {1, 2, 3}) {
    verifica::uguale("leggicoda della coda 1, 2, 3 alternato a fuoricoda", atteso,
                     verifica::op::leggicoda(*q));
    verifica::op::fuoricoda(*q);
  }
  verifica::scrivera("Coda vuota\n");
  verifica::uguale("il quarto leggicoda", 0, verifica::op::leggicoda(*q));
}

void valori_estremi() {
  Coda q;
  // Zero is also what leggicoda returns on an empty queue, so the stored zeros show that an
  // element of value 0 is not taken for the end. The adjacent equal values show that each incoda
  // keeps its own element.
  const std::vector<Numero> valori = {std::numeric_limits<std::int32_t>::min(), 0, 0, -1,
                                      std::numeric_limits<std::int32_t>::max(), 5, 5};
  riempi(q, valori);
  svuota_e_confronta("la coda dei valori estremi, degli zeri e dei ripetuti", q, valori);
}

void copia_vuota() {
  Coda q;
  // The tag verifica::copia selects the Coda that copies q; the allocations and releases of that
  // construction are read afterwards through creazione().
  Coda c(verifica::copia, q);
  verifica::conteggi("la copia di una coda vuota", c.creazione(), 0, 0);
  verifica::uguale("codavuota della copia di una coda vuota", 1, verifica::op::codavuota(*c) != 0);
  verifica::uguale("codavuota della sorgente dopo la copia", 1, verifica::op::codavuota(*q) != 0);
}

void copia_tre() {
  Coda q;
  riempi(q, {1, 2, 3});
  Coda c(verifica::copia, q);
  // The copy is emptied before the source is read. If the two shared nodes, emptying the copy
  // would release them and the source would no longer give 1, 2, 3.
  svuota_e_confronta("la copia della coda 1, 2, 3", c, {1, 2, 3});
  svuota_e_confronta("la sorgente dopo la copia", q, {1, 2, 3});
}

void copia_conteggi() {
  Coda q;
  riempi(q, {1, 2, 3, 4, 5});
  Coda c(verifica::copia, q);
  // With n = 5, 3n is 15 and 2n is 10, which leaves the 5 nodes of the copy. Queue operations
  // reach these counts by emptying the source into a temporary queue (5 and 5), then the temporary
  // one into both source and copy (10 and 5). Walking the nodes directly would give 5 and 0 and
  // fail here.
  verifica::conteggi("la copia di una coda di 5 elementi (costruita con le cinque operazioni)",
                     c.creazione(), 15, 10);
}

void copia_indipendente() {
  Coda q;
  riempi(q, {1, 2, 3});
  Coda c(verifica::copia, q);
  // Both sides change after the copy: the source loses 1 and gains 9, the copy gains 4. Each
  // expected sequence holds only its own changes, so a shared front or back node would show in at
  // least one of them.
  verifica::op::fuoricoda(*q);
  verifica::op::incoda(*q, 9);
  verifica::op::incoda(*c, 4);
  svuota_e_confronta("la copia, dopo un fuoricoda e un incoda di 9 sulla sorgente e un incoda di 4",
                     c, {1, 2, 3, 4});
  svuota_e_confronta("la sorgente, dopo un fuoricoda e un incoda di 9", q, {2, 3, 9});
}

void assegna_su_piena() {
  Coda a;
  Coda b;
  // Keeps the address of the node of 9, the old content of the destination, to look for it later
  // among the released ones.
  const verifica::Misura nove = verifica::misura("incoda", [&] { verifica::op::incoda(*a, 9); });
  riempi(b, {4, 5});
  const ccoda* reso = nullptr;
  const verifica::Misura m = verifica::misura("operator=", [&] { reso = assegna(a, b); });
  verifica::uguale("operator= restituisce un riferimento alla coda di destinazione", 1,
                   reso == &*a);
  // The copy of 4, 5 costs 3 x 2 = 6 allocations and 2 x 2 = 4 releases; the fifth release is the
  // old node of 9.
  verifica::conteggi("l'assegnazione della coda 4, 5 a una coda che contiene 9", m, 6, 5);
  bool rilasciato = false;
  // The pointers are only compared, never followed, because the blocks they name have been
  // released. The count of 5 doesn't tell which nodes went, so the node of 9 is searched for by
  // address.
  for (const void* p : m.rilasciati) rilasciato = rilasciato || p == nove.allocati.at(0);
  if (!rilasciato) verifica::fallito("l'assegnazione non rilascia il nodo di 9", "", "");
  svuota_e_confronta("la destinazione dopo l'assegnazione", a, {4, 5});
  svuota_e_confronta("la sorgente dopo l'assegnazione", b, {4, 5});
}

void assegna_vuota() {
  Coda a;
  Coda b;
  riempi(a, {1, 2, 3});
  const verifica::Misura m = verifica::misura("operator=", [&] { assegna(a, b); });
  // An empty source costs no copying, so the 3 releases are exactly the old nodes of the
  // destination.
  verifica::conteggi("l'assegnazione di una coda vuota a una coda di 3 elementi", m, 0, 3);
  verifica::uguale("codavuota della destinazione", 1, verifica::op::codavuota(*a) != 0);
  verifica::uguale("codavuota della sorgente", 1, verifica::op::codavuota(*b) != 0);
}

void assegna_indipendente() {
  Coda a;
  Coda b;
  riempi(b, {1, 2});
  assegna(a, b);
  // The source grows at the back and the destination shrinks at the front. With shared nodes, 3
  // could turn up in the destination, or the source could lose its 1.
  verifica::op::incoda(*b, 3);
  verifica::op::fuoricoda(*a);
  svuota_e_confronta("la sorgente, dopo un incoda di 3", b, {1, 2, 3});
  svuota_e_confronta("la destinazione, dopo un fuoricoda", a, {2});
}

void assegna_se_stessa() {
  Coda q;
  riempi(q, {1, 2});
  assegna(q, q);
  std::vector<Numero> letti;
  // The limit of 8 ends the loop even if the self-assignment leaves a queue that never becomes
  // empty, such as one whose nodes form a ring.
  while (!verifica::op::codavuota(*q) && letti.size() < 8) {
    letti.push_back(verifica::op::leggicoda(*q));
    verifica::op::fuoricoda(*q);
  }
  std::string testo;
  for (std::size_t i = 0; i < letti.size(); ++i)
    testo += (i ? ", " : "") + std::to_string(letti[i]);
  // The outcome is recorded as a note and compared with nothing: the text is "1, 2" if the queue
  // survives and "vuota" if it comes out empty.
  verifica::nota("assegnando la coda 1, 2 a se stessa (l'esercizio lo lascia aperto) diventa " +
                 (testo.empty() ? std::string("vuota") : testo));
}

void distruttore_tre() {
  std::vector<const void*> nodi;
  Coda q;
  for (const int v : {1, 2, 3}) {
    const verifica::Misura m = verifica::misura("incoda", [&] { verifica::op::incoda(*q, v); });
    // The test keeps front() from being called on an empty vector when incoda allocates nothing;
    // nodi then has fewer addresses than the three names given below.
    if (!m.allocati.empty()) nodi.push_back(m.allocati.front());
  }
  // Destroys the queue at this point and returns the measure of it, which the end of the scope
  // could not hand back to the case.
  const verifica::Misura m = q.distruggi();
  verifica::ordine_rilasci("il distruttore della coda 1, 2, 3", m, nodi,
                           {"il nodo di 1", "il nodo di 2", "il nodo di 3"});
}

void distruttore_vuota() {
  Coda q;
  const verifica::Misura m = q.distruggi();
  verifica::conteggi("il distruttore di una coda vuota", m, 0, 0);
}

void distruttore_dopo_uso() {
  Coda q;
  riempi(q, {1, 2, 3, 4});
  verifica::op::fuoricoda(*q);
  verifica::op::incoda(*q, 5);
  const verifica::Misura m = q.distruggi();
  // Four insertions, one removal and one more insertion leave 4 nodes. The node of 1 was released
  // by fuoricoda before this measure, so it isn't counted.
  verifica::conteggi("il distruttore della coda 2, 3, 4, 5", m, 0, 4);
}

// The last field is true only for assegna_se_stessa, the case whose result the exercise leaves
// open. The second field repeats the names used in operazioni, except for "distruttore", which has
// no entry there.
const verifica::Caso casi[] = {
    {"nuova_vuota", "codavuota", "una coda nuova è vuota", nuova_vuota, false},
    {"creacoda_nuova", "creacoda", "creacoda su una coda nuova la lascia vuota", creacoda_nuova,
     false},
    {"leggicoda_vuota", "leggicoda", "leggicoda di una coda vuota scrive \"Coda vuota\" e dà 0",
     leggicoda_vuota, false},
    {"fuoricoda_vuota", "fuoricoda",
     "fuoricoda di una coda vuota scrive \"Coda vuota\" e non cambia nulla", fuoricoda_vuota,
     false},
    {"incoda_uno", "incoda", "incoda di 7 alloca un nodo; leggicoda dà 7 ogni volta", incoda_uno,
     false},
    {"fuoricoda_uno", "fuoricoda",
     "fuoricoda dell'unico elemento rilascia il suo nodo e svuota la coda", fuoricoda_uno, false},
    {"fifo_tre", "leggicoda", "1, 2, 3 escono nell'ordine in cui sono entrati", fifo_tre, false},
    {"valori_estremi", "incoda", "i valori estremi a 32 bit, lo zero e i ripetuti", valori_estremi,
     false},
    {"copia_vuota", "costruttore di copia", "la copia di una coda vuota", copia_vuota, false},
    {"copia_tre", "costruttore di copia",
     "la copia di 1, 2, 3 dà 1, 2, 3 e la sorgente resta 1, 2, 3", copia_tre, false},
    {"copia_conteggi", "costruttore di copia",
     "la copia di 5 elementi fa 15 allocazioni e 10 rilasci", copia_conteggi, false},
    {"copia_indipendente", "costruttore di copia", "la copia non condivide nodi con la sorgente",
     copia_indipendente, false},
    {"assegna_su_piena",
     "operator=", "la coda 4, 5 assegnata a una coda che contiene 9: 6 allocazioni e 5 rilasci",
     assegna_su_piena, false},
    {"assegna_vuota", "operator=", "una coda vuota assegnata a una coda di 3 elementi",
     assegna_vuota, false},
    {"assegna_indipendente", "operator=", "dopo l'assegnazione le due code non condividono nodi",
     assegna_indipendente, false},
    {"assegna_se_stessa", "operator=", "una coda assegnata a se stessa (lasciato aperto)",
     assegna_se_stessa, true},
    {"distruttore_tre", "distruttore", "il distruttore rilascia i nodi dal primo all'ultimo",
     distruttore_tre, false},
    {"distruttore_vuota", "distruttore", "il distruttore di una coda vuota non rilascia nulla",
     distruttore_vuota, false},
    {"distruttore_dopo_uso", "distruttore", "il distruttore dopo fuoricoda e incoda",
     distruttore_dopo_uso, false},
};

// The third field is computed at compile time from the class under test. The copy constructor is
// tried with a non-const ccoda, because a constructor that takes ccoda& would not accept a
// constant source.
const verifica::Operazione operazioni[] = {
    {"costruttore", "ccoda()", std::is_default_constructible<ccoda>::value},
    {"costruttore di copia", "ccoda(ccoda&)", std::is_constructible<ccoda, ccoda&>::value},
    {"operator=", "ccoda& operator=(ccoda&)", assegnabile},
    {"creacoda", "void creacoda()", verifica::op::ha_creacoda<ccoda>},
    {"codavuota", "boolean codavuota()", verifica::op::ha_codavuota<ccoda>},
    {"leggicoda", "int32_t leggicoda()", verifica::op::ha_leggicoda<ccoda>},
    {"fuoricoda", "void fuoricoda()", verifica::op::ha_fuoricoda<ccoda>},
    {"incoda", "void incoda(int32_t)", verifica::op::ha_incoda<ccoda, std::int32_t>},
};

}  // namespace

int main(int argc, char** argv) {
  return verifica::principale(argc, argv, "ccoda", operazioni, casi);
}
