// Binary tree of integer keys whose nodes link to their left child, right child and parent;
// callers place every node themselves, and the tree keeps no order, no count and no balance.
//
// The key width is chosen per program, by ALBEROBIN_BIT (32 or 16) defined before this header is
// read: without a definition it is 32, main's; magazzino's sources define it as 16 before any
// include, and magazzino/def_class_alberobin16.cpp builds the implementation at that width. Each
// width is a class of its own, in an inline namespace named for it: a binary that links both gets
// two classes, never a mix of the two, and a file of one width does not link with the other's
// implementation alone.
//
// Every operation that takes a node, except scrivinodo, first asks whether the whole tree is
// empty; on an empty tree it gives a fixed answer without touching the node, which may be null.
// Otherwise the node must belong to this tree; that is not checked.
//
// Costs: every operation but cancsottobinalbero and the destructor takes constant time, whatever
// the shape of the tree; insfigliosinistro and insfigliodestro allocate one node each.
// cancsottobinalbero takes time linear in the number of nodes of the subtree it removes, one
// release each, and no memory beyond the nodes (it climbs back through the parent links); the
// destructor the same for the whole tree. Memory: one node per key. The tree keeps no balance:
// what a walk from the root costs is the services' business, up to linear in the number of nodes
// for a chain.
#ifndef CLASSE_ALBEROBIN_H
#define CLASSE_ALBEROBIN_H

#include <cstdint>

#ifndef ALBEROBIN_BIT
#define ALBEROBIN_BIT 32
#endif
#if ALBEROBIN_BIT != 32 && ALBEROBIN_BIT != 16
#error "ALBEROBIN_BIT must be 32 or 16"
#endif

#if ALBEROBIN_BIT == 32
inline namespace alberobin_bit32 {
#else
inline namespace alberobin_bit16 {
#endif

class alberobin {
 public:
#if ALBEROBIN_BIT == 32
  typedef std::int32_t tipoelem;
#else
  typedef std::int16_t tipoelem;
#endif
  typedef bool boolean;
  struct s_nodo {
    tipoelem codice;    // the key
    tipoelem numpezzi;  // a quantity carried with the key; the tree never touches it
    s_nodo* sinistro;   // left child, null if none
    s_nodo* padre;      // parent, null in the root
    s_nodo* destro;     // right child, null if none
  };
  typedef s_nodo* nodo;

  alberobin();                             // an empty tree
  alberobin(const alberobin&) = delete;    // trees are handed around by reference only
  alberobin& operator=(const alberobin&) = delete;
  ~alberobin();                            // releases every node, children before parents

  void creabinalbero();                    // makes the tree empty, releasing nothing
  boolean binalberovuoto() const;          // true when the tree has no node
  nodo binradice() const;                  // the root; null when empty
  nodo binpadre(nodo n) const;             // n's parent; null for the root or when empty
  nodo figliosinistro(nodo n) const;       // n's left child; null if none or when empty
  nodo figliodestro(nodo n) const;         // n's right child; null if none or when empty
  boolean sinistrovuoto(nodo n) const;     // true if n has no left child; true when empty
  boolean destrovuoto(nodo n) const;       // true if n has no right child; true when empty
  tipoelem legginodo(nodo n) const;        // n's key; 0 when empty, n not read
  void scrivinodo(tipoelem e, nodo n);     // stores e as n's key; n must be a valid node
  // Makes n (allocated by the caller with new) the childless root of an empty tree, which then
  // owns it. On a non-empty tree nothing happens and n stays the caller's, untouched.
  void insbinradice(nodo n);
  // Hang a new childless node, its key and quantity unset, as n's left (right) child. On an
  // empty tree, or where that child exists, write "Operazione non applicabile!" and exit(-1).
  void insfigliosinistro(nodo n);
  void insfigliodestro(nodo n);
  // Removes n with all its descendants, releasing children before their parent and the left
  // subtree before the right, and clears the parent's link to n (or empties the tree if n is the
  // root). Iterative: any height is fine. No effect on an empty tree.
  void cancsottobinalbero(nodo n);

 private:
  // n's children point back at n.
  static boolean coerente(nodo n);

  nodo radice;
};

}  // inline namespace of the width

#endif
