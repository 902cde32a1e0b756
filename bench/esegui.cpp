// esegui: runs one program as a whole process, standard input from a file and standard output to
// /dev/null, and prints its wall time, peak resident memory, exit status and number of writes.
//
//   $ esegui [-C dir] input.txt build/release/bin/main
//   412731 39872 0 17
//
// The figures are microseconds, KiB (ru_maxrss from wait4), the exit status (128 + signal when a
// signal ended it) and the write calls the process made (syscw of /proc/<pid>/io, read once it
// has ended and before it is reaped; -1 where the system does not keep that count). Whole
// numbers, so a shell script can do its sums without floating point. Standard error is left to the
// caller. -C runs the program in that directory.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

double adesso() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// In the child: redirect, change directory, exec. Only async-signal-safe calls here.
[[noreturn]] void figlio(const char* cartella, const char* ingresso, char** programma) {
  const int in = open(ingresso, O_RDONLY);
  const int nulla = open("/dev/null", O_WRONLY);
  if (in < 0 || nulla < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(nulla, STDOUT_FILENO) < 0) _exit(126);
  close(in);
  close(nulla);
  if (cartella != nullptr && chdir(cartella) != 0) _exit(126);
  execv(programma[0], programma);
  _exit(127);
}

// The write calls of an ended, not yet reaped process, or -1.
long long scritture(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string nome;
  long long valore;
  while (io >> nome >> valore)
    if (nome == "syscw:") return valore;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  int primo = 1;
  const char* cartella = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "-C") == 0) {
    cartella = argv[2];
    primo = 3;
  }
  if (argc - primo < 2) {
    std::fprintf(stderr, "usage: esegui [-C dir] input program [arguments...]\n");
    return 2;
  }
  const char* ingresso = argv[primo];
  char** programma = argv + primo + 1;

  const double inizio = adesso();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }
  if (pid == 0) figlio(cartella, ingresso, programma);

  // Wait for the end without reaping, so that the process's counters can still be read.
  siginfo_t fine{};
  while (waitid(P_PID, static_cast<id_t>(pid), &fine, WEXITED | WNOWAIT) < 0) {
    if (errno != EINTR) {
      std::perror("waitid");
      return 2;
    }
  }
  const double durata = adesso() - inizio;
  const long long scritte = scritture(pid);
  int stato = 0;
  rusage uso{};
  while (wait4(pid, &stato, 0, &uso) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      return 2;
    }
  }
  const int esito = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
  std::printf("%lld %ld %d %lld\n", static_cast<long long>(durata * 1e6), uso.ru_maxrss, esito,
              scritte);
  return 0;
}
