#ifndef CCODA_H
#define CCODA_H

typedef bool boolean;

class ccoda {
public:
    ccoda();
    ccoda(ccoda& c);
    ccoda& operator=(ccoda& c);
    ~ccoda();
    void creacoda();
    boolean codavuota();
    int leggicoda();
    void fuoricoda();
    void incoda(int a);
private:
    struct nodo {
        int elem;
        nodo* succ;
    };
    nodo* testa;
    nodo* fondo;
};

#endif
