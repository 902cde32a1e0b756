// genera: writes a seeded, reproducible input for one program of the benchmark and prints how many
// values that program will hold once it has read it (distinct keys for the trees, every value for
// the queue, the bytes of the file for elenco).
//
//   $ genera main-casuale 1000000 1 ingresso.txt
//   999766
//
// Kinds: main-casuale, main-crescente, magazzino-casuale, magazzino-crescente, filvara, elenco.
// The numbers come from std::mt19937_64, whose sequence the standard fixes, reduced with a plain
// modulo, so a seed gives the same file with every compiler.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unordered_set>

namespace {

class Generatore {
 public:
  explicit Generatore(std::uint64_t seme) : motore_(seme) {}
  // A value in [0, quanti).
  std::uint64_t sotto(std::uint64_t quanti) { return motore_() % quanti; }

 private:
  std::mt19937_64 motore_;
};

// Values in 0..2^31-1, then a negative one ending the acquisition, then the last value as the one
// to look for.
long main_casuale(std::FILE* f, long n, Generatore& g) {
  std::unordered_set<std::int32_t> distinti;
  std::int32_t ultimo = 0;
  for (long i = 0; i < n; ++i) {
    ultimo = static_cast<std::int32_t>(g.sotto(1ULL << 31));
    distinti.insert(ultimo);
    std::fprintf(f, "%d\n", ultimo);
  }
  std::fprintf(f, "-1\n%d\n", ultimo);
  return static_cast<long>(distinti.size());
}

// 0, 1, ..., n-1: a chain of right children; the deepest value is looked for.
long main_crescente(std::FILE* f, long n) {
  for (long i = 0; i < n; ++i) std::fprintf(f, "%ld\n", i);
  std::fprintf(f, "-1\n%ld\n", n > 0 ? n - 1 : 0);
  return n;
}

// Entries over every non-zero 16-bit code with quantities 1..9, so a total stays far inside the
// 16-bit range; then code 0, then the last code as the one to look for.
long magazzino_casuale(std::FILE* f, long n, Generatore& g) {
  std::unordered_set<int> distinti;
  int ultimo = 1;
  for (long i = 0; i < n; ++i) {
    ultimo = static_cast<int>(g.sotto(65535)) - 32768;
    if (ultimo >= 0) ++ultimo;
    distinti.insert(ultimo);
    std::fprintf(f, "%d %d\n", ultimo, static_cast<int>(g.sotto(9)) + 1);
  }
  std::fprintf(f, "0\n%d\n", ultimo);
  return static_cast<long>(distinti.size());
}

// Codes 1, 2, ..., n (at most 32767), each with quantity 1; the deepest one is looked for.
long magazzino_crescente(std::FILE* f, long n) {
  if (n > 32767) n = 32767;
  for (long i = 1; i <= n; ++i) std::fprintf(f, "%ld 1\n", i);
  std::fprintf(f, "0\n%ld\n", n > 0 ? n : 1);
  return n;
}

// Values in 0..2^31-1, then a negative one.
long filvara(std::FILE* f, long n, Generatore& g) {
  for (long i = 0; i < n; ++i) std::fprintf(f, "%d\n", static_cast<std::int32_t>(g.sotto(1ULL << 31)));
  std::fprintf(f, "-1\n");
  return n;
}

// n bytes of text: lower-case words of 1 to 10 letters split by blanks, lines of at most 70 bytes.
long elenco(std::FILE* f, long n, Generatore& g) {
  long riga = 0;
  for (long i = 0; i < n; ++i) {
    char c;
    if (i == n - 1 || riga >= 70) {
      c = '\n';
    } else if (riga > 0 && g.sotto(6) == 0) {
      c = ' ';
    } else {
      c = static_cast<char>('a' + g.sotto(26));
    }
    riga = c == '\n' ? 0 : riga + 1;
    std::fputc(c, f);
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: genera kind n seed file\n");
    return 2;
  }
  const char* tipo = argv[1];
  const long n = std::strtol(argv[2], nullptr, 10);
  Generatore g(std::strtoull(argv[3], nullptr, 10));
  std::FILE* f = std::fopen(argv[4], "wb");
  if (f == nullptr || n < 0) {
    std::perror(argv[4]);
    return 2;
  }
  long tenuti = -1;
  if (std::strcmp(tipo, "main-casuale") == 0) tenuti = main_casuale(f, n, g);
  else if (std::strcmp(tipo, "main-crescente") == 0) tenuti = main_crescente(f, n);
  else if (std::strcmp(tipo, "magazzino-casuale") == 0) tenuti = magazzino_casuale(f, n, g);
  else if (std::strcmp(tipo, "magazzino-crescente") == 0) tenuti = magazzino_crescente(f, n);
  else if (std::strcmp(tipo, "filvara") == 0) tenuti = filvara(f, n, g);
  else if (std::strcmp(tipo, "elenco") == 0) tenuti = elenco(f, n, g);
  if (std::fclose(f) != 0 || tenuti < 0) {
    std::fprintf(stderr, "genera: unknown kind or failed write: %s\n", tipo);
    return 2;
  }
  std::printf("%ld\n", tenuti);
  return 0;
}
