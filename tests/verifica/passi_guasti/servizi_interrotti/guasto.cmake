# main's services with a profondita that reads through a null pointer on a tree of more than one
# node: the run of the steps ends there, in the phase of the height, with a segmentation fault.
guasta(main/def_servizio.cpp [[  if (albero.sinistrovuoto(n) && albero.destrovuoto(n)) return 0;]] [[  if (albero.sinistrovuoto(n) && albero.destrovuoto(n)) return 0;
  if (albero.legginodo(n) != 0) return *static_cast<volatile std::int32_t*>(nullptr);]])
