# The model's queue with a copy and an assignment that walk the source's chain: the right
# elements, one allocation each instead of the 3n of the five operations.
guasta(filvara/ccoda.cpp [[ccoda::ccoda(ccoda& sorgente) {]] [[ccoda::ccoda(ccoda& sorgente) {
  creacoda();
  for (nodo* p = sorgente.testa; p != nullptr; p = p->succ) incoda(p->elem);
}

ccoda& ccoda::operator=(ccoda& sorgente) {
  if (this == &sorgente) return *this;
  while (!codavuota()) fuoricoda();
  for (nodo* p = sorgente.testa; p != nullptr; p = p->succ) incoda(p->elem);
  return *this;
}
#if 0
ccoda::ccoda(ccoda& sorgente) {]])
guasta(filvara/ccoda.cpp [[ccoda::~ccoda() {]] [[#endif
ccoda::~ccoda() {]])
