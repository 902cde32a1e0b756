// What the step views' tests share: the steps of a phase, the JSON text the page parses read back
// and checked field by field against the answer, and the counts the sentences write checked for
// their agreement.
#ifndef TESTS_PASSI_PASSI_PROVA_H
#define TESTS_PASSI_PASSI_PROVA_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "passi.h"
#include "passi_comune.h"

namespace prova {

// The steps of one phase, in order.
inline std::vector<const passopasso::Passo*> della_fase(const passopasso::Esito& e,
                                                        const std::string& fase) {
  std::vector<const passopasso::Passo*> passi;
  for (const passopasso::Passo& p : e.passi)
    if (p.fase == fase) passi.push_back(&p);
  return passi;
}

// The counts of a phase (all zero when it has none).
inline passopasso::Conteggio conteggio(const passopasso::Esito& e, const std::string& fase) {
  for (const passopasso::Conteggio& c : e.conteggi)
    if (c.fase == fase) return c;
  return {fase, 0, 0, 0};
}

// A JSON value as the page's JSON.parse sees it: numbers (integers here), texts, booleans, arrays
// and objects.
struct Json {
  enum Tipo { nulla, vero_falso, numero, testo, lista, oggetto } tipo = nulla;
  bool b = false;
  long long n = 0;
  std::string s;
  std::vector<Json> elementi;
  std::map<std::string, Json> campi;

  bool ha(const std::string& k) const { return campi.count(k) != 0; }
  const Json& operator[](const std::string& k) const { return campi.at(k); }
  std::vector<long long> numeri() const {
    std::vector<long long> v;
    for (const Json& x : elementi) v.push_back(x.n);
    return v;
  }
};

// A reader of the JSON the step views write; throws on anything else.
class LettoreJson {
 public:
  explicit LettoreJson(const std::string& t) : t_(t) {}
  Json leggi() {
    Json v = valore();
    spazi();
    if (i_ != t_.size()) throw std::runtime_error("JSON: testo dopo il valore");
    return v;
  }

 private:
  void spazi() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n')) ++i_;
  }
  char prendi() {
    if (i_ >= t_.size()) throw std::runtime_error("JSON: fine inattesa");
    return t_[i_++];
  }
  void atteso(char c) {
    spazi();
    if (prendi() != c) throw std::runtime_error(std::string("JSON: atteso ") + c);
  }
  std::string stringa() {
    atteso('"');
    std::string s;
    for (char c = prendi(); c != '"'; c = prendi()) {
      if (c != '\\') {
        if (static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("JSON: controllo crudo");
        s += c;
        continue;
      }
      const char e = prendi();
      if (e == 'u') {
        const std::string h = t_.substr(i_, 4);
        i_ += 4;
        s += static_cast<char>(std::stoi(h, nullptr, 16));
      } else if (e == '"' || e == '\\' || e == '/') {
        s += e;
      } else {
        throw std::runtime_error("JSON: escape sconosciuto");
      }
    }
    return s;
  }
  // The members of an object or array after its opening character, each read by `uno`, up to
  // `fine`.
  template <typename Uno>
  void elementi(char fine, Uno uno) {
    ++i_;
    spazi();
    if (i_ < t_.size() && t_[i_] == fine) {
      ++i_;
      return;
    }
    for (;;) {
      uno();
      spazi();
      const char d = prendi();
      if (d == fine) return;
      if (d != ',') throw std::runtime_error(std::string("JSON: atteso , o ") + fine);
    }
  }
  Json valore() {
    spazi();
    Json v;
    const char c = i_ < t_.size() ? t_[i_] : '\0';
    if (c == '{') {
      v.tipo = Json::oggetto;
      elementi('}', [&] {
        const std::string k = stringa();
        atteso(':');
        if (v.campi.count(k) != 0) throw std::runtime_error("JSON: campo ripetuto " + k);
        v.campi[k] = valore();
      });
    } else if (c == '[') {
      v.tipo = Json::lista;
      elementi(']', [&] { v.elementi.push_back(valore()); });
    } else if (c == '"') {
      v.tipo = Json::testo;
      v.s = stringa();
    } else if (t_.compare(i_, 4, "true") == 0 || t_.compare(i_, 5, "false") == 0) {
      v.tipo = Json::vero_falso;
      v.b = t_[i_] == 't';
      i_ += v.b ? 4 : 5;
    } else {
      v.tipo = Json::numero;
      std::size_t fatti = 0;
      v.n = std::stoll(t_.substr(i_), &fatti);
      i_ += fatti;
    }
    return v;
  }
  const std::string& t_;
  std::size_t i_ = 0;
};

// The JSON of `e` read back: every field of every step and count what the answer holds, the
// optional ones there exactly when set.
inline void json_come_esito(const passopasso::Esito& e) {
  const std::string testo = passopasso::json(e);
  Json j;
  ASSERT_NO_THROW(j = LettoreJson(testo).leggi()) << testo;
  EXPECT_EQ(j["programma"].s, e.programma);
  EXPECT_EQ(j["elementi"].n, static_cast<long long>(e.elementi));
  EXPECT_EQ(j["totale"].n, static_cast<long long>(e.numero));
  EXPECT_EQ(j["da"].n, static_cast<long long>(e.passi.empty() ? e.numero : e.da));
  ASSERT_EQ(j["fasi"].elementi.size(), e.fasi.size());
  for (std::size_t i = 0; i < e.fasi.size(); ++i) {
    const Json& f = j["fasi"].elementi[i];
    EXPECT_EQ(f["fase"].s, e.fasi[i].fase);
    EXPECT_EQ(f["primo"].n, static_cast<long long>(e.fasi[i].primo));
    EXPECT_EQ(f["passi"].n, static_cast<long long>(e.fasi[i].passi));
    EXPECT_EQ(f["letti"].n, e.fasi[i].letti);
  }
  // The stretches, each as "operation first count".
  std::vector<std::string> letti, attesi;
  for (const Json& r : j["tratti"].elementi)
    letti.push_back(r["operazione"].s + " " + std::to_string(r["primo"].n) + " " +
                    std::to_string(r["passi"].n));
  for (const passopasso::Tratto& r : e.tratti)
    attesi.push_back(r.operazione + " " + std::to_string(r.primo) + " " + std::to_string(r.passi));
  EXPECT_EQ(letti, attesi);
  ASSERT_EQ(j["passi"].elementi.size(), e.passi.size());
  for (std::size_t i = 0; i < e.passi.size(); ++i) {
    const passopasso::Passo& p = e.passi[i];
    const Json& q = j["passi"].elementi[i];
    const std::string n = "passo " + std::to_string(i + 1);
    EXPECT_EQ(q["fase"].s, p.fase) << n;
    EXPECT_EQ(q["operazione"].s, p.operazione) << n;
    EXPECT_EQ(q["testo"].s, p.testo) << n;
    EXPECT_EQ(q["osservato"].b, p.osservato) << n;
    EXPECT_EQ(q["percorso"].numeri(), p.percorso) << n;
    EXPECT_EQ(q["valori"].numeri(), p.valori) << n;
    EXPECT_EQ(q["allocazioni"].n, p.allocazioni) << n;
    EXPECT_EQ(q["rilasci"].n, p.rilasci) << n;
    const auto numero = [&](const char* k, long long v) {
      EXPECT_EQ(q.ha(k), v >= 0) << n << ": " << k;
      if (q.ha(k)) {
        EXPECT_EQ(q[k].n, v) << n << ": " << k;
      }
    };
    numero("attese_allocazioni", p.attese_allocazioni);
    numero("attesi_rilasci", p.attesi_rilasci);
    numero("allocazioni_proprie", p.allocazioni_proprie);
    numero("rilasci_propri", p.rilasci_propri);
    numero("percorso_in_tutto", p.percorso_in_tutto);
    numero("valori_in_tutto", p.valori_in_tutto);
    const auto parole = [&](const char* k, const std::string& v) {
      EXPECT_EQ(q.ha(k), !v.empty()) << n << ": " << k;
      if (q.ha(k)) {
        EXPECT_EQ(q[k].s, v) << n << ": " << k;
      }
    };
    parole("nome_percorso", p.nome_percorso);
    parole("nome_valori", p.nome_valori);
    parole("struttura", p.struttura);
    parole("disaccordo", p.disaccordo);
    EXPECT_EQ(q.ha("stato"), p.con_stato) << n;
    if (q.ha("stato")) {
      EXPECT_EQ(q["stato"].numeri(), p.stato) << n;
    }
  }
  ASSERT_EQ(j["conteggi"].elementi.size(), e.conteggi.size());
  for (std::size_t i = 0; i < e.conteggi.size(); ++i) {
    const Json& c = j["conteggi"].elementi[i];
    EXPECT_EQ(c["fase"].s, e.conteggi[i].fase);
    EXPECT_EQ(c["allocazioni"].n, e.conteggi[i].allocazioni);
    EXPECT_EQ(c["rilasci"].n, e.conteggi[i].rilasci);
    EXPECT_EQ(c["chiamate"].n, e.conteggi[i].chiamate);
  }
  ASSERT_EQ(j["disaccordi"].elementi.size(), e.disaccordi.size());
  for (std::size_t i = 0; i < e.disaccordi.size(); ++i)
    EXPECT_EQ(j["disaccordi"].elementi[i].s, e.disaccordi[i]);
}

// The phases of a whole answer, in the order of its steps: each the run of its steps, the next
// starting where it ends, their names `attese`; and the stretches of one operation likewise, each
// the run of its steps inside one phase.
inline void fasi_in_ordine(const passopasso::Esito& e, const std::vector<std::string>& attese) {
  std::vector<std::string> nomi;
  std::size_t primo = 0;
  for (const passopasso::Fase& f : e.fasi) {
    nomi.push_back(f.fase);
    EXPECT_EQ(f.primo, primo) << f.fase;
    EXPECT_GT(f.passi, 0u) << f.fase;
    for (std::size_t i = f.primo; i < f.primo + f.passi && i < e.passi.size(); ++i)
      EXPECT_EQ(e.passi[i].fase, f.fase) << "passo " << i + 1;
    primo += f.passi;
  }
  EXPECT_EQ(nomi, attese);
  EXPECT_EQ(primo, e.passi.size());
  EXPECT_EQ(e.numero, e.passi.size());
  primo = 0;
  for (const passopasso::Tratto& r : e.tratti) {
    EXPECT_EQ(r.primo, primo) << r.operazione;
    for (std::size_t i = r.primo; i < r.primo + r.passi && i < e.passi.size(); ++i) {
      EXPECT_EQ(e.passi[i].operazione, r.operazione) << "passo " << i + 1;
      EXPECT_EQ(e.passi[i].fase, e.passi[r.primo].fase) << "passo " << i + 1;
    }
    if (r.primo + r.passi < e.passi.size() && r.primo + r.passi > 0) {
      const passopasso::Passo& dopo = e.passi[r.primo + r.passi];
      const passopasso::Passo& ultimo = e.passi[r.primo + r.passi - 1];
      EXPECT_TRUE(dopo.fase != ultimo.fase || dopo.operazione != ultimo.operazione)
          << "tratto che finisce al passo " << r.primo + r.passi;
    }
    primo += r.passi;
  }
  EXPECT_EQ(primo, e.passi.size());
}

// The answers of `vista` for `testo` with a few windows, the last steps among them, against the
// whole answer: the same steps where they are kept, and all else the same (the phases, their counts
// and costs, the stretches, the disagreements).
inline void finestre_come_intero(passopasso::Esito (*vista)(const std::string&, bool,
                                                             const passopasso::Finestra&),
                                 const std::string& testo, bool finito) {
  const passopasso::Esito intero = vista(testo, finito, {});
  const long long n = static_cast<long long>(intero.numero);
  ASSERT_GT(n, 6) << testo;
  std::vector<passopasso::Finestra> finestre = {
      {0, 3}, {n / 2 - 2, 5}, {n - 4, 10}, {n + 5, 3}, {-1, 4}, {-1, static_cast<std::size_t>(n)}};
  // Inside the first phase, from the first step of each, and ending with the last of each.
  ASSERT_FALSE(intero.fasi.empty());
  finestre.push_back({static_cast<long long>(intero.fasi[0].passi / 2), 4});
  for (const passopasso::Fase& f : intero.fasi) {
    finestre.push_back({static_cast<long long>(f.primo), 3});
    finestre.push_back({static_cast<long long>(f.primo + f.passi) - 2, 2});
  }
  // Each window made from nothing known, and from the summary of the whole answer (the page's
  // requests after its first), which ends the replay with the window and may run what comes
  // before it with counts only.
  const passopasso::Sommario sommario = intero.sommario();
  for (const passopasso::Finestra& f : finestre) {
    const std::size_t da = f.da >= 0 ? static_cast<std::size_t>(f.da)
                                     : static_cast<std::size_t>(std::max(0LL, n - static_cast<long long>(f.quanti)));
    passopasso::Esito atteso = intero;
    atteso.da = da;
    atteso.passi.clear();
    for (std::size_t i = da; i < da + f.quanti && i < intero.passi.size(); ++i)
      atteso.passi.push_back(intero.passi[i]);
    for (const passopasso::Sommario* noto : {static_cast<const passopasso::Sommario*>(nullptr), &sommario}) {
      const passopasso::Esito parte = passopasso::finestra_di(vista, testo, finito, f, noto);
      EXPECT_EQ(passopasso::json(parte), passopasso::json(atteso))
          << "finestra da " << f.da << ", " << f.quanti << " passi" << (noto ? ", sommario noto" : "");
    }
  }
}

// What the program does after its final pause comes last: no step of another phase after the first
// of the release. And every block the phases allocate, the release included, is given back.
inline void rilascio_per_ultimo_e_pareggio(const passopasso::Esito& e) {
  bool rilascio = false;
  for (const passopasso::Passo& p : e.passi) {
    if (p.fase == passopasso::fase_rilascio) rilascio = true;
    EXPECT_TRUE(!rilascio || p.fase == passopasso::fase_rilascio) << p.fase << ": " << p.testo;
  }
  long long allocazioni = 0, rilasci = 0;
  for (const passopasso::Conteggio& c : e.conteggi) {
    allocazioni += c.allocazioni;
    rilasci += c.rilasci;
  }
  EXPECT_EQ(allocazioni, rilasci);
  ASSERT_FALSE(e.conteggi.empty());
  EXPECT_EQ(e.conteggi.back().fase, passopasso::fase_rilascio);
}

// Each count a step's sentence writes agrees with its noun, and none is zero: "1 nodo", "3 nodi",
// and a zero said in words.
inline void parole_accordate(const passopasso::Esito& e) {
  static const std::regex uno(
      "(^|[^0-9.,])1 (allocazioni|rilasci|nodi|elementi|caratteri|pezzi|archi|spazi)\\b");
  static const std::regex zero(
      "(^|[^0-9.,-])0 (allocazion|rilasc|nod|element|caratter|pezz|arch|spazi)");
  static const std::regex molti(
      "(^|[^0-9.,])([2-9]|[1-9][0-9]+) (allocazione|rilascio|nodo|elemento|carattere|pezzo|arco|"
      "spazio)\\b");
  for (const passopasso::Passo& p : e.passi) {
    EXPECT_FALSE(std::regex_search(p.testo, uno)) << p.testo;
    EXPECT_FALSE(std::regex_search(p.testo, zero)) << p.testo;
    EXPECT_FALSE(std::regex_search(p.testo, molti)) << p.testo;
    EXPECT_EQ(p.testo.find("di la "), std::string::npos) << p.testo;
  }
}

}  // namespace prova

#endif
