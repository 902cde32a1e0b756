// The model's list without predlista (its walk is a private helper) and with scrivilista taking
// the position first: two operations that do not take the exercise's call.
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

  clista();
  ~clista();
  void crealista();
  boolean listavuota() const;
  boolean finelista(pos p) const;
  pos primolista() const;
  pos succlista(pos p) const;
  tipoelem leggilista(pos p) const;
  void scrivilista(pos p, tipoelem e);
  void inslista(tipoelem e, pos p);
  void canclista(pos p);

 private:
  pos prima(pos p) const;
  pos primo;
};

#endif
