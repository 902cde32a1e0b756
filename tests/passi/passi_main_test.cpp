// main's steps against walks the test makes on a search tree of its own: the nodes each insertion
// and each of the search's walks reads, the running path sum, the height, and the release order
// (children before their parent, the left before the right).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "classe_alberobin.h"
#include "osservatore.h"
#include "passi.h"
#include "passi_prova.h"
#include "servizio.h"

using passopasso::Esito;
using passopasso::Passo;
using prova::conteggio;
using prova::della_fase;

namespace {

// The test's own search tree.
struct Nodo {
  long long chiave;
  // Each node owns its children, so a test's whole tree is freed when its root goes out of scope.
  std::unique_ptr<Nodo> sinistro, destro;
};

// The keys a walk from the root towards `v` reads: up to v's node, or to where v's side is missing.
std::vector<long long> discesa(const Nodo* n, long long v) {
  std::vector<long long> letti;
  while (n != nullptr) {
    letti.push_back(n->chiave);
    // The matching key is recorded before the walk stops, so the last key equals v exactly when v
    // is in the tree; the tests use this to tell a present value from an absent one. An empty tree
    // gives an empty walk.
    if (v == n->chiave) break;
    n = v < n->chiave ? n->sinistro.get() : n->destro.get();
  }
  return letti;
}

// Adds v as a leaf. A value already in the tree changes nothing, so repeated input leaves one
// node.
void inserisci(std::unique_ptr<Nodo>& radice, long long v) {
  // This points at the link rather than at the node, so filling an empty link works the same for
  // the root and for a child, with no parent to remember.
  std::unique_ptr<Nodo>* posto = &radice;
  while (*posto != nullptr && (*posto)->chiave != v)
    posto = v < (*posto)->chiave ? &(*posto)->sinistro : &(*posto)->destro;
  if (*posto == nullptr) *posto = std::make_unique<Nodo>(Nodo{v, nullptr, nullptr});
}

// Gives the expected order both for the second height step and for the release.
void postordine(const Nodo* n, std::vector<long long>& ordine) {
  if (n == nullptr) return;
  postordine(n->sinistro.get(), ordine);
  postordine(n->destro.get(), ordine);
  ordine.push_back(n->chiave);
}

void preordine(const Nodo* n, std::vector<long long>& ordine) {
  if (n == nullptr) return;
  ordine.push_back(n->chiave);
  preordine(n->sinistro.get(), ordine);
  preordine(n->destro.get(), ordine);
}

long long nodi(const Nodo* n) {
  return n == nullptr ? 0 : 1 + nodi(n->sinistro.get()) + nodi(n->destro.get());
}

bool contiene(const std::string& testo, const std::string& parte) {
  return testo.find(parte) != std::string::npos;
}

long long altezza(const Nodo* n) {
  // With -1 for an empty subtree a leaf gets 1 + max(-1, -1) = 0, so the height counts edges, not
  // nodes.
  if (n == nullptr) return -1;
  return 1 + std::max(altezza(n->sinistro.get()), altezza(n->destro.get()));
}

// Finds the first step with this operation name, or null when there is none. The pointer leads
// into e.passi, so e must outlive it.
const Passo* operazione(const Esito& e, const std::string& nome) {
  for (const Passo& p : e.passi)
    if (p.operazione == nome) return &p;
  return nullptr;
}

struct Caso {
  const char* nome;
  std::vector<long long> valori;
  long long cercato;
};

// The values must not contain -1, because ingresso writes -1 to close them. In "ripetuti" seven
// values make only four nodes: 5, 3, 8 and 1.
const Caso casi[] = {
    {"equilibrato", {50, 30, 70, 20, 40, 60, 80, 35}, 35},
    {"assente_a_sinistra", {50, 30, 70, 20, 40}, 10},
    {"assente_a_destra", {50, 30, 70}, 99},
    {"ripetuti", {5, 3, 5, 8, 3, 8, 1}, 8},
    {"catena_crescente", {1, 2, 3, 4, 5, 6}, 6},
    {"catena_decrescente", {6, 5, 4, 3, 2, 1}, 1},
    {"radice_cercata", {10, 5, 15}, 10},
    {"un_valore", {7}, 7},
    {"albero_vuoto", {}, 4},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class PassiMain : public testing::TestWithParam<Caso> {};

std::string ingresso(const Caso& c) {
  std::string testo;
  for (const long long v : c.valori) testo += std::to_string(v) + "\n";
  return testo + "-1\n" + std::to_string(c.cercato) + "\n";
}

// The test's own tree of the case's values.
std::unique_ptr<Nodo> albero(const Caso& c) {
  std::unique_ptr<Nodo> radice;
  for (const long long v : c.valori) inserisci(radice, v);
  return radice;
}

TEST_P(PassiMain, InsertionsReadTheNodesOfTheWalkAndAddTheLeaf) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  EXPECT_TRUE(e.disaccordi.empty()) << e.disaccordi.front();
  const auto passi = della_fase(e, "inserimento");
  ASSERT_EQ(passi.size(), c.valori.size());
  std::unique_ptr<Nodo> radice;
  for (std::size_t i = 0; i < c.valori.size(); ++i) {
    const long long v = c.valori[i];
    const std::vector<long long> letti = discesa(radice.get(), v);
    const bool ripetuto = !letti.empty() && letti.back() == v;
    EXPECT_EQ(passi[i]->percorso, letti) << "inserimento di " << v;
    // The sentence: each node passed with the side taken, then where the walk stops.
    const std::string& t = passi[i]->testo;
    const std::string sv = std::to_string(v);
    for (std::size_t j = 0; j + 1 < letti.size(); ++j) {
      const std::string k = std::to_string(letti[j]);
      EXPECT_TRUE(contiene(t, k + " (" + sv + (v < letti[j] ? " < " + k + ", a sinistra)"
                                                             : " > " + k + ", a destra)")))
          << t;
    }
    if (letti.empty())
      EXPECT_TRUE(contiene(t, "l'albero è vuoto; insbinradice")) << t;
    else if (ripetuto)
      EXPECT_TRUE(contiene(t, sv + ": è il valore stesso, già presente")) << t;
    else
      EXPECT_TRUE(contiene(t, (v < letti.back() ? "insfigliosinistro(" : "insfigliodestro(") +
                                  std::to_string(letti.back()) + ") appende la foglia nuova"))
          << t;
    EXPECT_TRUE(passi[i]->osservato);
    inserisci(radice, v);
    // The phase so far: one node allocated for each node the test's own tree has now.
    EXPECT_EQ(passi[i]->allocazioni, nodi(radice.get())) << "inserimento di " << v;
    EXPECT_EQ(passi[i]->rilasci, 0);
  }
  EXPECT_EQ(conteggio(e, "inserimento").allocazioni, nodi(radice.get()));
  // The tree after the insertions, in preorder, as the test's own.
  std::vector<long long> albero;
  preordine(radice.get(), albero);
  if (!passi.empty()) {
    EXPECT_TRUE(passi.back()->con_stato);
    EXPECT_EQ(passi.back()->stato, albero);
  }
}

TEST_P(PassiMain, SearchWalksAndPathSumFollowTheTree) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  std::unique_ptr<Nodo> radice;
  for (const long long v : c.valori) inserisci(radice, v);
  const std::vector<long long> letti = discesa(radice.get(), c.cercato);
  const bool presente = !letti.empty() && letti.back() == c.cercato;

  const Passo* ricerca = operazione(e, "ricerca");
  ASSERT_NE(ricerca, nullptr);
  EXPECT_EQ(ricerca->percorso, letti);
  EXPECT_EQ(ricerca->valori, std::vector<long long>{presente ? 1 : 0});
  EXPECT_EQ(ricerca->nome_valori, "Trovato (1 sì, 0 no)");
  EXPECT_TRUE(contiene(ricerca->testo, presente ? "dà vero." : "dà falso.")) << ricerca->testo;

  const Passo* profondita = operazione(e, "profonditaelemento");
  ASSERT_EQ(profondita != nullptr, presente);  // the program asks for the depth only when found
  if (presente) {
    EXPECT_EQ(profondita->percorso, letti);
    const long long archi = static_cast<long long>(letti.size()) - 1;
    EXPECT_EQ(profondita->valori, std::vector<long long>{archi});
    EXPECT_TRUE(contiene(profondita->testo, archi == 0 ? ", la radice stessa: dà 0."
                                                      : std::to_string(archi) +
                                                            (archi == 1 ? " arco" : " archi") +
                                                            " dalla radice: dà " +
                                                            std::to_string(archi) + "."))
        << profondita->testo;
  }

  const Passo* somma = operazione(e, "sommapercorso");
  ASSERT_NE(somma, nullptr);
  EXPECT_EQ(somma->percorso, letti);
  std::vector<long long> parziali;
  long long s = 0;
  for (const long long k : letti) parziali.push_back(s += k);
  if (!presente) parziali.push_back(-1);
  EXPECT_EQ(somma->valori, parziali);
  EXPECT_TRUE(contiene(somma->testo, "dà " + std::to_string(parziali.back()) + ".")) << somma->testo;
  // The search allocates nothing, and its steps say the phase's counts.
  for (const Passo* p : della_fase(e, "ricerca")) {
    EXPECT_EQ(p->allocazioni, conteggio(e, "ricerca").allocazioni);
    EXPECT_EQ(p->rilasci, conteggio(e, "ricerca").rilasci);
  }
  EXPECT_EQ(conteggio(e, "ricerca").allocazioni, 0);
}

TEST_P(PassiMain, HeightIsTheRecursiveDefinitionOverEveryNode) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  std::unique_ptr<Nodo> radice;
  for (const long long v : c.valori) inserisci(radice, v);
  const auto passi = della_fase(e, "altezza");
  ASSERT_EQ(passi.size(), 2u);
  EXPECT_TRUE(passi[0]->osservato);
  EXPECT_FALSE(passi[1]->osservato);
  const long long attesa = std::max(0LL, altezza(radice.get()));
  EXPECT_EQ(passi[0]->valori, std::vector<long long>{attesa});
  std::vector<long long> ordine;
  postordine(radice.get(), ordine);
  EXPECT_EQ(passi[1]->percorso, ordine);
  EXPECT_EQ(passi[0]->percorso.size(), ordine.size());  // the visit reads every node once
  EXPECT_TRUE(contiene(passi[0]->testo, "dà " + std::to_string(attesa) + ".") ||
              contiene(passi[0]->testo, "raggiunto: " + std::to_string(attesa) + "."))
      << passi[0]->testo;
  // The visit's own memory (its stack), apart from the tree's nodes, of which it takes and gives
  // back none; all it takes it gives back.
  const passopasso::Conteggio altezza_fase = conteggio(e, "altezza");
  for (const Passo* p : passi) {
    EXPECT_EQ(p->allocazioni, 0);
    EXPECT_EQ(p->rilasci, 0);
    EXPECT_EQ(p->allocazioni_proprie, altezza_fase.allocazioni);
    EXPECT_EQ(p->rilasci_propri, altezza_fase.rilasci);
  }
  EXPECT_EQ(altezza_fase.allocazioni, altezza_fase.rilasci);
  if (altezza_fase.allocazioni > 0) {
    EXPECT_TRUE(contiene(passi[0]->testo, "memoria propria della visita, non nodi dell'albero: " +
                                              std::to_string(altezza_fase.allocazioni)))
        << passi[0]->testo;
  }
  // The derived step's nodes are not read but computed, children first.
  EXPECT_EQ(passi[1]->nome_percorso, "Chiavi dei nodi, dai figli ai padri");
  EXPECT_TRUE(contiene(passi[1]->testo, ordine.empty() ? "l'albero è vuoto, non ha radice"
                                                       : "alla radice è " +
                                                             std::to_string(attesa) + "."))
      << passi[1]->testo;
}

TEST_P(PassiMain, ReleaseTakesChildrenBeforeParentLeftBeforeRight) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  std::unique_ptr<Nodo> radice;
  for (const long long v : c.valori) inserisci(radice, v);
  std::vector<long long> attesi;
  postordine(radice.get(), attesi);
  std::set<long long> foglie;
  for (const long long k : attesi) {
    const Nodo* n = radice.get();
    while (n->chiave != k) n = k < n->chiave ? n->sinistro.get() : n->destro.get();
    if (n->sinistro == nullptr && n->destro == nullptr) foglie.insert(k);
  }
  const auto passi = della_fase(e, "rilascio");
  // An empty tree: a step that says there is nothing to release.
  ASSERT_EQ(passi.size(), std::max<std::size_t>(1, attesi.size()));
  if (attesi.empty()) {
    EXPECT_TRUE(passi[0]->percorso.empty());
    EXPECT_TRUE(contiene(passi[0]->testo, "trova l'albero vuoto: nessun nodo da rilasciare"))
        << passi[0]->testo;
  }
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_EQ(passi[i]->percorso, std::vector<long long>{attesi[i]}) << "rilascio n. " << i + 1;
    const long long numero = static_cast<long long>(i) + 1;
    EXPECT_EQ(passi[i]->valori, std::vector<long long>{numero});
    EXPECT_TRUE(passi[i]->disaccordo.empty()) << passi[i]->disaccordo;
    EXPECT_EQ(passi[i]->testo.rfind("Rilascio n. " + std::to_string(numero) + ": il nodo " +
                                        std::to_string(attesi[i]) +
                                        (foglie.count(attesi[i]) ? ", una foglia." : ", i cui"),
                                    0),
              0u)
        << passi[i]->testo;
    EXPECT_EQ(passi[i]->nome_percorso, "Chiave del nodo rilasciato");
    // The phase so far, against what the release expects so far: one node each, none allocated.
    EXPECT_EQ(passi[i]->rilasci, numero);
    EXPECT_EQ(passi[i]->attesi_rilasci, numero);
    EXPECT_EQ(passi[i]->allocazioni, 0);
    EXPECT_EQ(passi[i]->attese_allocazioni, 0);
  }
  EXPECT_EQ(conteggio(e, "rilascio").rilasci, nodi(radice.get()));
  if (!passi.empty()) {
    EXPECT_TRUE(passi.back()->con_stato);
    EXPECT_EQ(passi.back()->stato, attesi);
  }
}

// The listing after the acquisition: the keys written in the preorder of the test's own tree, read
// once each, with the walk's own stack apart from the nodes and all given back.
TEST_P(PassiMain, ListingWritesTheKeysInPreorder) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  const std::unique_ptr<Nodo> radice = albero(c);
  std::vector<long long> ordine;
  preordine(radice.get(), ordine);
  const auto passi = della_fase(e, "visita in preordine");
  ASSERT_EQ(passi.size(), 1u);
  const Passo& p = *passi[0];
  EXPECT_EQ(p.operazione, "preordine");
  EXPECT_TRUE(p.osservato);
  EXPECT_EQ(p.percorso, ordine);
  EXPECT_EQ(p.nome_percorso, "Chiavi scritte, nel loro ordine");
  std::string chiavi;
  for (const long long k : ordine) chiavi += (chiavi.empty() ? "" : ", ") + std::to_string(k);
  EXPECT_TRUE(contiene(p.testo, ordine.empty() ? "l'albero è vuoto; scrive «Albero privo di "
                                               : std::to_string(ordine.size()) +
                                                     (ordine.size() == 1 ? " chiave" : " chiavi") +
                                                     ", una per riga") &&
              contiene(p.testo, chiavi + "."))
      << p.testo;
  const passopasso::Conteggio fase = conteggio(e, "visita in preordine");
  EXPECT_EQ(p.allocazioni, 0);
  EXPECT_EQ(p.rilasci, 0);
  EXPECT_EQ(p.allocazioni_proprie, fase.allocazioni);
  EXPECT_EQ(p.rilasci_propri, fase.rilasci);
  EXPECT_EQ(fase.allocazioni, fase.rilasci);
  EXPECT_TRUE(p.disaccordo.empty()) << p.disaccordo;
  // The listing comes between the insertions and the search.
  const auto prima = std::find_if(e.passi.begin(), e.passi.end(),
                                  [](const Passo& q) { return q.fase == "visita in preordine"; });
  ASSERT_NE(prima, e.passi.end());
  if (prima != e.passi.begin()) {
    EXPECT_EQ(std::prev(prima)->fase, "inserimento");
  }
  EXPECT_EQ(std::next(prima)->fase, "ricerca");
}

// The JSON the page parses holds the steps as they are, every count written agrees, the release
// comes last and gives back every node the insertions took: as many as the test's own tree has.
TEST_P(PassiMain, JsonAndWordsAreTheSteps) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  prova::json_come_esito(e);
  prova::parole_accordate(e);
  prova::rilascio_per_ultimo_e_pareggio(e);
  const std::unique_ptr<Nodo> radice = albero(c);
  EXPECT_EQ(conteggio(e, "rilascio").rilasci, nodi(radice.get()));
  EXPECT_EQ(conteggio(e, "inserimento").allocazioni, nodi(radice.get()));
}

// The calls each phase counts are those the program's services make on a tree of the test's own.
TEST_P(PassiMain, CallsOfEachPhaseAreTheServices) {
  const Caso& c = GetParam();
  const Esito e = passopasso::passi_main(ingresso(c), true);
  alberobin albero;
  long long inserimento = 0;
  for (const long long v : c.valori) {
    osservatore::avvia(false);
    inseriscivalore(static_cast<alberobin::tipoelem>(v), albero.binradice(), albero);
    osservatore::ferma();
    inserimento += osservatore::chiamate();
  }
  const auto v = static_cast<alberobin::tipoelem>(c.cercato);
  osservatore::avvia(false);
  const bool presente = ricerca(v, albero.binradice(), albero);
  if (presente) profonditaelemento(v, albero.binradice(), albero);
  sommapercorso(v, albero.binradice(), albero);
  osservatore::ferma();
  const long long cerca = osservatore::chiamate();
  osservatore::avvia(false);
  profondita(albero.binradice(), albero);
  osservatore::ferma();
  EXPECT_EQ(conteggio(e, "inserimento").chiamate, inserimento);
  EXPECT_EQ(conteggio(e, "ricerca").chiamate, cerca);
  EXPECT_EQ(conteggio(e, "altezza").chiamate, osservatore::chiamate());
  if (!c.valori.empty()) {
    EXPECT_GT(conteggio(e, "ricerca").chiamate, 0);
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casi, PassiMain, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& i) { return i.param.nome; });

// The release happens where the program ends: at the end of its input, or after the search.
TEST(PassiMainFine, NoReleaseWhileTheInputGoesOn) {
  const Esito aperto = passopasso::passi_main("5 3 8", false);
  EXPECT_TRUE(della_fase(aperto, "rilascio").empty());
  EXPECT_TRUE(della_fase(aperto, "visita in preordine").empty());  // the acquisition goes on
  const Esito elencato = passopasso::passi_main("5 3 8 -1", false);
  EXPECT_EQ(della_fase(elencato, "visita in preordine").size(), 1u);
  EXPECT_TRUE(della_fase(elencato, "rilascio").empty());
  EXPECT_EQ(della_fase(aperto, "inserimento").size(), 3u);
  const Esito chiuso = passopasso::passi_main("5 3 8", true);
  EXPECT_EQ(della_fase(chiuso, "rilascio").size(), 3u);
  EXPECT_TRUE(della_fase(chiuso, "ricerca").empty());
}

// Every step within reach: the phases in the program's order, the nodes each reads as the test's
// own tree walks them, and any window of steps the same as the whole answer's.
TEST(PassiMainPortata, PhasesInOrderWithTheNodesTheyRead) {
  std::string testo;
  std::unique_ptr<Nodo> radice;
  long long letti = 0;
  for (int i = 0; i < 60; ++i) {
    const long long v = (i * 37) % 101;
    letti += static_cast<long long>(discesa(radice.get(), v).size());
    inserisci(radice, v);
    testo += std::to_string(v) + " ";
  }
  testo += "-1 5";
  const Esito e = passopasso::passi_main(testo, true);
  prova::fasi_in_ordine(e, {"inserimento", "visita in preordine", "ricerca", "altezza", "rilascio"});
  ASSERT_EQ(e.fasi.size(), 5u);
  EXPECT_EQ(e.fasi[0].passi, 60u);
  EXPECT_EQ(e.fasi[0].letti, letti);
  EXPECT_EQ(e.fasi[1].letti, nodi(radice.get()));
  EXPECT_EQ(e.fasi[4].passi, static_cast<std::size_t>(nodi(radice.get())));
  EXPECT_EQ(e.elementi, 60u);
  EXPECT_TRUE(e.disaccordi.empty());
  prova::finestre_come_intero(passopasso::passi_main, testo, true);
  prova::json_come_esito(passopasso::passi_main(testo, true, {30, 40}));
}

}  // namespace
