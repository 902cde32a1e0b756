#include "comune.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `c` in a child whose standard output comes back through a pipe: what it wrote.
std::string inFiglio(const Caso& c, int& stato) {
  int tubo[2];
  if (pipe(tubo) != 0) return "";
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(tubo[1], 1);
    close(tubo[0]);
    c.esegui();
    std::fflush(stdout);
    _exit(0);
  }
  close(tubo[1]);
  std::string letto;
  char b[512];
  ssize_t n;
  while ((n = read(tubo[0], b, sizeof b)) > 0) letto.append(b, static_cast<size_t>(n));
  close(tubo[0]);
  waitpid(pid, &stato, 0);
  return letto;
}

std::string json(const std::string& s) {
  std::string r = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') r += '\\', r += ch;
    else if (ch == '\n') r += "\\n";
    else if (ch == '\t') r += "\\t";
    else r += ch;
  }
  return r + "\"";
}

}  // namespace

int principale(const char* pezzo, const Caso* casi, int n, int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--elenco") == 0) {
    for (int i = 0; i < n; i++) std::printf("%s\t%s\t%s\n", casi[i].id, casi[i].operazione, casi[i].descrizione);
    return 0;
  }
  if (argc < 3 || std::strcmp(argv[1], "--tutti") != 0) return 2;
  std::string fuori = std::string("{ \"versione\": 1, \"pezzo\": ") + json(pezzo) + ", \"mancanti\": [], \"casi\": [";
  for (int i = 0; i < n; i++) {
    int stato = 0;
    const std::string ottenuto = inFiglio(casi[i], stato);
    const bool giusto = ottenuto == casi[i].atteso && WIFEXITED(stato);
    const char* esito = casi[i].nota ? "nota" : giusto ? "giusto" : "sbagliato";
    fuori += std::string(i ? "," : "") + "{ \"id\": " + json(casi[i].id) + ", \"operazione\": " + json(casi[i].operazione) +
             ", \"descrizione\": " + json(casi[i].descrizione) + ", \"esito\": " + json(esito) +
             ", \"perche\": " + json(giusto ? "come vuole l'esercizio" : "il risultato è diverso") +
             ", \"atteso\": " + json(casi[i].atteso) + ", \"ottenuto\": " + json(ottenuto) + ", \"uscita\": \"normale\" }";
  }
  fuori += "] }\n";
  FILE* f = std::fopen(argv[2], "w");
  if (!f) return 1;
  std::fputs(fuori.c_str(), f);
  return std::fclose(f) == 0 ? 0 : 1;
}
