# The model's list with predlista private and scrivilista taking the position first: two
# operations that do not take the exercise's call.
guasta(elenco/classe_lista.h [[  pos predlista(pos p) const;           // the node before p; null before the first node; the last
                                        // node before the null position of a non-empty list
]] "")
guasta(elenco/classe_lista.h [[ private:
  pos primo;]] [[ private:
  pos predlista(pos p) const;
  pos primo;]])
guasta(elenco/classe_lista.h [[void scrivilista(tipoelem e, pos p);]] [[void scrivilista(pos p, tipoelem e);]])
guasta(elenco/def_classe_lista.cpp [[void clista::scrivilista(tipoelem e, pos p) {]]
  [[void clista::scrivilista(pos p, tipoelem e) {]])
