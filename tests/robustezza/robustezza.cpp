// robustezza: feeds one program a few hundred seeded random inputs and fails when a run hangs,
// ends with a status other than 0, or leaves a sanitizer report on standard error.
//
//   $ robustezza main build/release/bin/main
//   robustezza main: 200 cases, seed 20240611, all passed
//   $ robustezza --windows elenco build/mingw/esegui-con-wine build/mingw/bin/elenco.exe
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
#include "../comune/fermata.h"

namespace fs = std::filesystem;

namespace {

constexpr int casi_per_programma = 200;
constexpr std::uint64_t seme_normale = 20240611;
constexpr auto tempo_massimo = std::chrono::seconds(5);
// All the cases of one program; the test's limit in ctest is longer.
constexpr auto tempo_totale = std::chrono::seconds(420);
constexpr long long uscita_massima = 4LL << 20;
constexpr long long uscita_massima_wine = 16LL << 20;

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

// In the child: the command in `cartella` with standard input from `ingresso`, its standard output
// and error into the files `uscita` and `errori`, every file it writes limited to `limite` bytes.
[[noreturn]] void avvia(std::vector<char*>& argomenti, const std::string& cartella,
                        const std::string& ingresso, const std::string& uscita,
                        const std::string& errori, long long limite) {
  const rlimit file{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
  std::signal(SIGXFSZ, SIG_DFL);
  if (setrlimit(RLIMIT_FSIZE, &file) != 0) _exit(126);
  const int fd_in = open(ingresso.c_str(), O_RDONLY);
  const int fd_out = open(uscita.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int fd_err = open(errori.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd_in < 0 || fd_out < 0 || fd_err < 0 || dup2(fd_in, 0) < 0 || dup2(fd_out, 1) < 0 ||
      dup2(fd_err, 2) < 0 || chdir(cartella.c_str()) != 0)
    _exit(126);
  execv(argomenti[0], argomenti.data());
  _exit(127);
}

// Waits for the process `pid` until `fine`, or until the runner is asked to stop, and then kills
// it. Its wait status; `scaduto` tells whether it was killed.
int attendi(pid_t pid, std::chrono::steady_clock::time_point fine, bool& scaduto) {
  int stato = 0;
  scaduto = false;
  while (waitpid(pid, &stato, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > fine || fermato != 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &stato, 0);
      scaduto = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return stato;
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
  const std::string out = (cartella / "uscita").string(), err = (cartella / "errori").string();
  Esito e;
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    e.stato = 126;
    return e;
  }
  if (pid == 0) avvia(argomenti, cartella.string(), ingresso.string(), out, err, limite);
  const auto fine = std::min(std::chrono::steady_clock::now() + tempo_massimo, scadenza);
  const int stato = attendi(pid, fine, e.scaduto);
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

// --- the cases of one program ----------------------------------------------------------------------

// What the command line asks for.
struct Opzioni {
  bool windows = false;
  std::string nome;                  // the program
  std::vector<std::string> comando;  // the command that starts it
  Lettore lettore{INT32_MIN, INT32_MAX, false};
  bool elenco = false;
};

// The command line read into `o`; false, with a message on standard error, when it is not valid.
bool leggi_opzioni(int argc, char** argv, Opzioni& o) {
  o.windows = argc > 1 && std::string(argv[1]) == "--windows";
  const int primo_argomento = o.windows ? 2 : 1;
  if (argc < primo_argomento + 2) {
    std::cerr << "usage: robustezza [--windows] filvara|main|magazzino|elenco <command>...\n";
    return false;
  }
  o.nome = argv[primo_argomento];
  // Every word of the command is a path: the runs happen in other folders.
  for (int i = primo_argomento + 1; i < argc; ++i)
    o.comando.push_back(fs::absolute(argv[i]).string());
  if (o.nome == "magazzino") o.lettore = {INT16_MIN, INT16_MAX, true};
  o.elenco = o.nome == "elenco";
  if (!o.elenco && o.nome != "filvara" && o.nome != "main" && o.nome != "magazzino") {
    std::cerr << "robustezza: unknown program " << o.nome << "\n";
    return false;
  }
  return true;
}

// The seed and the cases to run, [primo, ultimo): all of them, or the one ROBUSTEZZA_CASO names.
struct Serie {
  std::uint64_t seme;
  int primo, ultimo;
};

Serie serie_da_ambiente() {
  const std::uint64_t seme = da_ambiente("ROBUSTEZZA_SEME", seme_normale);
  if (std::getenv("ROBUSTEZZA_CASO") == nullptr) return {seme, 0, casi_per_programma};
  const int caso = static_cast<int>(da_ambiente("ROBUSTEZZA_CASO", 0));
  return {seme, caso, caso + 1};
}

// One case: its input (or elenco.txt), written in its folder, and what the run must give.
struct Caso {
  std::string contenuto;
  fs::path ingresso;   // the program's standard input
  bool validi;         // valid data only: standard error must stay empty
  std::string attesa;  // elenco's whole output
};

Caso prepara_caso(Casuale& r, const Opzioni& o, const fs::path& cartella) {
  Caso c;
  if (o.elenco) {
    c.contenuto = file_elenco(r);
    c.attesa = uscita_elenco(c.contenuto);
    if (o.windows) c.attesa = con_crlf(c.attesa);
    scrivi(cartella / "elenco.txt", c.contenuto);
    c.ingresso = "/dev/null";
    c.validi = true;
    return c;
  }
  c.validi = r.su(33);
  c.contenuto = c.validi ? solo_validi(r, o.lettore) : misto(r, o.lettore);
  // Text mode ends the input at a Ctrl-Z: what follows it is never read.
  if (o.windows && c.validi && r.su(30)) c.contenuto += '\x1a' + guasto(r, o.lettore) + spazi(r);
  c.ingresso = cartella / "ingresso";
  scrivi(c.ingresso, c.contenuto);
  return c;
}

// A failed case's input kept beside the working directory, and the failure reported.
void conserva(const Opzioni& o, std::uint64_t seme, int caso, const Caso& c,
              const std::string& guaio) {
  const std::string nome = "robustezza-" + o.nome + "-" + std::to_string(caso);
  const fs::path tenuto = fs::current_path() / (nome + (o.elenco ? ".txt" : ".in"));
  scrivi(tenuto, c.contenuto);
  std::cerr << "robustezza " << o.nome << ": case " << caso << " failed (ROBUSTEZZA_SEME=" << seme
            << " ROBUSTEZZA_CASO=" << caso << "), input kept in " << tenuto.string() << ": "
            << guaio << "\n";
}

struct Conto {
  int eseguiti = 0;
  int falliti = 0;
};

// Runs the cases of the series, each in a folder of its own under `radice`, until five have
// failed, the total time is up or the runner is asked to stop.
Conto esegui_casi(const Opzioni& o, const Serie& s, const fs::path& radice) {
  const long long limite = o.windows ? uscita_massima_wine : uscita_massima;
  const auto scadenza = std::chrono::steady_clock::now() + tempo_totale;
  Conto conto;
  for (int caso = s.primo; caso < s.ultimo && conto.falliti < 5; ++caso) {
    if (fermato != 0 || std::chrono::steady_clock::now() > scadenza) break;
    Casuale r(s.seme * 1000003 + static_cast<std::uint64_t>(caso));
    const fs::path cartella = radice / std::to_string(caso);
    fs::create_directory(cartella);
    const Caso c = prepara_caso(r, o, cartella);
    const Esito e = esegui(o.comando, cartella, c.ingresso, limite, scadenza);
    if (fermato != 0) break;
    if (e.scaduto && std::chrono::steady_clock::now() > scadenza) break;
    ++conto.eseguiti;
    const std::string* attesa = o.elenco ? &c.attesa : nullptr;
    const std::string guaio = difetto(e, c.validi, attesa, o.windows, limite);
    if (!guaio.empty()) {
      ++conto.falliti;
      conserva(o, s.seme, caso, c, guaio);
    }
    fs::remove_all(cartella);
  }
  return conto;
}

// The runner's last line and its status: a stop, cases left out of time, failures, or success.
int resoconto(const Opzioni& o, const Serie& s, const Conto& conto) {
  if (fermato != 0) {
    std::cerr << "robustezza " << o.nome << ": stopped by signal " << fermato << " after "
              << conto.eseguiti << " cases\n";
    return 1;
  }
  if (conto.falliti == 0 && s.primo + conto.eseguiti < s.ultimo) {
    std::cerr << "robustezza " << o.nome << ": only " << conto.eseguiti << " of "
              << (s.ultimo - s.primo) << " cases ran within " << tempo_totale.count() << " s\n";
    return 1;
  }
  if (conto.falliti > 0) return 1;
  std::cout << "robustezza " << o.nome << ": " << conto.eseguiti << " cases, seed " << s.seme
            << ", all passed\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Opzioni opzioni;
  if (!leggi_opzioni(argc, argv, opzioni)) return 2;
  const Serie serie = serie_da_ambiente();
  ferma_ai_segnali();
  // The cases' folder goes on every way out of main.
  const CartellaTemporanea radice("robustezza");
  if (radice.percorso().empty()) {
    std::cerr << "robustezza: cannot make a folder for the cases under TMPDIR or /tmp\n";
    return 2;
  }
  return resoconto(opzioni, serie, esegui_casi(opzioni, serie, radice.percorso()));
}
