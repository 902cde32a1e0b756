// magazzino's class view: the 16-bit tree of VERIFICA_CLASSE (-DALBEROBIN_BIT=16) driven through
// what magazzino's dialogue and services make on it for the input (the model's magazzino.cpp and
// def_servizio.cpp): each code inserted (a quantity refused past 16 bits followed by
// ricercaquantita's search, as the dialogue makes it), the search of the code asked (cercanodo,
// then ricercaquantita when found), and the destructor at main's end, one step per node released.
// The quantities are the services' own field (numpezzi), no operation of the class: not watched.
//
//   classe_magazzino <magazzino's input> <steps' file>
#include VERIFICA_CLASSE

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "albero_vista.h"
#include "leggi_valore.h"

namespace {

using vista::albero::Albero;
using vista::albero::Discesa;

// cercanodo's descent for `operazione`, in `fase`; whether it found the code.
bool cerca(Albero& t, long long cod, std::size_t limite, const std::string& fase,
           const std::string& operazione) {
  Discesa d;
  const vista::Conti c = vista::misura(operazione, "", false,
                                       [&] { d = vista::albero::cerca(t, cod, limite, false); });
  passopasso::Passo p = vista::passo(
      fase, operazione, "",
      operazione + "(" + std::to_string(cod) + ") " + vista::albero::letti(d) +
          (d.trovato ? ": trova il codice" : ": il codice non c'è") + vista::memoria(c) + "." +
          vista::albero::interrotta(d, limite));
  p.percorso = std::move(d.letti);
  p.valori = {d.trovato ? 1 : 0};
  vista::scrivi(std::move(p), c);
  return d.trovato;
}

}  // namespace

int main(int argc, char** argv) {
  std::ostringstream err;
  const auto letto = disegno::leggi_voci<std::int16_t, std::int16_t>(
      vista::avvia(argc, argv, "magazzino"), true, err);
  std::optional<Albero> albero;
  if (vista::albero::crea(albero, "acquisizione")) {
    vista::albero::Chiavi chiavi;
    std::map<long long, long long> totali;  // each code's total, by the input
    for (const auto& voce : letto.voci) {
      const bool nuovo = totali.count(voce.first) == 0;
      vista::albero::passo_inserimento(*albero, chiavi, voce.first, "acquisizione", "inserisci");
      const long long somma = totali[voce.first] + voce.second;
      const bool rifiutata = !nuovo && (somma < std::numeric_limits<std::int16_t>::min() ||
                                        somma > std::numeric_limits<std::int16_t>::max());
      if (nuovo || !rifiutata) totali[voce.first] = nuovo ? voce.second : somma;
      if (rifiutata)
        cerca(*albero, voce.first, chiavi.limite(), "acquisizione", "ricercaquantita");
    }
    if (letto.cercato && cerca(*albero, letto.chiave, chiavi.limite(), "ricerca", "cercanodo"))
      cerca(*albero, letto.chiave, chiavi.limite(), "ricerca", "ricercaquantita");
    vista::albero::rilascia(albero);
  }
  vista::fine(letto.voci.size());
  return 0;
}
