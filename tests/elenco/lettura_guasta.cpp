// Preloaded (LD_PRELOAD) into elenco by its read-error cases: a `read` of its own in front of the C
// library's, which the file stream calls from inside the C++ library. On the file named by
// LETTURA_GUASTA_FILE it fails with EIO the way a damaged disk does, from byte LETTURA_GUASTA_BYTE
// on in the LETTURA_GUASTA_PASSATA-th pass over the file (1 for the first): the bytes before it
// arrive, the read that reaches it is cut short there and the next one fails. So the error falls
// on that byte whatever the size of the stream's buffer. A pass begins with each read at the start
// of the file; every other read goes through unchanged.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using Lettura = ssize_t (*)(int, void*, size_t);

long variabile(const char* nome) {
  const char* const valore = std::getenv(nome);
  return valore != nullptr ? std::strtol(valore, nullptr, 10) : -1;
}

// Whether `descrittore` is open on the file named by LETTURA_GUASTA_FILE.
bool sul_file(int descrittore) {
  const char* const nome = std::getenv("LETTURA_GUASTA_FILE");
  struct stat file;
  struct stat aperto;
  return nome != nullptr && stat(nome, &file) == 0 && fstat(descrittore, &aperto) == 0 &&
         file.st_dev == aperto.st_dev && file.st_ino == aperto.st_ino;
}

}  // namespace

extern "C" ssize_t read(int descrittore, void* dati, size_t quanti) {
  static const Lettura vera = reinterpret_cast<Lettura>(dlsym(RTLD_NEXT, "read"));
  static long passata = 0;
  if (sul_file(descrittore)) {
    const off_t dove = lseek(descrittore, 0, SEEK_CUR);
    if (dove == 0) ++passata;
    const long da = variabile("LETTURA_GUASTA_BYTE");
    if (dove >= 0 && da >= 0 && passata == variabile("LETTURA_GUASTA_PASSATA")) {
      if (dove >= da) {
        errno = EIO;
        return -1;
      }
      if (quanti > static_cast<size_t>(da - dove)) quanti = static_cast<size_t>(da - dove);
    }
  }
  return vera(descrittore, dati, quanti);
}
