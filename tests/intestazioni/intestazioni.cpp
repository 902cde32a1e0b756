// A file may include the list services together with either tree program's services: each
// header has a guard of its own, so neither is silently skipped. The tree's header comes first, so
// the width tested below is the one it settles on, its default when the build gives none.
#include <type_traits>

#include "classe_alberobin.h"
#include "elenco/servizio.h"
#if ALBEROBIN_BIT == 32
#include "main/servizio.h"
static_assert(std::is_function_v<decltype(preordine)>, "the search-tree services are declared");
#else
#include "magazzino/servizio.h"
static_assert(std::is_function_v<decltype(inserisci)>, "the warehouse services are declared");
#endif
static_assert(std::is_function_v<decltype(epurazione)>, "the list services are declared");
