// A file may include the list services together with either tree program's services: each
// header has a guard of its own, so neither is silently skipped.
#include <type_traits>

#include "elenco/servizio.h"
#if ALBEROBIN_BIT == 32
#include "main/servizio.h"
static_assert(std::is_function_v<decltype(preordine)>, "the search-tree services are declared");
#else
#include "magazzino/servizio.h"
static_assert(std::is_function_v<decltype(inserisci)>, "the warehouse services are declared");
#endif
static_assert(std::is_function_v<decltype(epurazione)>, "the list services are declared");
