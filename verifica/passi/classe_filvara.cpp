// filvara's class view: the queue of VERIFICA_CLASSE driven through what filvara's dialogue and
// services make on it for the input (the model's filvara.cpp and def_servizio.cpp): coda1 and coda2
// made, each value read incoda'd into coda1, each display's copy (the copy constructor) drained
// front first and destroyed, the assignment coda2 = coda1, coda2's display, and at main's end the
// destructors of coda2 and coda1, one step per block released.
//
//   classe_filvara <filvara's input> <steps' file>
//
// Its reading is the console layer's (web/moduli/leggi_valore.h); its class calls are quadro.h's
// wrappers (verifica/prove/coda.h), its watch and steps vista.h's.
#include VERIFICA_CLASSE

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "coda.h"
#include "leggi_valore.h"
#include "vista.h"

namespace {

namespace op = verifica::op;
using verifica::coda::Coda;

// After "quello dell'esercizio," for the copy constructor, "quella" for the assignment.
const std::string fissato_copia = "costruito dalle operazioni della coda";
const std::string fissato_assegnazione = "costruita dalle operazioni della coda";

// acquisiscicoda's values: integers until a negative one or the end of the input.
std::vector<long long> valori_letti(const std::string& testo) {
  std::istringstream in(testo);
  std::ostringstream err;
  std::vector<long long> valori;
  std::int32_t v = 0;
  while (disegno::leggi(in, err, v) && v >= 0) valori.push_back(v);
  return valori;
}

std::string il_valore(long long v) { return "il nodo " + std::to_string(v); }

template <class C>
using assegnazione_di = decltype(std::declval<C&>() = std::declval<C&>());

void acquisisci(Coda& coda1, const std::vector<long long>& valori) {
  for (const long long v : valori) {
    const vista::Conti c = vista::misura("incoda", "coda1", false,
                                         [&] { op::incoda(*coda1, static_cast<std::int32_t>(v)); });
    vista::nomina_unico(c, v);
    passopasso::Passo p = vista::passo(
        "acquisizione", "incoda", "coda1",
        "incoda(" + std::to_string(v) + ") in fondo a coda1" + vista::memoria(c) + ".");
    p.percorso = {v};
    vista::scrivi(std::move(p), c, vista::fissato_nodo);
  }
}

// visualizzacoda's draining of its copy: while codavuota is false, leggicoda and fuoricoda, one
// step each value; at most the `n` values the input put in, then the codavuota that ends it.
void svuota(Coda& copia, const std::string& fase, const std::string& nome, std::size_t n) {
  for (std::size_t k = 0; k <= n; ++k) {
    long long vuota = 0;
    long long valore = 0;
    const vista::Conti c = vista::misura("fuoricoda", nome, false, [&] {
      vuota = op::codavuota(*copia);
      if (vuota || k == n) return;
      valore = op::leggicoda(*copia);
      op::fuoricoda(*copia);
    });
    if (vuota || k == n) {
      passopasso::Passo p = vista::passo(
          fase, "codavuota", nome,
          vuota ? "visualizzacoda: codavuota dà vero, la " + nome + " è vuota" +
                      (k < n ? " dopo " + std::to_string(k) + " valori dei " +
                                   std::to_string(n) + " che ha ricevuto"
                             : std::string()) +
                      vista::memoria(c) + "."
                : "visualizzacoda: codavuota dà falso dopo tutti i " + std::to_string(n) +
                      " valori che la " + nome + " ha ricevuto; il passo si ferma qui" +
                      vista::memoria(c) + ".");
      p.valori = {vuota != 0 ? 1 : 0};
      vista::scrivi(std::move(p), c);
      return;
    }
    passopasso::Passo p =
        vista::passo(fase, "fuoricoda", nome,
                     "leggicoda dà " + std::to_string(valore) + ", fuoricoda lo toglie" +
                         vista::memoria(c) + ".");
    p.percorso = {valore};
    vista::scrivi(std::move(p), c);
  }
}

// visualizzacoda(coda): the copy it receives, its draining, the copy's destructor at its end.
void visualizza(Coda& coda, const std::string& nome, std::size_t n) {
  const std::string fase = "visualizzazione di " + nome;
  const std::string copia_di = "copia di " + nome;
  std::optional<Coda> copia;
  const vista::Conti c = vista::misura("ccoda(ccoda&)", copia_di, false,
                                       [&] { copia.emplace(verifica::copia, coda); });
  vista::scrivi(vista::passo(fase, "ccoda(ccoda&)", copia_di,
                             "visualizzacoda riceve " + nome +
                                 " per valore: il costruttore di copia la copia" +
                                 vista::memoria(c) + "."),
                c, fissato_copia);
  if (!copia) return;
  svuota(*copia, fase, copia_di, n);
  vista::distruggi(copia, fase, "~ccoda", copia_di, "", il_valore);
}

void assegna(Coda& coda2, Coda& coda1) {
  const vista::Conti c = vista::misura("operator=", "coda2", false, [&] {
    verifica::Passo chiamata("operator=");
    if constexpr (verifica::rilevato<assegnazione_di, ccoda>) {
      *coda2 = *coda1;
    } else {
      verifica::mancante("operator=");
    }
  });
  vista::scrivi(vista::passo("assegnazione", "operator=", "coda2",
                             "coda2 = coda1: l'assegnazione copia coda1 in coda2" +
                                 vista::memoria(c) + "."),
                c, fissato_assegnazione);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<long long> valori = valori_letti(vista::avvia(argc, argv, "filvara"));
  // main's two queues, destroyed at its end in the reverse order.
  std::optional<Coda> coda1;
  std::optional<Coda> coda2;
  if (vista::crea(coda1, "acquisizione", "ccoda()", "coda1") &&
      vista::crea(coda2, "acquisizione", "ccoda()", "coda2")) {
    acquisisci(*coda1, valori);
    visualizza(*coda1, "coda1", valori.size());
    assegna(*coda2, *coda1);
    visualizza(*coda2, "coda2", valori.size());
    vista::distruggi(coda2, passopasso::fase_rilascio, "~ccoda", "coda2", "", il_valore);
    vista::distruggi(coda1, passopasso::fase_rilascio, "~ccoda", "coda1", "", il_valore);
  }
  vista::fine(valori.size());
  return 0;
}
