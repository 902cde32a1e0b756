# The model's queue without its copy constructor and assignment: the compiler's own copy the two
# pointers, so a copy shares its nodes with the source.
guasta(filvara/ccoda.h [[  ccoda(ccoda& sorgente);         // a copy; the source is drained and refilled, ending unchanged
  ccoda& operator=(ccoda& sorgente);  // the same into this queue; assigning to itself changes nothing
]] "")
guasta(filvara/ccoda.cpp [[ccoda::ccoda(ccoda& sorgente) {]] [[#if 0
ccoda::ccoda(ccoda& sorgente) {]])
guasta(filvara/ccoda.cpp [[ccoda::~ccoda() {]] [[#endif
ccoda::~ccoda() {]])
