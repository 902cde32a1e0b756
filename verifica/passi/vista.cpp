// The class view's watch and writer (vista.h), and quadro.h's step, missing call and measure as
// these drivers need them: a class call (a wrapper's Passo) opens the watch, and only what happens
// inside the calls is the class's; the driver's own work between them is not counted.
#include "vista.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "memoria.h"
#include "quadro.h"

namespace vista {
namespace {

// ---- The blocks alive, by address ----
// Open addressing over malloc'd memory (the watch runs inside operator new and delete, so it
// allocates nothing through them), 16 bytes a place, a block forgotten once released: filled to
// three quarters at most, then rebuilt without the released ones' marks, twice as large only when
// more than half of it is alive, so that a run that allocates and releases by the million keeps
// it the size of what is alive.
struct Posto {
  const void* p;
  Blocco b;
};
const void* const tolto = reinterpret_cast<const void*>(std::uintptr_t{1});
Posto* posti = nullptr;
std::size_t capienza = 0;
std::size_t usati = 0;  // alive and removed marks
std::size_t vivi = 0;   // alive

std::size_t inizio(const void* p) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(p);
  h ^= h >> 29;
  h *= 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(h >> 20) & (capienza - 1);
}

Posto* cerca(const void* p) {
  if (capienza == 0) return nullptr;
  for (std::size_t i = inizio(p);; i = (i + 1) & (capienza - 1)) {
    if (posti[i].p == nullptr) return nullptr;
    if (posti[i].p == p) return &posti[i];
  }
}

void metti(const void* p, const Blocco& b);

void ingrandisci() {
  Posto* vecchi = posti;
  const std::size_t quanti = capienza;
  if (quanti == 0)
    capienza = 1024;
  else if ((vivi + 1) * 2 > quanti)
    capienza = quanti * 2;
  posti = static_cast<Posto*>(std::calloc(capienza, sizeof(Posto)));
  if (posti == nullptr) std::abort();
  usati = 0;
  vivi = 0;
  for (std::size_t i = 0; i < quanti; ++i)
    if (vecchi[i].p != nullptr && vecchi[i].p != tolto) metti(vecchi[i].p, vecchi[i].b);
  std::free(vecchi);
}

void metti(const void* p, const Blocco& b) {
  if (Posto* c = cerca(p)) {
    c->b = b;
    return;
  }
  if ((usati + 1) * 4 > capienza * 3) ingrandisci();
  std::size_t i = inizio(p);
  while (posti[i].p != nullptr && posti[i].p != tolto) i = (i + 1) & (capienza - 1);
  if (posti[i].p == nullptr) ++usati;
  ++vivi;
  posti[i] = {p, b};
}

Blocco togli(const void* p) {
  Posto* c = cerca(p);
  if (c == nullptr) return {};
  const Blocco b = c->b;
  c->p = tolto;
  --vivi;
  return b;
}

// ---- The step being watched ----
int chiamate = 0;  // class calls open (they nest: only the outermost counts)
bool in_ordine = false;
std::int16_t origine_corrente = -1;
Conti conti;
Blocco* rilasciati = nullptr;  // malloc'd, for the same reason as the table
std::size_t n_rilasciati = 0;
std::size_t spazio_rilasciati = 0;
std::vector<std::string> origini;

void sentinella(void* p, bool allocato) {
  if (allocato) {
    if (chiamate == 0) return;
    ++conti.allocazioni;
    conti.ultimo = p;
    Blocco b;
    b.origine = origine_corrente;
    metti(p, b);
    return;
  }
  const Blocco b = togli(p);
  if (chiamate == 0) return;
  ++conti.rilasci;
  if (!in_ordine) return;
  if (n_rilasciati == spazio_rilasciati) {
    spazio_rilasciati = spazio_rilasciati == 0 ? 256 : spazio_rilasciati * 2;
    rilasciati = static_cast<Blocco*>(std::realloc(rilasciati, spazio_rilasciati * sizeof(Blocco)));
    if (rilasciati == nullptr) std::abort();
  }
  rilasciati[n_rilasciati++] = b;
}

// ---- The steps' file ----
std::FILE* uscita = nullptr;
std::string programma_;
std::vector<passopasso::Conteggio> fasi;

std::string elemento_json(const std::string& chiave, long long n) {
  return ",\"" + chiave + "\":" + std::to_string(n);
}

void scrivi_riga(const std::string& riga) {
  std::fwrite(riga.data(), 1, riga.size(), uscita);
  std::fputc('\n', uscita);
  std::fflush(uscita);
}

}  // namespace

void apri_misura(const std::string& operazione, const std::string& struttura, bool ordine) {
  const std::string nome = struttura.empty() ? operazione : operazione + " su " + struttura;
  origine_corrente = -1;
  for (std::size_t i = 0; i < origini.size() && origine_corrente < 0; ++i)
    if (origini[i] == nome) origine_corrente = static_cast<std::int16_t>(i);
  if (origine_corrente < 0) {
    origini.push_back(nome);
    origine_corrente = static_cast<std::int16_t>(origini.size() - 1);
  }
  conti = Conti();
  in_ordine = ordine;
  n_rilasciati = 0;
}

Conti chiudi_misura(const char* mancante) {
  chiamate = 0;  // a missing call leaves its wrapper's step by an exception
  Conti c = std::move(conti);
  c.rilasciati.assign(rilasciati, rilasciati + n_rilasciati);
  for (const Blocco& b : c.rilasciati) c.sconosciuti += b.sconosciuto ? 1 : 0;
  if (mancante != nullptr) c.mancante = mancante;
  conti = Conti();
  n_rilasciati = 0;
  in_ordine = false;
  return c;
}

void nomina(const void* blocco, long long valore) {
  Blocco b;
  if (const Posto* c = cerca(blocco)) b = c->b;
  b.nominato = true;
  b.valore = static_cast<std::int32_t>(valore);
  metti(blocco, b);
}

void nomina_unico(const Conti& c, long long valore) {
  if (c.allocazioni == 1 && c.rilasci == 0) nomina(c.ultimo, valore);
}

std::string origine(const Blocco& b) {
  return b.origine < 0 ? "fuori dalle operazioni della classe"
                       : origini[static_cast<std::size_t>(b.origine)];
}

std::string blocchi(long long n) {
  if (n == 0) return "nessun blocco";
  return n == 1 ? "1 blocco" : std::to_string(n) + " blocchi";
}

std::string memoria(const Conti& c) {
  if (c.allocazioni == 0 && c.rilasci == 0) return "";
  const std::string alloca = c.allocazioni > 0 ? "alloca " + blocchi(c.allocazioni) : "";
  const std::string rilascia = c.rilasci > 0 ? "rilascia " + blocchi(c.rilasci) : "";
  return " (" + alloca + (alloca.empty() || rilascia.empty() ? "" : ", ") + rilascia + ")";
}

passopasso::Passo passo(const std::string& fase, const std::string& operazione,
                        const std::string& struttura, std::string testo) {
  passopasso::Passo p;
  p.fase = fase;
  p.operazione = operazione;
  p.struttura = struttura;
  p.testo = std::move(testo);
  return p;
}

std::string avvia(int argc, char** argv, const char* programma) {
  programma_ = programma;
  if (argc != 3) {
    std::fprintf(stderr, "uso: %s <ingresso> <uscita>\n", argv[0]);
    std::exit(2);
  }
  std::ifstream in(argv[1], std::ios::binary);
  uscita = std::fopen(argv[2], "wb");
  if (!in || uscita == nullptr) {
    std::fprintf(stderr, "%s: impossibile aprire %s o %s\n", argv[0], argv[1], argv[2]);
    std::exit(2);
  }
  verifica::memoria::sorveglia(sentinella);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void scrivi(passopasso::Passo p, const Conti& c, const std::string& fissato) {
  if (fasi.empty() || fasi.back().fase != p.fase) fasi.push_back({p.fase, 0, 0, 0});
  fasi.back().allocazioni += c.allocazioni;
  fasi.back().rilasci += c.rilasci;
  p.allocazioni = fasi.back().allocazioni;
  p.rilasci = fasi.back().rilasci;
  if (!c.mancante.empty())
    p.testo += " La tua classe non ha " + c.mancante +
               " come la chiama l'esercizio: il passo si ferma lì.";
  if (c.sconosciuti > 0)
    p.testo += " Rilascia " + blocchi(c.sconosciuti) +
               " che non " + (c.sconosciuti == 1 ? "era" : "erano") +
               " allocati: un rilascio ripetuto.";
  passopasso::accorcia(p.percorso, p.percorso_in_tutto);
  passopasso::accorcia(p.valori, p.valori_in_tutto);
  // The step's object as the modules' answer writes it, open for the fields of its own.
  std::string riga = passopasso::json_passo(p);
  riga.pop_back();
  riga += elemento_json("allocazioni_del_passo", c.allocazioni) +
          elemento_json("rilasci_del_passo", c.rilasci);
  if (!fissato.empty()) riga += ",\"fissato\":" + passopasso::json_testo(fissato);
  scrivi_riga(riga + "}");
}

void scrivi_rilasci(const passopasso::Passo& modello, const Conti& c, const std::string& fissato,
                    std::string (*nome)(long long)) {
  if (c.rilasciati.empty()) {
    passopasso::Passo p = modello;
    p.testo = (modello.testo.empty() ? "" : modello.testo + " ") + modello.operazione +
              " non rilascia nulla" +
              (c.allocazioni > 0 ? ", e alloca " + blocchi(c.allocazioni) : std::string()) + ".";
    scrivi(std::move(p), c, fissato);
    return;
  }
  for (std::size_t i = 0; i < c.rilasciati.size(); ++i) {
    const Blocco& b = c.rilasciati[i];
    passopasso::Passo p = modello;
    p.testo = (modello.testo.empty() ? "" : modello.testo + " ") + modello.operazione +
              " rilascia ";
    if (b.nominato) {
      p.testo += nome(b.valore);
      p.percorso = {b.valore};
    } else {
      p.testo += "un blocco allocato " +
                 (b.origine < 0 ? origine(b) : "da " + origine(b));
    }
    p.testo += " (" + std::to_string(i + 1) + " di " + std::to_string(c.rilasciati.size()) + ").";
    Conti uno;
    uno.allocazioni = i == 0 ? c.allocazioni : 0;
    uno.rilasci = 1;
    uno.sconosciuti = b.sconosciuto ? 1 : 0;
    scrivi(std::move(p), uno, fissato);
  }
}

void fine(std::size_t elementi) {
  std::string riga = "{\"fine\":true,\"programma\":" + passopasso::json_testo(programma_) +
                     ",\"elementi\":" + std::to_string(elementi) +
                     ",\"conteggi\":" + passopasso::json_conteggi(fasi);
  scrivi_riga(riga + ",\"disaccordi\":[]}");
  std::fclose(uscita);
  uscita = nullptr;
}

}  // namespace vista

// ---- quadro.h's frame, as the class view needs it ----

namespace verifica {

Passo::Passo(const char*) { ++vista::chiamate; }
Passo::~Passo() {
  if (vista::chiamate > 0) --vista::chiamate;
}

void mancante(const char* operazione) { throw vista::Mancante{operazione}; }

// Istanza measures its constructions and destructions through these: here the watch of the
// step around them does.
void inizia_misura() {}
Misura fine_misura() { return Misura(); }

// A release of a block not alive: memoria.cpp then leaves it to no one, so the run goes on and the
// step says it.
void memoria::rilascio_sconosciuto(const void*) {
  if (vista::chiamate > 0 && vista::in_ordine && vista::n_rilasciati > 0)
    vista::rilasciati[vista::n_rilasciati - 1].sconosciuto = true;
  else if (vista::chiamate > 0)
    ++vista::conti.sconosciuti;
}

}  // namespace verifica
