// The cases of the list services of elenco (acquisisci, epurazione, trasferisci, ordine_inverso,
// stampa), through their calls and the list's operations: the characters they leave in the lists,
// where they insert them, the prompts and the lines they write, the nodes they add and remove.
// Built with -DVERIFICA_CLASSE='"<header of clista>"' -DVERIFICA_SERVIZI='"<header of the
// services>"'.
#include <fstream>
#include <string>

#include VERIFICA_CLASSE
#include VERIFICA_SERVIZI

#include "lista.h"

// The five services are introduced outside the unnamed namespace. The cases then call them as
// srv::stampa and the like, and the table operazioni tests them through names such as
// verifica::op::ha_stampa.
VERIFICA_SERVIZIO(acquisisci, void)
VERIFICA_SERVIZIO(epurazione, void)
VERIFICA_SERVIZIO(trasferisci, void)
VERIFICA_SERVIZIO(ordine_inverso, void)
VERIFICA_SERVIZIO(stampa, void)

namespace {

using verifica::Numero;
using namespace verifica::lista;

// Checks both the whole output and the list afterwards, since printing must leave the characters
// and their order as they were.
void stampa_di(const std::string& caratteri, const std::string& righe) {
  Lista l;
  riempi(l, caratteri);
  verifica::scrivera(righe);
  srv::stampa(*l);
  contiene("la lista dopo stampa", l, caratteri);
}

void stampa_vuota() { stampa_di("", "La lista e' vuota!\n"); }
void stampa_a() { stampa_di("a", "a  \n"); }
// The two spaces follow the last character too, so the line ends with "c", two spaces and the line
// end.
void stampa_abc() { stampa_di("abc", "a  b  c  \n"); }
// A stored line end is printed like any other character, followed by its own two spaces, so the
// output runs over two lines before the final line end.
void stampa_a_capo() { stampa_di("x\n\ty", "x  \n  \t  y  \n"); }

// epurazione of a list: what is left, one release per character removed.
void epura(const std::string& prima, const std::string& dopo) {
  Lista l;
  riempi(l, prima);
  const verifica::Misura m = verifica::misura("epurazione", [&] { srv::epurazione(*l); });
  // The expected releases are the difference in length: "abacb" becoming "abc" gives 5 - 3 = 2. No
  // allocation is accepted, so the service must remove nodes in place and not rebuild the list.
  // The text in dopo must not be longer than prima, or the unsigned subtraction would wrap around.
  verifica::conteggi("epurazione di \"" + verifica::visibile(prima) + "\"", m, 0,
                     static_cast<long>(prima.size() - dopo.size()));
  contiene("la lista \"" + verifica::visibile(prima) + "\" dopo epurazione", l, dopo);
}

// The first occurrence of each character stays. Keeping the last ones instead would give "acb",
// which has the same length and the same number of releases, so only the order tells the two
// apart.
void epura_abacb() { epura("abacb", "abc"); }
void epura_aaa() { epura("aaa", "a"); }
void epura_maiuscole() { epura("Aa", "Aa"); }
void epura_vuota() { epura("", ""); }
// Eight characters with four distinct ones: the line end, the tab, a and the space remain in the
// order of their first appearance, with 4 releases.
void epura_controlli() { epura("\n\ta\n \t a", "\n\ta "); }

// trasferisci of a file holding `testo` into a list holding `prima`.
void trasferisci_da(const std::string& testo, const std::string& prima, const std::string& dopo) {
  const std::string percorso = verifica::file_con(testo);
  // The file is opened before the measure starts, so whatever the stream allocates on opening
  // stays out of the count of nodes.
  std::fstream file(percorso.c_str(), std::ios::in);
  Lista l;
  riempi(l, prima);
  const verifica::Misura m = verifica::misura("trasferisci", [&] { srv::trasferisci(file, *l); });
  // One node per character kept and none for the space: "x y\tz\n" has 6 characters and adds 5
  // nodes, whatever the list held before.
  verifica::conteggi("trasferisci", m, static_cast<long>(dopo.size() - prima.size()), 0);
  contiene("la lista \"" + verifica::visibile(prima) + "\" dopo trasferisci di \"" +
               verifica::visibile(testo) + "\"",
           l, dopo);
}

void trasferisci_vuota() { trasferisci_da("x y\tz\n", "", "xy\tz\n"); }
// The text goes before k but keeps its own order. Inserting each character at the current first
// position would reverse it and give "\nz\tyxk".
void trasferisci_davanti() { trasferisci_da("x y\tz\n", "k", "xy\tz\nk"); }
void trasferisci_file_vuoto() { trasferisci_da("", "ab", "ab"); }

void trasferisci_fallito() {
  // The directory in the path is not there, so opening fails and the stream arrives already in a
  // failed state. The service must then insert nothing, not even a character left over from a read
  // that did not succeed.
  std::fstream file("verifica-file-che-non-esiste/elenco.txt", std::ios::in);
  Lista l;
  riempi(l, "ab");
  srv::trasferisci(file, *l);
  contiene("la lista dopo trasferisci da un file che non si apre", l, "ab");
}

// ordine_inverso of `da` into a second list holding `a`.
void inverti(const std::string& da, const std::string& a, const std::string& dopo) {
  Lista l;
  Lista l2;
  riempi(l, da);
  riempi(l2, a);
  const verifica::Misura m =
      verifica::misura("ordine_inverso", [&] { srv::ordine_inverso(*l, *l2); });
  // One allocation per element of the first list and no release: the second list gets new nodes,
  // and the first is only read, which the last check confirms.
  verifica::conteggi("ordine_inverso di \"" + da + "\"", m, static_cast<long>(da.size()), 0);
  contiene("la seconda lista dopo ordine_inverso", l2, dopo);
  contiene("la prima lista dopo ordine_inverso", l, da);
}

void inverti_abc() { inverti("abc", "", "cba"); }
// Inserting each element at the front gives the inverse order by itself: z becomes az, then baz,
// then cbaz.
void inverti_davanti() { inverti("abc", "z", "cbaz"); }
void inverti_vuota() { inverti("", "q", "q"); }

// acquisisci on a list holding `prima`, with this input.
void acquisisci_da(const std::string& prima, const std::string& ingresso, int domande,
                   const std::string& dopo) {
  Lista l;
  riempi(l, prima);
  verifica::ingresso(ingresso);
  std::string uscita =
      "\t\t--Acquisizione di una lista di caratteri--\n\t\t(Per terminare l'inserimento "
      "digitare *)\n";
  // One prompt for each character read, including the final '*': the input "h i *" takes 3. Blanks
  // and line ends are skipped without a prompt of their own.
  for (int i = 0; i < domande; ++i) uscita += "Inserisci un carattere: ";
  verifica::scrivera(uscita);
  srv::acquisisci(*l);
  contiene("la lista \"" + prima + "\" dopo acquisisci di \"" + verifica::visibile(ingresso) + "\"",
           l, dopo);
}

void acquisisci_hi() { acquisisci_da("", "h i *\n", 3, "hi"); }
void acquisisci_stella() { acquisisci_da("ab", "*\n", 1, "ab"); }
// The insertion point advances past one old element after each character: a goes before x, b
// before y, and c finds the end and is appended, which gives axbyc.
void acquisisci_intercalati() { acquisisci_da("xy", "a\nb\nc\n*\n", 4, "axbyc"); }
void acquisisci_spazi() { acquisisci_da("", "  p\n\tq  *", 3, "pq"); }

void acquisisci_fine_ingresso() {
  Lista l;
  verifica::ingresso("h i");
  // The number of prompts written once the input runs out is left open, so no exact text is
  // expected here.
  verifica::scrivera_qualsiasi();
  srv::acquisisci(*l);
  std::string letti;
  for (const PosLista p : posizioni(l, 6)) letti += static_cast<char>(leggilista(*l, p));
  // The case only records what the list contains, without an expected value; what it shows is that
  // acquisisci returns even though no '*' arrives.
  verifica::nota(
      "con l'ingresso che finisce prima di '*' acquisisci termina e la lista contiene \"" +
      verifica::visibile(letti) + "\"");
}

// Only acquisisci_fine_ingresso has the last field true, because its result is noted and not
// compared.
const verifica::Caso casi[] = {
    {"stampa_vuota", "stampa", "una lista vuota: \"La lista e' vuota!\"", stampa_vuota, false},
    {"stampa_a", "stampa", "la lista a: a, due spazi, a capo", stampa_a, false},
    {"stampa_abc", "stampa", "ogni carattere seguito da due spazi", stampa_abc, false},
    {"stampa_a_capo", "stampa", "a capo e tabulazioni stampati come sono", stampa_a_capo, false},
    {"epura_abacb", "epurazione", "a, b, a, c, b diventa a, b, c", epura_abacb, false},
    {"epura_aaa", "epurazione", "a, a, a diventa a", epura_aaa, false},
    {"epura_maiuscole", "epurazione", "A e a sono diversi", epura_maiuscole, false},
    {"epura_vuota", "epurazione", "una lista vuota resta vuota", epura_vuota, false},
    {"epura_controlli", "epurazione", "a capo, tabulazioni e spazi sono caratteri come gli altri",
     epura_controlli, false},
    {"trasferisci_vuota", "trasferisci", "x, spazio, y, tab, z, a capo: tutto tranne lo spazio",
     trasferisci_vuota, false},
    {"trasferisci_davanti", "trasferisci", "nella lista k: davanti al vecchio contenuto",
     trasferisci_davanti, false},
    {"trasferisci_file_vuoto", "trasferisci", "un file vuoto non cambia la lista",
     trasferisci_file_vuoto, false},
    {"trasferisci_fallito", "trasferisci", "un flusso già fallito non cambia la lista",
     trasferisci_fallito, false},
    {"inverti_abc", "ordine_inverso", "a, b, c in una lista vuota: c, b, a", inverti_abc, false},
    {"inverti_davanti", "ordine_inverso", "a, b, c nella lista z: c, b, a, z", inverti_davanti,
     false},
    {"inverti_vuota", "ordine_inverso", "una lista vuota non cambia la seconda", inverti_vuota,
     false},
    {"acquisisci_hi", "acquisisci", "h, i, *: la lista h, i e tre domande", acquisisci_hi, false},
    {"acquisisci_stella", "acquisisci", "* per primo: la lista non cambia", acquisisci_stella,
     false},
    {"acquisisci_intercalati", "acquisisci", "sulla lista x, y l'ingresso a, b, c dà a, x, b, y, c",
     acquisisci_intercalati, false},
    {"acquisisci_spazi", "acquisisci", "spazi, tabulazioni e a capo si saltano", acquisisci_spazi,
     false},
    {"acquisisci_fine_ingresso", "acquisisci",
     "l'ingresso che finisce prima di * (lasciato aperto)", acquisisci_fine_ingresso, true},
};

// stampa is tried with a const clista&, so a version that asks for a modifiable list counts as
// absent. The other services are tried with modifiable lists, and trasferisci also with a
// modifiable stream.
const verifica::Operazione operazioni[] = {
    {"acquisisci", "void acquisisci(clista&)", verifica::op::ha_acquisisci<clista&>},
    {"epurazione", "void epurazione(clista&)", verifica::op::ha_epurazione<clista&>},
    {"trasferisci", "void trasferisci(fstream&, clista&)",
     verifica::op::ha_trasferisci<std::fstream&, clista&>},
    {"ordine_inverso", "void ordine_inverso(clista&, clista&)",
     verifica::op::ha_ordine_inverso<clista&, clista&>},
    {"stampa", "void stampa(const clista&)", verifica::op::ha_stampa<const clista&>},
};

}  // namespace

int main(int argc, char** argv) {
  return verifica::principale(argc, argv, "servizi_elenco", operazioni, casi);
}
