// The verdict of a case and the file of results (esiti.h).
//
// The plain build judges everything: each step's output against what the case expected of it,
// the case's own checks, a second release, the way the child ended, the blocks left at the end.
// The earliest step with a fault gives the verdict. The sanitizer build judges memory only: a
// sanitizer's report, or blocks left at the end; its faults of other kinds are the plain build's.
#include "esiti.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace verifica {

namespace {

// What a judge concludes of one case. It starts as "giusto" with empty texts, so a judge that
// finds nothing has only `perche` to fill in. `esito` points at string literals, and
// Esiti::aggiungi may still change it after the judges.
struct Giudizio {
  const char* esito = "giusto";
  std::string perche;
  std::string atteso;
  std::string ottenuto;
};

// A `k` outside 0..ultimo() names the start of the case instead of indexing `passi`, so a case
// with no step yet still gets a sentence.
std::string nome_passo(const Registro& r, int k) {
  if (k < 0 || k > r.ultimo()) return "all'inizio del caso";
  return r.passi[static_cast<std::size_t>(k)].nome;
}

const char* nome_segnale(int s) {
  switch (s) {
    case SIGSEGV:
      return "accesso non valido alla memoria";
    case SIGBUS:
      return "accesso non valido alla memoria";
    case SIGABRT:
      return "interruzione con abort";
    case SIGFPE:
      return "errore aritmetico";
    case SIGILL:
      return "istruzione non valida";
    case SIGKILL:
      return "ucciso";
    default:
      return "terminazione";
  }
}

// Two ways of being stopped count alike: a stop recorded in `fermato_ms` (negative when there was
// none), and death by one of the signals that CPU timers and CPU limits send. WTERMSIG has a
// meaning only once WIFSIGNALED holds, hence the order of the test.
bool fermato_per_tempo(const Fine& f) {
  return f.fermato_ms >= 0 ||
         (WIFSIGNALED(f.stato) && (WTERMSIG(f.stato) == SIGPROF || WTERMSIG(f.stato) == SIGXCPU));
}

// The contract's word for how the child ended.
std::string uscita_json(const Registro& r, const Fine& f) {
  // Too much output is told as a stop as well. With `fermato_ms` at -1 and `cpu_ms` at 120 it
  // gives "fermato dopo 120 ms".
  if (f.troppa_uscita || f.fermato_ms >= 0)
    return "fermato dopo " + std::to_string(f.fermato_ms >= 0 ? f.fermato_ms : f.cpu_ms) + " ms";
  if (fermato_per_tempo(f)) return "fermato dopo " + std::to_string(f.cpu_ms) + " ms";
  // Must come after the time check: SIGPROF and SIGXCPU are signals too, and would otherwise be
  // told as a bare signal number rather than as a stop.
  if (WIFSIGNALED(f.stato)) return "segnale " + std::to_string(WTERMSIG(f.stato));
  const int stato = WEXITSTATUS(f.stato);
  // Status 0 alone is not enough. A child that calls exit(0) halfway, with neither `finito` nor
  // `chiuso` set, is told as "stato 0".
  if (stato == 0 && (r.finito || r.chiuso)) return "normale";
  return "stato " + std::to_string(stato);
}

// The same in a sentence, for an end the case did not expect.
std::string descrivi_fine(const Fine& f) {
  if (f.troppa_uscita) return "scrive senza fine: fermato dopo 4 MiB di uscita";
  if (fermato_per_tempo(f))
    return "non termina: fermato dopo " +
           std::to_string(f.fermato_ms >= 0 ? f.fermato_ms : f.cpu_ms) + " ms";
  if (WIFSIGNALED(f.stato))
    return "si interrompe con il segnale " + std::to_string(WTERMSIG(f.stato)) + " (" +
           nome_segnale(WTERMSIG(f.stato)) + ")";
  // A process's exit status keeps only the low 8 bits, so exit(-1) arrives here as 255.
  if (WEXITSTATUS(f.stato) == 255) return "termina il processo con exit(-1)";
  return "termina il processo con lo stato " + std::to_string(WEXITSTATUS(f.stato));
}

// Where two outputs first differ, in words.
std::string differenza(const std::string& atteso, const std::string& ottenuto) {
  // `i` ends as the length of the common prefix, and which string it exhausts picks the sentence.
  // The two strings must differ: equal ones would be told as 0 missing newlines. For "12\n"
  // against "12", `i` is 2 and the rest is "\n", so only the final newline is missing.
  std::size_t i = 0;
  while (i < atteso.size() && i < ottenuto.size() && atteso[i] == ottenuto[i]) ++i;
  if (i == ottenuto.size()) {
    const std::string resto = atteso.substr(i);
    if (resto == "\n") return "manca l'a capo finale";
    // Missing newlines are counted, since quoting them would show the reader nothing useful: a
    // rest of "\n\n" gives 2.
    if (resto.find_first_not_of('\n') == std::string::npos)
      return "mancano " + std::to_string(resto.size()) + " a capo alla fine";
    return "manca \"" + visibile(resto) + "\" alla fine";
  }
  if (i == atteso.size()) return "scrive in più \"" + visibile(ottenuto.substr(i)) + "\"";
  // Positions are told from 1: "abc" against "abd" stops at `i` = 2 and says 3.
  return "differisce dal carattere " + std::to_string(i + 1);
}

// A step's output runs from its own `inizio` to the next step's, or to the end of the whole output
// for the last one. With steps starting at 0 and 5 and 9 bytes in all, step 0 has bytes 0 to 4 and
// step 1 has 5 to 8. `k` must be a valid step.
std::string uscita_del_passo(const Registro& r, const std::string& uscita, int k) {
  const std::size_t inizio = r.passi[static_cast<std::size_t>(k)].inizio;
  const std::size_t fine =
      k < r.ultimo() ? r.passi[static_cast<std::size_t>(k) + 1].inizio : uscita.size();
  return uscita.substr(inizio, fine - inizio);
}

// The first step whose output is not the expected one, as a fault; -1 when none. The last step
// counts only when the case ran to its end or the step ended the process as it had to.
Rilievo prima_uscita_diversa(const Registro& r, const std::string& uscita, bool ultimo_intero) {
  Rilievo d;
  // A last step that was cut short may have written only part of its text, so comparing it would
  // report a difference that is just the interruption.
  const int fino = ultimo_intero ? r.ultimo() : r.ultimo() - 1;
  for (int k = 0; k <= fino; ++k) {
    const std::string& atteso = r.passi[static_cast<std::size_t>(k)].uscita;
    const std::string ottenuto = uscita_del_passo(r, uscita, k);
    // A step marked `libera` may write anything: its output is never compared.
    if (atteso == ottenuto || r.passi[static_cast<std::size_t>(k)].libera) continue;
    const std::string nome = nome_passo(r, k);
    d.passo = k;
    d.atteso = atteso;
    d.ottenuto = ottenuto;
    if (atteso.empty())
      d.perche = nome + " non deve scrivere nulla e scrive \"" + visibile(ottenuto) + "\"";
    else if (ottenuto.empty())
      d.perche = nome + " non scrive nulla invece di \"" + visibile(atteso) + "\"";
    else
      d.perche = nome + " scrive \"" + visibile(ottenuto) + "\" invece di \"" + visibile(atteso) +
                 "\": " + differenza(atteso, ottenuto);
    return d;
  }
  return d;
}

// Whether the child ended the process at its last step with the status that step expected.
bool fine_come_attesa(const Registro& r, const Fine& f) {
  // `finito` means that the last step returned, so it cannot have ended the process. The test for
  // no steps protects the back() below.
  if (r.finito || r.passi.empty() || fermato_per_tempo(f) || f.troppa_uscita) return false;
  const int attesa = r.passi.back().fine;
  // A negative `fine` means that the step is expected to return. WIFEXITED is asked first because
  // WEXITSTATUS means nothing for a child killed by a signal.
  return attesa >= 0 && WIFEXITED(f.stato) && WEXITSTATUS(f.stato) == attesa;
}

// A step that had to end the process and returned, or an end the case did not expect.
Rilievo fine_sbagliata(const Registro& r, const Fine& f) {
  Rilievo d;
  // When the case did not finish, the last step is the one the child ended in. It did not return,
  // so it is left to the checks after the loop.
  const int fino = r.finito ? r.ultimo() : r.ultimo() - 1;
  for (int k = 0; k <= fino; ++k) {
    const int attesa = r.passi[static_cast<std::size_t>(k)].fine;
    if (attesa < 0) continue;
    d.passo = k;
    d.perche = nome_passo(r, k) + " ritorna al chiamante invece di terminare il processo con " +
               (attesa == 255 ? std::string("exit(-1)") : "lo stato " + std::to_string(attesa));
    d.atteso = attesa == 255 ? "exit(-1)" : "stato " + std::to_string(attesa);
    d.ottenuto = "ritorna";
    return d;
  }
  if (r.finito || r.chiuso || fine_come_attesa(r, f)) return d;
  d.passo = r.ultimo();
  const std::string come = descrivi_fine(f);
  const int attesa = r.passi.empty() ? -1 : r.passi.back().fine;
  d.perche = attesa >= 0 ? nome_passo(r, d.passo) + " deve terminare il processo con " +
                               (attesa == 255 ? std::string("exit(-1)")
                                              : "lo stato " + std::to_string(attesa)) +
                               ", invece " + come
                         : nome_passo(r, d.passo) + ": " + come;
  d.ottenuto = come;
  return d;
}

// A negative `passo` means no fault. The comparison is strict, so at the same step the fault
// offered first stays: with one at step 3 already chosen, another at 3 is ignored and one at 2
// replaces it. The order of the calls in giudica is therefore the priority.
void prendi_se_prima(Rilievo& scelto, const Rilievo& altro) {
  if (altro.passo >= 0 && (scelto.passo < 0 || altro.passo < scelto.passo)) scelto = altro;
}

// A name that is not in the table is returned as it is, so the message still names the operation.
std::string firma_di(const Operazione* operazioni, std::size_t quante, const std::string& nome) {
  for (std::size_t i = 0; i < quante; ++i)
    if (nome == operazioni[i].nome) return operazioni[i].firma;
  return nome;
}

std::string manca(const Registro& r, const Operazione* operazioni, std::size_t quante) {
  return "manca l'operazione " + r.mancante + " come la chiama l'esercizio (" +
         firma_di(operazioni, quante, r.mancante) + ")";
}

std::string blocchi_rimasti(long vivi) {
  return vivi == 1
             ? "alla fine del caso resta 1 blocco non rilasciato"
             : "alla fine del caso restano " + std::to_string(vivi) + " blocchi non rilasciati";
}

Giudizio da_rilievo(const char* esito, const Rilievo& d) {
  Giudizio g;
  g.esito = esito;
  g.perche = d.perche;
  g.atteso = d.atteso;
  g.ottenuto = d.ottenuto;
  return g;
}

// The plain build's verdict.
Giudizio giudica(const Registro& r, const std::string& uscita, const Fine& f,
                 const Operazione* operazioni, std::size_t quante) {
  Giudizio g;
  // Asked before all else: a missing operation makes the case unverified, whatever faults were
  // also recorded.
  if (!r.mancante.empty()) {
    g.esito = "non verificato";
    g.perche = manca(r, operazioni, quante) + ": il caso non è verificato";
    return g;
  }
  // At one step, the order of the checks: a second release, the end, the output, the values.
  Rilievo primo;
  if (r.doppio >= 0)
    primo = {r.doppio, nome_passo(r, r.doppio) + " rilascia un blocco già rilasciato", "", ""};
  prendi_se_prima(primo, fine_sbagliata(r, f));
  prendi_se_prima(primo, prima_uscita_diversa(r, uscita, r.finito || fine_come_attesa(r, f)));
  prendi_se_prima(primo, r.fallimento);
  // Blocks left count only when the case ran to its end without another fault. A run that was
  // interrupted leaves blocks behind because its releases were never reached.
  if (primo.passo < 0 && r.finito && r.vivi > 0)
    primo = {r.ultimo(), blocchi_rimasti(r.vivi), "0", std::to_string(r.vivi)};
  if (primo.passo >= 0) return da_rilievo("sbagliato", primo);
  // A note is told only when no fault was found, so it cannot hide one.
  if (r.nota.passo >= 0) return da_rilievo("nota", r.nota);
  g.perche = "come vuole l'esercizio";
  return g;
}

// A file that cannot be opened reads as empty, which errore_del_rapporto takes as no error: a run
// that left no report needs no case of its own.
std::string leggi_file(const std::string& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool contiene(const std::string& testo, const char* parola) {
  return testo.find(parola) != std::string::npos;
}

// The kind of memory error a sanitizer's report tells, in words; empty when it tells none.
std::string errore_del_rapporto(const std::string& t) {
  // Here the leak checker itself failed, which says nothing about the program. The first match
  // returns throughout, so the specific errors must stay above the general ones.
  if (contiene(t, "LeakSanitizer has encountered a fatal error")) return "";
  if (contiene(t, "attempting double-free")) return "rilascia due volte lo stesso blocco";
  if (contiene(t, "heap-use-after-free"))
    return contiene(t, "WRITE of size") ? "scrive in un blocco già rilasciato"
                                        : "legge un blocco già rilasciato";
  if (contiene(t, "buffer-overflow"))
    return contiene(t, "WRITE of size") ? "scrive oltre la fine di un blocco"
                                        : "legge oltre la fine di un blocco";
  // This does not match "stack-buffer-overflow", which the test for "buffer-overflow" has already
  // taken.
  if (contiene(t, "stack-overflow")) return "esaurisce lo stack (una ricorsione troppo profonda)";
  if (contiene(t, "SEGV on unknown address"))
    return "accede a un indirizzo non valido (per esempio un puntatore nullo o non inizializzato)";
  if (contiene(t, "not malloc()-ed")) return "rilascia un indirizzo che non è un blocco allocato";
  if (contiene(t, "ERROR: LeakSanitizer")) return "lascia blocchi non rilasciati";
  const std::size_t ub = t.find("runtime error: ");
  if (ub != std::string::npos) {
    const std::size_t fine = t.find('\n', ub);
    // 15 is the length of "runtime error: ", so the text kept runs from there to the end of the
    // line: "runtime error: division by zero" gives "division by zero". With no newline, `fine` is
    // npos and substr stops at the end of the text.
    return "ha un comportamento indefinito (" + t.substr(ub + 15, fine - ub - 15) + ")";
  }
  // The fallback for AddressSanitizer errors of a kind not named above; moved higher, it would
  // swallow them all.
  if (contiene(t, "ERROR: AddressSanitizer")) return "ha un errore di memoria";
  return "";
}

// The sanitizer build's verdict, on memory only.
Giudizio giudica_memoria(const Caso& caso, const Registro& r, const Fine& f,
                         const std::string& errore, const Operazione* operazioni,
                         std::size_t quante) {
  Giudizio g;
  // Unlike in giudica, a report comes before a missing operation: a memory error already seen
  // stands even if the case could not go on.
  if (!errore.empty()) {
    g.esito = "sbagliato";
    // Leaks are found as the process ends, so they are not blamed on the last step. The test
    // relies on the words errore_del_rapporto uses for a leak: change them there and this must
    // change too.
    const bool alla_fine = r.finito || contiene(errore, "non rilasciati");
    g.perche = (alla_fine ? "alla fine del caso " + std::string(caso.id) + " (dopo " +
                                nome_passo(r, r.ultimo()) + ") "
                          : nome_passo(r, r.ultimo()) + ", nel caso " + caso.id + ", ") +
               errore;
    return g;
  }
  if (!r.mancante.empty()) {
    g.esito = "non verificato";
    g.perche = manca(r, operazioni, quante) + ": la memoria di questo caso non è verificata";
    return g;
  }
  // The count of live blocks catches what is left even when no report told of it.
  if (r.finito && r.vivi > 0) {
    g.esito = "sbagliato";
    g.perche = "nel caso " + std::string(caso.id) + " " + blocchi_rimasti(r.vivi);
    g.atteso = "0";
    g.ottenuto = std::to_string(r.vivi);
    return g;
  }
  // An unexpected end is no memory fault by itself, so here it leaves the case unverified rather
  // than wrong.
  if (!r.finito && !fine_come_attesa(r, f)) {
    g.esito = "non verificato";
    g.perche = nome_passo(r, r.ultimo()) + " " + descrivi_fine(f) +
               ": la memoria di questo caso non è verificata";
    return g;
  }
  g.perche = "nessun errore di memoria";
  return g;
}

// A JSON string: the escapes JSON needs, UTF-8 kept, any other byte as the code point of its value.
std::string json(const std::string& s) {
  std::string o = "\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // How many continuation bytes the lead byte announces. 0x80 to 0xC1 cannot start a valid
    // sequence and give 0; bytes from 0xF5 up would fall into the 2 of the middle test, and the
    // next line clears them.
    std::size_t seguito = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    if (c >= 0xF5) seguito = 0;
    // The whole sequence must fit in the string, and each following byte must have the form
    // 10xxxxxx. "è" is C3 A8: one byte follows, A8 & C0 is 80, and both are copied as they are.
    bool utf8 = c >= 0x80 && seguito > 0 && i + seguito < s.size();
    for (std::size_t j = 1; utf8 && j <= seguito; ++j)
      utf8 = (static_cast<unsigned char>(s[i + j]) & 0xC0) == 0x80;
    if (utf8) {
      o.append(s, i, seguito + 1);
      // The loop's own ++i steps over the lead byte, so only the continuation bytes are skipped
      // here.
      i += seguito;
    } else if (c == '"' || c == '\\') {
      o += '\\';
      o += static_cast<char>(c);
    } else if (c == '\n') {
      o += "\\n";
    } else if (c == '\t') {
      o += "\\t";
    } else if (c < 0x20 || c >= 0x7F) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", c);
      o += u;
    } else {
      o += static_cast<char>(c);
    }
  }
  return o + "\"";
}

}  // namespace

// The table of operations is kept by pointer, not copied, so it must outlive this object.
Esiti::Esiti(const char* pezzo, const Operazione* operazioni, std::size_t quante, bool sanitizer)
    : pezzo_(pezzo), operazioni_(operazioni), quante_(quante), sanitizer_(sanitizer) {}

// Judges one case and keeps its JSON object as text in `casi_`; nothing reaches the results file
// until scrivi. `rapporto` is the report's name inside `cartella`, and only the sanitizer build
// uses it.
void Esiti::aggiungi(const Caso& caso, const Registro& r, const std::string& uscita,
                     const Fine& fine, const std::string& cartella, const std::string& rapporto) {
  std::string tenuto;
  Giudizio g;
  if (sanitizer_) {
    const std::string percorso = cartella + "/" + rapporto;
    const std::string errore = errore_del_rapporto(leggi_file(percorso));
    // A report that tells no error is deleted. One that does is kept, and the results name it
    // without its folder.
    if (errore.empty())
      unlink(percorso.c_str());
    else
      tenuto = rapporto;
    g = giudica_memoria(caso, r, fine, errore, operazioni_, quante_);
  } else {
    g = giudica(r, uscita, fine, operazioni_, quante_);
  }
  // Behaviour the exercise leaves open is told, never judged.
  if (caso.aperto && std::string(g.esito) == "sbagliato") g.esito = "nota";
  std::ostringstream o;
  o << "    { \"id\": " << json(caso.id) << ", \"operazione\": " << json(caso.operazione)
    << ", \"descrizione\": " << json(caso.descrizione) << ",\n      \"esito\": " << json(g.esito)
    << ", \"perche\": " << json(g.perche) << ",\n      \"atteso\": " << json(g.atteso)
    << ", \"ottenuto\": " << json(g.ottenuto)
    << ",\n      \"uscita\": " << json(uscita_json(r, fine)) << ", \"tempo_ms\": " << fine.cpu_ms
    << ", \"allocazioni\": " << r.allocazioni << ", \"rilasci\": " << r.rilasci;
  // The field exists only in the sanitizer build's results, and is null when no report was kept.
  if (sanitizer_)
    o << ",\n      \"rapporto_sanitizer\": " << (tenuto.empty() ? "null" : json(tenuto));
  o << " }";
  casi_.push_back(o.str());
}

bool Esiti::scrivi(const std::string& percorso) const {
  std::ofstream file(percorso, std::ios::binary);
  file << "{ \"versione\": 1, \"pezzo\": " << json(pezzo_) << ",\n  \"mancanti\": [";
  // `primo` places the commas and, after the loop, tells whether the list stayed empty and closes
  // on the same line.
  bool primo = true;
  for (std::size_t i = 0; i < quante_; ++i) {
    if (operazioni_[i].presente) continue;
    file << (primo ? "\n" : ",\n") << "    { \"operazione\": " << json(operazioni_[i].nome)
         << ", \"firma\": " << json(operazioni_[i].firma) << " }";
    primo = false;
  }
  file << (primo ? "],\n" : "\n  ],\n") << "  \"casi\": [";
  for (std::size_t i = 0; i < casi_.size(); ++i) file << (i ? ",\n" : "\n") << casi_[i];
  file << (casi_.empty() ? "] }\n" : "\n  ] }\n");
  // Closing before the test flushes what is still buffered, so a failed last write shows in the
  // result too. If the file never opened, the writes above did nothing and the result is false.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace verifica
