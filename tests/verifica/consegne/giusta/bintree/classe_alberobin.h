#ifndef CLASSE_ALBEROBIN_H
#define CLASSE_ALBEROBIN_H

// tipo.h, in the folder of each program, gives the width of the keys: int for main, short for magazzino
#include "tipo.h"

class alberobin {
public:
    typedef tipo_chiave tipoelem;
    typedef bool boolean;
    struct s_nodo {
        tipoelem codice;
        tipoelem numpezzi;
        s_nodo* sinistro;
        s_nodo* padre;
        s_nodo* destro;
    };
    typedef s_nodo* nodo;

    alberobin();
    ~alberobin();
    void creabinalbero();
    boolean binalberovuoto() const;
    nodo binradice() const;
    nodo binpadre(nodo n) const;
    nodo figliosinistro(nodo n) const;
    nodo figliodestro(nodo n) const;
    boolean sinistrovuoto(nodo n) const;
    boolean destrovuoto(nodo n) const;
    tipoelem legginodo(nodo n) const;
    void scrivinodo(tipoelem e, nodo n);
    void insbinradice(nodo n);
    void insfigliosinistro(nodo n);
    void insfigliodestro(nodo n);
    void cancsottobinalbero(nodo n);
private:
    nodo radice;
};

#endif
