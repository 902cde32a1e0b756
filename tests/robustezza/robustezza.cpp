// robustezza: feeds one program a few hundred seeded random inputs and fails when a run hangs,
// ends with a status other than 0, or leaves a sanitizer report on standard error.
//
//   $ robustezza main build/release/bin/main
//   robustezza main: 200 cases, seed 20240611, all passed
//   $ robustezza --windows elenco build/windows/esegui-con-wine build/windows/bin/elenco.exe
//   robustezza elenco: 200 cases, seed 20240611, all passed
//
// The words after the program's name are the command that starts it (here a Windows program under
// wine). --windows expects Windows text-mode standard streams: every line end written is CR LF (a
// bare LF is a fault), and the input ends at a Ctrl-Z byte, so a valid input followed by Ctrl-Z and
// junk must leave standard error empty.
//
// For filvara, main and magazzino the input is a stream of tokens: valid numbers (leading zeros
// and signs included), numbers out of range, junk, tokens of tens of thousands of characters, raw
// binary bytes, odd white space, and an end of input that may fall anywhere, even inside a token.
// A third of the cases hold valid numbers only and may end only between tokens: those must also
// leave standard error empty. For elenco every case is a random elenco.txt (CR LF, lone CR,
// Ctrl-Z, tabs, blanks, NUL, high bytes) in a fresh directory; its whole output is checked
// against a model of the echo and of the two printed lists, and standard error must stay empty.
//
// ROBUSTEZZA_SEME sets the seed and ROBUSTEZZA_CASO runs only that case; a failing case prints
// both and keeps its input beside the test's working directory.
//
// A faulty program must not fill the disk: each run may write files of at most 4 MiB (16 MiB with
// --windows, as the wine server the run may start writes its registry under the same limit), and
// a run that reaches that bound fails. The cases run in a folder of their own under TMPDIR (or
// /tmp), removed on every way out: the end, a failure, the runner's own time limit (shorter than
// the test's in ctest) and an interrupt or termination.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../comune/cartella_temporanea.h"

namespace fs = std::filesystem;

namespace {

constexpr int casi_per_programma = 200;
constexpr std::uint64_t seme_normale = 20240611;
constexpr auto tempo_massimo = std::chrono::seconds(5);
// All the cases of one program; the test's limit in ctest is longer.
constexpr auto tempo_totale = std::chrono::seconds(420);
constexpr long long uscita_massima = 4LL << 20;
constexpr long long uscita_massima_wine = 16LL << 20;

// The signal that asked the runner to stop, or 0.
volatile std::sig_atomic_t fermato = 0;
extern "C" void ferma(int segnale) { fermato = segnale; }

class Casuale {
 public:
  explicit Casuale(std::uint64_t seme) : motore_(seme) {}
  std::uint64_t sotto(std::uint64_t quanti) { return motore_() % quanti; }
  long long tra(long long minimo, long long massimo) {
    return minimo + static_cast<long long>(sotto(static_cast<std::uint64_t>(massimo - minimo) + 1));
  }
  bool su(unsigned cento) { return sotto(100) < cento; }  // true `cento` times in a hundred

 private:
  std::mt19937_64 motore_;
};

// --- inputs of the reading programs ----------------------------------------------------------------

// Which integers a program reads, and how its acquisition ends.
struct Lettore {
  long long minimo, massimo;
  bool coppie;  // magazzino: a code, then its quantity, until the code 0
};

std::string spazi(Casuale& r) {
  static const char bianchi[] = {' ', '\t', '\n', '\v', '\f', '\r'};
  std::string s(1, r.su(70) ? (r.su(50) ? '\n' : ' ') : bianchi[r.sotto(6)]);
  while (r.su(20)) s += bianchi[r.sotto(6)];
  return s;
}

// A well-formed number in [minimo, massimo], at times with a sign or leading zeros.
std::string numero(Casuale& r, long long minimo, long long massimo) {
  long long v;
  switch (r.sotto(4)) {
    case 0: v = r.su(50) ? minimo : massimo; break;
    case 1: v = r.tra(minimo, massimo); break;
    default: v = r.tra(std::max(minimo, -100LL), std::min(massimo, 100LL)); break;
  }
  const auto modulo = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string cifre = std::to_string(modulo);
  if (r.su(10)) cifre = std::string(r.su(5) ? r.tra(1000, 30000) : r.tra(1, 5), '0') + cifre;
  if (v < 0) return "-" + cifre;
  return (r.su(10) ? "+" : "") + cifre;
}

std::string valore_non_negativo(Casuale& r, const Lettore& l) { return numero(r, 0, l.massimo); }

std::string codice_non_nullo(Casuale& r, const Lettore& l) {
  std::string s;
  do s = numero(r, l.minimo, l.massimo);
  while (std::strtoll(s.c_str(), nullptr, 10) == 0);
  return s;
}

// Something that is not a valid integer for the program.
std::string guasto(Casuale& r, const Lettore& l) {
  static const char* const parole[] = {"abc", "12abc", "--5", "+", "-", "+-3", "0x1F", "1e3",
                                       "3.5", "7,2", "\xd9\xa1\xd9\xa2", "\xe2\x82\xac", "-0x",
                                       "9223372036854775808", "-9223372036854775809"};
  switch (r.sotto(5)) {
    case 0: return parole[r.sotto(sizeof parole / sizeof parole[0])];
    case 1: return std::to_string(r.su(50) ? l.massimo + r.tra(1, 1000) : l.minimo - r.tra(1, 1000));
    case 2: {  // a long run of digits, far beyond any range
      std::string s(static_cast<std::size_t>(r.tra(20, 40000)), '9');
      for (char& c : s) c = static_cast<char>('0' + r.sotto(10));
      s[0] = '1';
      return s;
    }
    case 3: return std::string(static_cast<std::size_t>(r.tra(1000, 60000)), "xZ#"[r.sotto(3)]);
    default: {  // raw bytes, white space and NUL included
      std::string s;
      for (auto n = r.tra(1, 60); n > 0; --n) s += static_cast<char>(r.sotto(256));
      return s;
    }
  }
}

// The tokens of an acquisition, the one that ends it and the value to look for.
std::string solo_validi(Casuale& r, const Lettore& l) {
  std::string s;
  const bool catena = r.su(5);
  const long long quanti = catena ? r.tra(500, 2000) : r.tra(0, 150);
  for (long long i = 0; i < quanti; ++i) {
    if (l.coppie) {
      s += catena ? std::to_string(i + 1) : codice_non_nullo(r, l);
      // Totals stay inside 16 bits: at most 150 entries of at most 100 each.
      s += spazi(r) + (catena ? "1" : numero(r, -100, 100)) + spazi(r);
    } else {
      s += (catena ? std::to_string(i) : valore_non_negativo(r, l)) + spazi(r);
    }
  }
  if (r.su(80)) {
    s += (l.coppie ? "0" : numero(r, l.minimo, -1)) + spazi(r);
    if (r.su(85)) s += numero(r, l.minimo, l.massimo) + spazi(r);
  }
  // The input may end at any token boundary: just before a quantity, at the search prompt.
  if (r.su(30)) {
    std::size_t taglio = static_cast<std::size_t>(r.sotto(s.size() + 1));
    while (taglio < s.size() && !std::isspace(static_cast<unsigned char>(s[taglio]))) ++taglio;
    s.resize(taglio);
  }
  return s;
}

std::string misto(Casuale& r, const Lettore& l) {
  std::string s;
  for (auto n = r.tra(0, 200); n > 0; --n) {
    if (r.su(30)) {
      s += guasto(r, l);
    } else if (r.su(3)) {
      s += l.coppie ? "0" : numero(r, l.minimo, -1);  // an early end of the acquisition
    } else {
      s += l.coppie && r.su(50) ? codice_non_nullo(r, l) : valore_non_negativo(r, l);
    }
    s += spazi(r);
  }
  if (r.su(50)) s.resize(static_cast<std::size_t>(r.sotto(s.size() + 1)));  // anywhere
  return s;
}

// --- elenco.txt and the output it must give ----------------------------------------------------

std::string file_elenco(Casuale& r) {
  std::string s;
  const auto lunghezza = r.su(5) ? 0 : r.tra(1, 2500);
  for (long long i = 0; i < lunghezza; ++i) {
    const auto tipo = r.sotto(100);
    if (tipo < 55) s += static_cast<char>(r.su(80) ? 'a' + r.sotto(26) : 'A' + r.sotto(26));
    else if (tipo < 70) s += ' ';
    else if (tipo < 76) s += '\t';
    else if (tipo < 82) s += "\r\n";
    else if (tipo < 87) s += '\n';
    else if (tipo < 89) s += '\r';
    else if (tipo < 96) s += static_cast<char>(128 + r.sotto(128));
    else if (tipo < 98) s += static_cast<char>(r.sotto(32));
    else if (r.su(10)) s += '\x1a';  // Ctrl-Z: the data end here
    else s += static_cast<char>(33 + r.sotto(94));
  }
  return s;
}

std::string stampa(const std::string& lista) {
  if (lista.empty()) return "La lista e' vuota!\n";
  std::string s;
  for (const char c : lista) (s += c) += "  ";
  return s + "\n";
}

// The echo without carriage returns up to a Ctrl-Z, then the purged list and its reversal.
std::string uscita_elenco(const std::string& file) {
  std::string testo;
  for (const char c : file) {
    if (c == '\x1a') break;
    if (c != '\r') testo += c;
  }
  std::string lista;
  bool visto[256] = {};
  for (const char c : testo) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || visto[u]) continue;
    visto[u] = true;
    lista += c;
  }
  return "\tVisualizzazione a video del contenuto del file\n" + testo + "\n\n" +
         "\tStampa della lista epurata: \n" + stampa(lista) +
         "\n\tStampa della lista epurata ed invertita: \n" +
         stampa(std::string(lista.rbegin(), lista.rend()));
}

// --- running one case ------------------------------------------------------------------------------

struct Esito {
  bool scaduto = false;
  bool troppo = false;  // its output reached the bound
  int stato = 0;        // exit status, or 128 + signal
  std::string out, err;
};

std::string leggi(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void scrivi(const fs::path& p, const std::string& contenuto) {
  std::ofstream(p, std::ios::binary) << contenuto;
}

// Runs the command in `cartella` with standard input from `ingresso`, its files limited to
// `limite` bytes, killing it past the time bound, past `scadenza` or once the runner is asked to
// stop.
Esito esegui(const std::vector<std::string>& comando, const fs::path& cartella,
             const fs::path& ingresso, long long limite,
             std::chrono::steady_clock::time_point scadenza) {
  std::vector<char*> argomenti;
  for (const std::string& a : comando) argomenti.push_back(const_cast<char*>(a.c_str()));
  argomenti.push_back(nullptr);
  const std::string in = ingresso.string(), out = (cartella / "uscita").string(),
                    err = (cartella / "errori").string(), dir = cartella.string();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    Esito e;
    e.stato = 126;
    return e;
  }
  if (pid == 0) {
    const rlimit file{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
    std::signal(SIGXFSZ, SIG_DFL);
    if (setrlimit(RLIMIT_FSIZE, &file) != 0) _exit(126);
    const int fd_in = open(in.c_str(), O_RDONLY);
    const int fd_out = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fd_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd_in < 0 || fd_out < 0 || fd_err < 0 || dup2(fd_in, 0) < 0 || dup2(fd_out, 1) < 0 ||
        dup2(fd_err, 2) < 0 || chdir(dir.c_str()) != 0)
      _exit(126);
    execv(argomenti[0], argomenti.data());
    _exit(127);
  }
  Esito e;
  const auto fine = std::min(std::chrono::steady_clock::now() + tempo_massimo, scadenza);
  int stato = 0;
  while (waitpid(pid, &stato, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > fine || fermato != 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &stato, 0);
      e.scaduto = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  e.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
  std::error_code ignorato;
  const auto dimensione = [&](const std::string& p) {
    return static_cast<long long>(fs::file_size(p, ignorato));
  };
  e.troppo = (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGXFSZ) || dimensione(out) >= limite ||
             dimensione(err) >= limite;
  // What a run wrote is bounded by the limit, so reading it back is too.
  e.out = leggi(out);
  e.err = leggi(err);
  return e;
}

// Whether some LF in `s` has no CR before it.
bool lf_nudo(const std::string& s) {
  for (std::size_t i = s.find('\n'); i != std::string::npos; i = s.find('\n', i + 1))
    if (i == 0 || s[i - 1] != '\r') return true;
  return false;
}

// The text with every LF as CR LF.
std::string con_crlf(const std::string& s) {
  std::string r;
  for (const char c : s) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

// What is wrong with a run, or an empty string.
std::string difetto(const Esito& e, bool errori_vietati, const std::string* attesa, bool windows,
                    long long limite) {
  if (e.troppo)
    return "its output reached the bound of " + std::to_string(limite) +
           " bytes and it was stopped there";
  if (e.scaduto) return "no end within " + std::to_string(tempo_massimo.count()) + " s";
  if (e.err.find("Sanitizer") != std::string::npos || e.err.find("runtime error") != std::string::npos)
    return "sanitizer report:\n" + e.err;
  if (e.stato != 0) return "exit status " + std::to_string(e.stato) + "; stderr:\n" + e.err.substr(0, 2000);
  if (errori_vietati && !e.err.empty()) return "stderr not empty:\n" + e.err.substr(0, 2000);
  if (attesa != nullptr && e.out != *attesa) return "standard output differs from the model";
  if (windows && lf_nudo(e.out)) return "a line end without CR on standard output";
  if (windows && lf_nudo(e.err)) return "a line end without CR on standard error";
  return "";
}

std::uint64_t da_ambiente(const char* nome, std::uint64_t normale) {
  const char* v = std::getenv(nome);
  return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : normale;
}

}  // namespace

int main(int argc, char** argv) {
  const bool windows = argc > 1 && std::string(argv[1]) == "--windows";
  const int primo_argomento = windows ? 2 : 1;
  if (argc < primo_argomento + 2) {
    std::cerr << "usage: robustezza [--windows] filvara|main|magazzino|elenco <command>...\n";
    return 2;
  }
  const std::string nome = argv[primo_argomento];
  // Every word of the command is a path: the runs happen in other folders.
  std::vector<std::string> comando;
  for (int i = primo_argomento + 1; i < argc; ++i) comando.push_back(fs::absolute(argv[i]).string());
  Lettore lettore{INT32_MIN, INT32_MAX, false};
  if (nome == "magazzino") lettore = {INT16_MIN, INT16_MAX, true};
  const bool elenco = nome == "elenco";
  if (!elenco && nome != "filvara" && nome != "main" && nome != "magazzino") {
    std::cerr << "robustezza: unknown program " << nome << "\n";
    return 2;
  }

  const std::uint64_t seme = da_ambiente("ROBUSTEZZA_SEME", seme_normale);
  const bool uno_solo = std::getenv("ROBUSTEZZA_CASO") != nullptr;
  const int primo = uno_solo ? static_cast<int>(da_ambiente("ROBUSTEZZA_CASO", 0)) : 0;
  const int ultimo = uno_solo ? primo + 1 : casi_per_programma;

  for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction azione {};
    azione.sa_handler = ferma;
    sigemptyset(&azione.sa_mask);
    sigaction(segnale, &azione, nullptr);
  }
  const long long limite = windows ? uscita_massima_wine : uscita_massima;
  const auto scadenza = std::chrono::steady_clock::now() + tempo_totale;

  const std::string radice = cartella_temporanea("robustezza");
  if (radice.empty()) {
    std::perror("mkdtemp");
    return 2;
  }
  // The cases' folder goes on every way out of main.
  struct Pulizia {
    fs::path cartella;
    ~Pulizia() {
      std::error_code ignorato;
      fs::remove_all(cartella, ignorato);
    }
  } pulizia{radice};

  int falliti = 0;
  int eseguiti = 0;
  for (int caso = primo; caso < ultimo && falliti < 5; ++caso) {
    if (fermato != 0 || std::chrono::steady_clock::now() > scadenza) break;
    Casuale r(seme * 1000003 + static_cast<std::uint64_t>(caso));
    const fs::path cartella = fs::path(radice) / std::to_string(caso);
    fs::create_directory(cartella);
    std::string contenuto, attesa;
    bool validi = false;
    fs::path ingresso = cartella / "ingresso";
    if (elenco) {
      contenuto = file_elenco(r);
      attesa = uscita_elenco(contenuto);
      if (windows) attesa = con_crlf(attesa);
      scrivi(cartella / "elenco.txt", contenuto);
      ingresso = "/dev/null";
      validi = true;
    } else {
      validi = r.su(33);
      contenuto = validi ? solo_validi(r, lettore) : misto(r, lettore);
      // Text mode ends the input at a Ctrl-Z: what follows it is never read.
      if (windows && validi && r.su(30)) contenuto += '\x1a' + guasto(r, lettore) + spazi(r);
      scrivi(ingresso, contenuto);
    }
    const Esito e = esegui(comando, cartella, ingresso, limite, scadenza);
    if (fermato != 0) break;
    if (e.scaduto && std::chrono::steady_clock::now() > scadenza) break;
    ++eseguiti;
    const std::string guaio = difetto(e, validi, elenco ? &attesa : nullptr, windows, limite);
    if (!guaio.empty()) {
      ++falliti;
      const fs::path tenuto = fs::current_path() / ("robustezza-" + nome + "-" + std::to_string(caso) +
                                                     (elenco ? ".txt" : ".in"));
      scrivi(tenuto, contenuto);
      std::cerr << "robustezza " << nome << ": case " << caso << " failed (ROBUSTEZZA_SEME=" << seme
                << " ROBUSTEZZA_CASO=" << caso << "), input kept in " << tenuto.string() << ": "
                << guaio << "\n";
    }
    fs::remove_all(cartella);
  }
  if (fermato != 0) {
    std::cerr << "robustezza " << nome << ": stopped by signal " << fermato << " after "
              << eseguiti << " cases\n";
    return 1;
  }
  if (falliti == 0 && primo + eseguiti < ultimo) {
    std::cerr << "robustezza " << nome << ": only " << eseguiti << " of " << (ultimo - primo)
              << " cases ran within " << tempo_totale.count() << " s\n";
    return 1;
  }
  if (falliti > 0) return 1;
  std::cout << "robustezza " << nome << ": " << eseguiti << " cases, seed " << seme
            << ", all passed\n";
  return 0;
}
