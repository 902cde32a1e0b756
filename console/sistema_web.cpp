// The console layer's system calls in a web page (WebAssembly, built with emscripten). The page
// that starts the program is its console: it hands over standard input as the student types it
// (or all at once, "as from a file"), takes standard output and standard error as two streams of
// bytes, and gives the key that ends the pause. The program runs in a worker of its own: a read
// and the pause wait on the page through Asyncify, the program's stack put aside until the page
// answers the worker. The pause's text and stat for a folder are in sistema_unix.cpp.
//
// What the worker provides on the module object, for the page (web/pagina/lavoratori.js,
// web/avvio.js):
//   leggiIngresso(dove, quanti, risposta)  puts at most `quanti` bytes at `dove` in the module's
//                                          memory, then calls risposta(n): n bytes, 0 at the end
//                                          of input, -1 when the input cannot be read
//   scriviFlusso(flusso, byte)             1 standard output, 2 standard error; a copy of the bytes
//   interattivo                            true when the student types in the panel
//   attendiTasto(risposta)                 drops what was typed ahead, calls risposta() at the
//                                          next key
// Its content is for the web page alone: elsewhere the file compiles to nothing (sistema.h).
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <cerrno>
#include <cstddef>

#include "sistema.h"
#include "sistema_unix.h"

// clang-format off
EM_JS(int, pagina_leggi, (char* dove, std::size_t quanti), {
  return Asyncify.handleSleep(function(risposta) {
    Module['leggiIngresso'](dove, quanti, risposta);
  });
});

EM_JS(void, pagina_scrivi, (int flusso, const char* da, std::size_t quanti), {
  Module['scriviFlusso'](flusso, HEAPU8.slice(da, da + quanti));
});

EM_JS(int, pagina_interattiva, (), {
  return Module['interattivo'] ? 1 : 0;
});

EM_JS(void, pagina_tasto, (), {
  return Asyncify.handleSleep(function(risposta) {
    Module['attendiTasto'](function() { risposta(0); });
  });
});
// clang-format on

// The C library's exit, for every exit of the program (the return from main too: web/avvio.js
// ends the program through it), reached through the linker's --wrap=exit. It runs the exit
// handlers here, inside the program's own WebAssembly, where the console layer's way out may
// pause and wait on the page like any other wait; emscripten's own exit would run them from
// JavaScript, where a wait cannot be put aside. Then emscripten's exit ends the runtime, with
// nothing left to run.
extern "C" void __funcs_on_exit();
extern "C" [[noreturn]] void __real_exit(int stato);
extern "C" [[noreturn]] EMSCRIPTEN_KEEPALIVE void __wrap_exit(int stato) {
  __funcs_on_exit();
  __real_exit(stato);
}

namespace console {
namespace sistema {

long leggi(char* dove, std::size_t quanti) {
  const int n = pagina_leggi(dove, quanti);
  if (n < 0) {
    errno = EIO;
    return -1;
  }
  return n;
}

long scrivi(Flusso flusso, const char* da, std::size_t quanti) {
  pagina_scrivi(flusso == Flusso::uscita ? 1 : 2, da, quanti);
  return static_cast<long>(quanti);
}

bool console_interattiva() { return pagina_interattiva() != 0; }

void attendi_tasto() { pagina_tasto(); }

}  // namespace sistema
}  // namespace console

#endif  // defined(__EMSCRIPTEN__)
