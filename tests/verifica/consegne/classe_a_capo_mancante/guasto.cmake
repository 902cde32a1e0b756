# The model's list whose scrivilista, at the null position, writes its message with one line end
# where the exercise wants two.
guasta(elenco/def_classe_lista.cpp [[std::cout << "Nodo da aggiornare errato!\n\n";]]
  [[std::cout << "Nodo da aggiornare errato!" << std::endl;]])
