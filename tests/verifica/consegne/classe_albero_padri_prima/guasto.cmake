# The model's tree whose cancsottobinalbero releases each parent before its children.
guasta(bintree/def_class_alberobin.cpp [[void alberobin::cancsottobinalbero(nodo n) {]] [[namespace {

void rilascia(alberobin::nodo n) {
  if (n == nullptr) return;
  alberobin::nodo sinistro = n->sinistro;
  alberobin::nodo destro = n->destro;
  delete n;
  rilascia(sinistro);
  rilascia(destro);
}

}  // namespace

void alberobin::cancsottobinalbero(nodo n) {
  if (binalberovuoto()) return;
  if (n == binradice())
    radice = nullptr;
  else if (binpadre(n)->sinistro == n)
    binpadre(n)->sinistro = nullptr;
  else
    binpadre(n)->destro = nullptr;
  rilascia(n);
}

#if 0
void alberobin::cancsottobinalbero(nodo n) {]])
guasta(bintree/def_class_alberobin.cpp [[alberobin::boolean alberobin::coerente(nodo n) {]] [[#endif

alberobin::boolean alberobin::coerente(nodo n) {]])
