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
    pos predlista(pos p) const;
    tipoelem leggilista(pos p) const;
    void scrivilista(tipoelem e, pos p);
    void inslista(tipoelem e, pos p);
    void canclista(pos p);
private:
    pos primo;
};

#endif
