# The model's list whose canclista unlinks its node and does not release it, and whose destructor
# releases from the back: a leak at each removal, and the release order reversed.
guasta(elenco/def_classe_lista.cpp [[    pre->succ = p->succ;
  delete p;]] [[    pre->succ = p->succ;]])
guasta(elenco/def_classe_lista.cpp [[clista::~clista() {
  while (!listavuota()) canclista(primolista());
}]] [[clista::~clista() {
  while (!listavuota()) {
    const pos ultimo = predlista(nullptr);
    canclista(ultimo);
    delete ultimo;
  }
}]])
