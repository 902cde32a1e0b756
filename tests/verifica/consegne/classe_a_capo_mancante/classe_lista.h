// The model's list with one fault: scrivilista at the null position writes its message with one
// line end, where the exercise wants two.
// List of characters in a singly linked chain of nodes, reached through positions; the null
// position is the end of the list, the place after the last node.
//
// Only the first node is kept, so every step backwards or to the end walks from the front.
// Costs: crealista, listavuota, finelista, primolista, succlista, leggilista and scrivilista take
// constant time. predlista(p) takes time linear in the number of nodes before p (all of them, at
// the null position). inslista(e, p) allocates one node and canclista(p) releases one, each after
// a predlista(p): constant time at the first node, linear in the nodes before p elsewhere, linear
// in the whole list when appending at the null position. The destructor takes time linear in the
// number of nodes, removing each at the front. Memory: one node per character.
#ifndef CLASSE_LISTA_H
#define CLASSE_LISTA_H

class clista {
 public:
  typedef bool boolean;
  typedef char tipoelem;
  struct nodo {
    tipoelem elem;
    nodo* succ;
  };
  typedef nodo* pos;

  // A non-null position given to any operation must designate a node of this list.
  clista();                             // an empty list
  ~clista();                            // releases every node, front first
  clista(const clista&) = delete;       // lists are handed around by reference only
  clista& operator=(const clista&) = delete;

  void crealista();                     // makes the list empty; only for a list that holds no nodes
  boolean listavuota() const;           // true when the list holds no node
  boolean finelista(pos p) const;       // true when p is the null position (the end)
  pos primolista() const;               // the first node; null when the list is empty
  pos succlista(pos p) const;           // the node after p; null after the last node and after null
  pos predlista(pos p) const;           // the node before p; null before the first node; the last
                                        // node before the null position of a non-empty list
  tipoelem leggilista(pos p) const;     // the character at p; "Nodo da leggere errato." and NUL at null
  void scrivilista(tipoelem e, pos p);  // stores e at p; "Nodo da aggiornare errato!" at null
  void inslista(tipoelem e, pos p);     // inserts e before p; at the null position it appends
  void canclista(pos p);                // removes the node p; "Nessun nodo da cancellare." at null

 private:
  pos primo;
};

#endif
