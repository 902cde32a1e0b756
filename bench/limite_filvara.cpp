// limite_filvara: the work of `filvara` written for speed alone, the yardstick the program is held
// to. Its queue has ccoda's node (a 32-bit value and the next link, one `new` per element) and
// makes its three copies as ccoda must: every element moved from the source to a temporary queue,
// then back to the back of the source and of the copy, one element at a time through the queue's
// own operations. Only the input and output (limite.h) are free.

#include "limite.h"

namespace {

class Coda {
 public:
  Coda() = default;
  Coda(Coda& sorgente) {
    Coda temporanea;
    temporanea.travasa(sorgente);
    restituisci(temporanea, sorgente);
  }
  Coda& operator=(Coda& sorgente) {
    if (this == &sorgente) return *this;
    Coda temporanea;
    temporanea.travasa(sorgente);
    while (!vuota()) togli();
    restituisci(temporanea, sorgente);
    return *this;
  }
  ~Coda() {
    while (!vuota()) togli();
  }

  bool vuota() const { return testa_ == nullptr; }
  std::int32_t primo() const { return testa_->elem; }
  void togli() {
    Nodo* const tolto = testa_;
    testa_ = tolto->succ;
    if (testa_ == nullptr) fondo_ = nullptr;
    delete tolto;
  }
  void metti(std::int32_t valore) {
    Nodo* const nuovo = new Nodo{valore, nullptr};
    if (testa_ == nullptr)
      testa_ = nuovo;
    else
      fondo_->succ = nuovo;
    fondo_ = nuovo;
  }

 private:
  struct Nodo {
    std::int32_t elem;
    Nodo* succ;
  };

  void travasa(Coda& da) {
    while (!da.vuota()) {
      metti(da.primo());
      da.togli();
    }
  }
  void restituisci(Coda& temporanea, Coda& sorgente) {
    while (!temporanea.vuota()) {
      const std::int32_t valore = temporanea.primo();
      sorgente.metti(valore);
      metti(valore);
      temporanea.togli();
    }
  }

  Nodo* testa_ = nullptr;
  Nodo* fondo_ = nullptr;
};

limite::Uscita out;

void visualizza(Coda coda) {
  if (coda.vuota()) {
    out.testo("Visualizzazione di una coda vuota!\n");
    return;
  }
  out.testo("\tVisualizzazione dei nodi: \n");
  while (!coda.vuota()) {
    out.numero(coda.primo(), '\t');
    coda.togli();
  }
}

}  // namespace

int main() {
  static limite::Ingresso in;
  Coda coda1;
  Coda coda2;
  out.testo("\t\t -- Acquisizione di una coda di interi positivi --\n"
            "(Per terminare inserire un numero negativo)\n");
  long long v;
  while (in.leggi(out, "\tInserire un intero positivo: ", INT32_MIN, INT32_MAX, v) && v >= 0)
    coda1.metti(static_cast<std::int32_t>(v));
  visualizza(coda1);
  out.testo("\n");
  coda2 = coda1;
  visualizza(coda2);
  out.testo("\n");
  out.svuota();
  return 0;
}
