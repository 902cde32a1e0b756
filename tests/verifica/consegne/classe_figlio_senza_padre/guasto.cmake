# The model's tree whose new left child is not linked to its parent.
guasta(bintree/def_class_alberobin.cpp [[  nuovo->padre = n;
  n->sinistro = nuovo;
  assert(coerente(n));]] [[  nuovo->padre = nullptr;
  n->sinistro = nuovo;]])
