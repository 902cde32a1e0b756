// The cases of the queue program's services, acquisiscicoda and visualizzacoda, through their
// calls and the queue's operations: the prompts and lines they write, the values they store, the
// caller's queue unchanged by the display, every block of the display's copy released. Built with
// -DVERIFICA_CLASSE='"<header of ccoda>"' -DVERIFICA_SERVIZI='"<header of the services>"'.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include VERIFICA_CLASSE
#include VERIFICA_SERVIZI

#include "coda.h"

// Each case builds its own Coda, runs one service on it through verifica::op and compares the
// outcome with values worked out by hand, so no case depends on another. The acquiring cases share
// acquisisci or acquisisci_aperto, and the display cases share visualizza or spell out the same
// steps. Input and expected output are set before the service runs, and the queue's contents are
// compared last. The table casi hands the functions to main, which passes them on with the table
// of operations.
VERIFICA_SERVIZIO(acquisiscicoda, void)
VERIFICA_SERVIZIO(visualizzacoda, void)

namespace {

using verifica::Numero;
using verifica::coda::Coda;
using verifica::coda::riempi;
using verifica::coda::svuota_e_confronta;

// Expected once per call, ahead of the prompts, however many values are read.
const std::string intestazione =
    "\t\t -- Acquisizione di una coda di interi positivi --\n"
    "(Per terminare inserire un numero negativo)\n";
// There is no newline at the end, so consecutive prompts follow each other directly in the
// expected text.
const std::string domanda = "\tInserire un intero positivo: ";

std::string domande(int quante) {
  std::string testo;
  for (int i = 0; i < quante; ++i) testo += domanda;
  return testo;
}

// acquisiscicoda on a queue holding `prima`, with this input: its output, then the queue.
void acquisisci(const std::vector<Numero>& prima, const std::string& ingresso, int quante_domande,
                const std::vector<Numero>& dopo) {
  Coda q;
  // Filled before the call, so that values already in the queue are seen to survive it.
  riempi(q, prima);
  verifica::ingresso(ingresso);
  // The count includes the prompt answered by the closing negative: 3, 5, 0, -1 stores three
  // values after four prompts.
  verifica::scrivera(intestazione + domande(quante_domande));
  verifica::op::acquisiscicoda(*q);
  svuota_e_confronta(
      "la coda dopo acquisiscicoda con l'ingresso \"" + verifica::visibile(ingresso) + "\"", q,
      dopo);
}

// The 0 is stored although the prompt asks for a positive number: only a negative ends the input.
void acquisisci_tre() { acquisisci({}, "3\n5\n0\n-1\n", 4, {3, 5, 0}); }
void acquisisci_negativo_primo() { acquisisci({}, "-1\n", 1, {}); }
// Values separated by spaces on one line still get one prompt each, three in all.
void acquisisci_ripetuti() { acquisisci({}, "4 4 -2\n", 3, {4, 4}); }
void acquisisci_non_svuota() { acquisisci({9}, "4\n-2\n", 2, {9, 4}); }
// The 32-bit minimum is negative, so it ends the input and is not stored, while the maximum and 0
// are.
void acquisisci_estremi() {
  acquisisci({}, "2147483647 0 -2147483648\n", 3, {std::numeric_limits<std::int32_t>::max(), 0});
}

// Input the exercise leaves open: what happens is told as it is.
void acquisisci_aperto(const std::string& ingresso, const std::string& come) {
  Coda q;
  verifica::ingresso(ingresso);
  verifica::scrivera_qualsiasi();
  verifica::op::acquisiscicoda(*q);
  std::string letti;
  // The limit of 8 keeps the note short and the loop finite even if the queue holds far more than
  // the input supplied.
  for (int i = 0; i < 8 && !verifica::op::codavuota(*q); ++i) {
    letti += (letti.empty() ? "" : ", ") + std::to_string(verifica::op::leggicoda(*q));
    verifica::op::fuoricoda(*q);
  }
  verifica::nota("con " + come + " acquisiscicoda termina e la coda contiene " +
                 (letti.empty() ? std::string("nessun elemento") : letti));
}

void acquisisci_fine_ingresso() {
  acquisisci_aperto("3\n5\n", "l'ingresso che finisce dopo 3 e 5");
}
// The 5 and -1 after abc show whether the service gets past the unreadable item.
void acquisisci_non_numero() {
  acquisisci_aperto("3\nabc\n5\n-1\n", "l'ingresso 3, abc, 5, -1 (un dato non numerico)");
}

void visualizza_vuota() {
  Coda q;
  verifica::scrivera("Visualizzazione di una coda vuota!\n");
  const verifica::Misura m =
      verifica::misura("visualizzacoda", [&] { verifica::op::visualizzacoda(*q); });
  verifica::conteggi("visualizzacoda di una coda vuota", m, 0, 0);
  // Any nonzero result counts as true, so the check does not depend on how codavuota represents
  // it.
  verifica::uguale("codavuota dopo visualizzacoda", 1, verifica::op::codavuota(*q) != 0);
}

// visualizzacoda of a queue: the heading and the values each followed by a tab, the caller's
// queue unchanged, every block of the copy released.
void visualizza(const std::vector<Numero>& valori) {
  Coda q;
  riempi(q, valori);
  std::string riga;
  // The last value has its tab too and no newline follows: 3, 5, 0 gives "3\t5\t0\t".
  for (const Numero v : valori) riga += std::to_string(v) + "\t";
  verifica::scrivera("\tVisualizzazione dei nodi: \n" + riga);
  const verifica::Misura m =
      verifica::misura("visualizzacoda", [&] { verifica::op::visualizzacoda(*q); });
  // The measured allocations serve as both expected counts, so the cost of the copy is left free
  // and only the releases have to equal it.
  verifica::conteggi("visualizzacoda (la copia e il suo svuotamento)", m, m.allocazioni,
                     m.allocazioni);
  svuota_e_confronta("la coda del chiamante dopo visualizzacoda", q, valori);
}

void visualizza_tre() { visualizza({3, 5, 0}); }
// Negatives can be displayed here because riempi supplies the values, not acquisiscicoda, which
// would stop at them.
void visualizza_estremi() {
  visualizza({std::numeric_limits<std::int32_t>::min(), -1, 4, 4,
              std::numeric_limits<std::int32_t>::max()});
}

void visualizza_due_volte() {
  Coda q;
  riempi(q, {1, 2});
  // The expected text is set again for each call; a first display that consumed the caller's queue
  // would spoil the second.
  for (int volta = 0; volta < 2; ++volta) {
    verifica::scrivera("\tVisualizzazione dei nodi: \n1\t2\t");
    verifica::op::visualizzacoda(*q);
  }
  svuota_e_confronta("la coda dopo due visualizzazioni", q, {1, 2});
}

// The last field is true just for the two cases whose behaviour the exercise leaves open.
const verifica::Caso casi[] = {
    {"acquisisci_tre", "acquisiscicoda", "3, 5, 0, -1: quattro domande, la coda 3, 5, 0",
     acquisisci_tre, false},
    {"acquisisci_negativo_primo", "acquisiscicoda", "un negativo per primo: la coda resta vuota",
     acquisisci_negativo_primo, false},
    {"acquisisci_ripetuti", "acquisiscicoda", "i valori ripetuti restano tutti",
     acquisisci_ripetuti, false},
    {"acquisisci_non_svuota", "acquisiscicoda", "i valori letti vanno in fondo alla coda data",
     acquisisci_non_svuota, false},
    {"acquisisci_estremi", "acquisiscicoda", "il massimo a 32 bit e lo zero; il minimo termina",
     acquisisci_estremi, false},
    {"acquisisci_fine_ingresso", "acquisiscicoda",
     "l'ingresso che finisce senza un negativo (lasciato aperto)", acquisisci_fine_ingresso, true},
    {"acquisisci_non_numero", "acquisiscicoda", "un dato non numerico (lasciato aperto)",
     acquisisci_non_numero, true},
    {"visualizza_vuota", "visualizzacoda", "una coda vuota: \"Visualizzazione di una coda vuota!\"",
     visualizza_vuota, false},
    {"visualizza_tre", "visualizzacoda",
     "3, 5, 0: i valori seguiti da una tabulazione, la coda del chiamante intatta", visualizza_tre,
     false},
    {"visualizza_estremi", "visualizzacoda", "negativi, ripetuti e valori estremi",
     visualizza_estremi, false},
    {"visualizza_due_volte", "visualizzacoda", "due visualizzazioni di seguito mostrano lo stesso",
     visualizza_due_volte, false},
};

// The display is probed with an lvalue, which a by-value parameter accepts as well.
const verifica::Operazione operazioni[] = {
    {"acquisiscicoda", "void acquisiscicoda(ccoda&)", verifica::op::ha_acquisiscicoda<ccoda&>},
    {"visualizzacoda", "void visualizzacoda(ccoda)", verifica::op::ha_visualizzacoda<ccoda&>},
};

}  // namespace

int main(int argc, char** argv) {
  return verifica::principale(argc, argv, "servizi_filvara", operazioni, casi);
}
