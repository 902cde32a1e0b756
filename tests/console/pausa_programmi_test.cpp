// The pause at each program's end on a terminal, after an early end with a diagnostic too, and no
// pause when a standard stream is not the terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "pausa_su_terminale.h"

namespace {

using namespace prova_pausa;

// Every program pauses at its end on a terminal and ends on one key.
struct Programma {
  const char* nome;
  const char* eseguibile;
  Dialogo dialogo;
  bool elenco;  // it reads elenco.txt from its working folder
};

void PrintTo(const Programma& programma, std::ostream* os) { *os << programma.nome; }

class PausaDiOgniProgramma : public PausaSuTerminale,
                             public ::testing::WithParamInterface<Programma> {};

TEST_P(PausaDiOgniProgramma, OneKeyWithoutEnterEndsTheProgramAndRestoresTheTerminal) {
  eseguibile_ = GetParam().eseguibile;
  dialogo_ = GetParam().dialogo;
  if (GetParam().elenco) cartella_con_elenco(ELENCO_TXT);
  avvia();
  termina_con("x");
}

INSTANTIATE_TEST_SUITE_P(
    Programmi, PausaDiOgniProgramma,
    ::testing::Values(
        Programma{"filvara",
                  FILVARA_PATH,
                  {{prompt_intero, "4\n"}, {prompt_intero, "-1\n"}},
                  false},
        Programma{"main",
                  MAIN_PATH,
                  {{"Inserisci un intero positivo: ", "7\n"},
                   {"Inserisci un intero positivo: ", "-1\n"},
                   {"Inserire l'elemento da ricercare: ", "7\n"}},
                  false},
        Programma{"magazzino",
                  MAGAZZINO_PATH,
                  {{"Inserire il codice del prodotto: ", "5\n"},
                   {"Inserire la quantita': ", "10\n"},
                   {"Inserire il codice del prodotto: ", "0\n"},
                   {"Inserisci il codice dell'articolo: ", "5\n"}},
                  false},
        Programma{"elenco", ELENCO_PATH, {}, true}),
    [](const ::testing::TestParamInfo<Programma>& info) { return std::string(info.param.nome); });

// An early end with a diagnostic pauses on a terminal as the ordinary end does: elenco without its
// data file, and a program whose memory runs out under a limit of the address space while it takes
// numbers. The diagnostic appears, then the pause text; the program waits, and one key ends it
// with status 1.
struct FineAnticipata {
  const char* nome;
  const char* eseguibile;
  const char* diagnostico;
  const char* prompt;  // the prompt of each number typed until memory runs out; none for elenco
};

void PrintTo(const FineAnticipata& fine, std::ostream* os) { *os << fine.nome; }

class PausaDopoUnaFineAnticipata : public PausaSuTerminale,
                                   public ::testing::WithParamInterface<FineAnticipata> {};

TEST_P(PausaDopoUnaFineAnticipata, DiagnosticThenThePauseAndOneKeyEndsWithStatusOne) {
  const FineAnticipata& caso = GetParam();
  const std::string diagnostico = std::string(caso.diagnostico) + "\r\n";
  eseguibile_ = caso.eseguibile;
  if (caso.prompt == nullptr) {
    cartella_con_elenco(nullptr);
    avvia();
  } else {
    if (con_sanitizer)
      GTEST_SKIP() << "the sanitizers reserve more address space than the limit this case sets";
    spazio_mib_ = 8;
    avvia();
    numeri_fino_a(caso.prompt, diagnostico);
    if (HasFatalFailure()) return;
    EXPECT_EQ(schermo_.find(diagnostico), 0U) << "the diagnostic follows the last prompt";
  }
  ASSERT_TRUE(attendi_testo(diagnostico)) << schermo_;
  ASSERT_TRUE(attendi_testo(prompt_pausa, schermo_.find(diagnostico) + diagnostico.size()))
      << "no pause after the diagnostic: " << schermo_;
  ASSERT_TRUE(attendi_modo_tasto());
  dormi(300);
  ASSERT_TRUE(in_corso()) << "the pause did not wait for a key";
  premi_e_termina("x", 0, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fini, PausaDopoUnaFineAnticipata,
    ::testing::Values(
        FineAnticipata{"ElencoWithoutItsFile", ELENCO_PATH,
                       "Impossibile aprire elenco.txt: il file non esiste. Le liste restano vuote.",
                       nullptr},
        FineAnticipata{"FilvaraOutOfMemory", FILVARA_PATH,
                       "Memoria esaurita. Il programma termina.", "Inserire un intero positivo: "},
        FineAnticipata{"MainOutOfMemory", MAIN_PATH, "Memoria esaurita. Il programma termina.",
                       "Inserisci un intero positivo: "}),
    [](const ::testing::TestParamInfo<FineAnticipata>& info) {
      return std::string(info.param.nome);
    });

// With one standard stream not the terminal there is no pause: no text and no wait for a key.
class PausaFuoriDalTerminale : public PausaSuTerminale, public ::testing::WithParamInterface<int> {};

TEST_P(PausaFuoriDalTerminale, NoPauseTextAndNoWait) {
  const int altro = GetParam();  // 0: input from a pipe, 1: output into a pipe
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  if (altro == 0) {
    avvia(tubo[0], -1);
    close(tubo[0]);
    ASSERT_EQ(write(tubo[1], "-1\n", 3), 3);
    close(tubo[1]);
  } else {
    avvia(-1, tubo[1]);
    close(tubo[1]);
    scrivi("-1\n");
  }
  const int stato = attendi_fine();
  std::string uscita;
  if (altro == 1) {
    char buf[512];
    ssize_t n;
    while (uscita.size() <= schermo_massimo && (n = read(tubo[0], buf, sizeof buf)) > 0)
      uscita.append(buf, static_cast<std::size_t>(n));
    close(tubo[0]);
  }
  ASSERT_NE(stato, -1) << "the program waited for a key";
  ASSERT_LE(uscita.size(), schermo_massimo) << "the program wrote without end";
  EXPECT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  // A mark written after the end shows everything the program wrote to the terminal.
  ASSERT_EQ(write(slave_, "|", 1), 1);
  ASSERT_TRUE(attendi_testo("|"));
  EXPECT_EQ((schermo_ + uscita).find(prompt_pausa), std::string::npos) << schermo_ << uscita;
  EXPECT_NE((schermo_ + uscita).find(prompt_intero), std::string::npos) << "the program ran";
  EXPECT_TRUE(terminale_come_prima());
}

INSTANTIATE_TEST_SUITE_P(Flussi, PausaFuoriDalTerminale, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "InputFromAPipe" : "OutputIntoAPipe");
                         });

}  // namespace
