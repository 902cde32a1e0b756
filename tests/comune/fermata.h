// The stop of a test runner of its own (robustezza, cartella_chiusa): an interrupt, termination or
// hang-up only notes the signal, which the runner checks between its steps, so that it still stops
// its program, removes its scratch folder and reports. POSIX.
#ifndef TESTS_FERMATA_H
#define TESTS_FERMATA_H

#include <signal.h>

#include <csignal>

// The signal that asked the runner to stop, or 0.
inline volatile std::sig_atomic_t fermato = 0;

extern "C" inline void ferma(int segnale) { fermato = segnale; }

// From now on SIGINT, SIGTERM and SIGHUP only set `fermato`.
inline void ferma_ai_segnali() {
  for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction azione {};
    azione.sa_handler = ferma;
    sigemptyset(&azione.sa_mask);
    sigaction(segnale, &azione, nullptr);
  }
}

#endif
