# The model's tree ending the process when it hangs a right child two levels down: a class that
# crashes in the middle of the dialogue.
guasta(bintree/def_class_alberobin.cpp [[  n->destro = nuovo;]] [[  n->destro = nuovo;
  if (n->padre != nullptr) std::abort();]])
