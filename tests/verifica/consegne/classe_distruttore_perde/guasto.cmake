# The model's list whose destructor releases nothing.
guasta(elenco/def_classe_lista.cpp [[clista::~clista() {
  while (!listavuota()) canclista(primolista());
}]] [[clista::~clista() {}]])
