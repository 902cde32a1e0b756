// The frame every driver of verifica/prove/ stands on: the command line, one child process per
// case, what a case may say from inside its child, the detection of the operations a class or a
// header offers, and the file of results.
//
// A driver is a table of cases (Caso) and a table of the operations of the exercise (Operazione),
// handed to principale(). Each case runs in a child of its own: its standard output (file
// descriptor 1, so printf counts as well as cout) is captured through a pipe, its standard input
// is empty unless the case gives one (ingresso), its CPU time is limited. Inside the child a case
// is a sequence of steps (Passo), one per call of an operation under test; each step must write on
// standard output exactly what the case said before it (scrivera: nothing, unless said), and may
// end the process only where the case said so (terminera). The parent compares the whole output
// with the steps' expected outputs and names the first step that differs, crashes, hangs or exits.
//
// Every call of an operation goes through a wrapper made by VERIFICA_OPERAZIONE or
// VERIFICA_SERVIZIO: it opens the step and, when the class or the header does not take the
// exercise's call (a missing operation, other parameters, a result of another kind), ends the case
// as "non verificato" instead of failing to compile. ha_<nome><...> says the same at compile time,
// for the table of operations.
#ifndef VERIFICA_QUADRO_H
#define VERIFICA_QUADRO_H

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace verifica {

// One case of a driver's table. `aperto`: the exercise leaves this behaviour to the implementer,
// so whatever happens is told as a note, never as a fault.
struct Caso {
  const char* id;
  const char* operazione;
  const char* descrizione;
  void (*esegui)();
  bool aperto;
};

// An operation of the exercise with its signature as the exercise gives it, whether the code
// under test takes that call, and, for one the exercise makes a constant member, whether it takes
// it on a constant object too.
struct Operazione {
  const char* nome;
  const char* firma;
  bool presente;
  bool costante = true;
};

// A nested name the exercise gives (a type of the class, a field it opens), and whether it is
// there.
struct Nome {
  const char* nome;
  bool presente;
};

// The driver's main: --elenco, or --tutti <esiti.json> [--limite-cpu-ms N] [--solo id1,id2].
int principale(int argc, char** argv, const char* pezzo, const Operazione* operazioni,
               std::size_t quante, const Caso* casi, std::size_t quanti);
template <std::size_t N, std::size_t M>
int principale(int argc, char** argv, const char* pezzo, const Operazione (&operazioni)[N],
               const Caso (&casi)[M]) {
  return principale(argc, argv, pezzo, operazioni, N, casi, M);
}

// ---- What a case says from inside its child ----

// A step of the case: the call of one operation, named for the report. Steps nest (a measured
// call, the wrapper inside it): only the outermost one counts.
class Passo {
 public:
  explicit Passo(const char* nome);
  ~Passo();
  Passo(const Passo&) = delete;
  Passo& operator=(const Passo&) = delete;
};

// What the next step must write on standard output (by default nothing).
void scrivera(const std::string& uscita);
// The next step may write anything (behaviour the exercise leaves open).
void scrivera_qualsiasi();
// The next step must end the process with this exit status (exit(-1) ends it with 255).
void terminera(int stato);
// The operation under this name does not take the exercise's call: the case is not verified.
[[noreturn]] void mancante(const char* operazione);
// The current step is wrong: why, in Italian, and what was expected and obtained. In the plain
// build this ends the case; in the sanitizer build the case goes on, for its memory.
void fallito(const std::string& perche, const std::string& atteso, const std::string& ottenuto);
// The same when a number differs: "<cosa>: atteso A, ottenuto O". True when they agree.
bool uguale(const std::string& cosa, long long atteso, long long ottenuto);
// fallito naming the operations of the table that are there and cannot be called on a constant
// object, `oggetto` ("un albero costante"); and the nested names that are not there.
void costanti(const Operazione* operazioni, std::size_t quante, const std::string& oggetto);
template <std::size_t N>
void costanti(const Operazione (&operazioni)[N], const std::string& oggetto) {
  costanti(operazioni, N, oggetto);
}
void nomi(const Nome* nomi, std::size_t quanti);
template <std::size_t N>
void nomi(const Nome (&nomi_)[N]) {
  nomi(nomi_, N);
}
// The same for a sequence of numbers, or of characters (a list's), told in the sentence as
// "1, 2, 3" or "'a', 'b'".
bool stessi(const std::string& cosa, const std::vector<long long>& atteso,
            const std::vector<long long>& ottenuto);
bool stessi_caratteri(const std::string& cosa, const std::string& atteso,
                      const std::string& ottenuto);
// The case ends as a note with this sentence: a behaviour the exercise leaves open, or a choice
// unlike the exercise's that is not a fault.
void nota(const std::string& perche);
// Standard input of the case from now on: these bytes, then the end of input.
void ingresso(const std::string& testo);
// A file of the scratch folder holding these bytes, removed when the case ends; its path.
std::string file_con(const std::string& testo);

// Bytes made readable in a sentence: C escapes for the line end, the tab and other controls.
std::string visibile(const std::string& byte);

// Allocations and releases of one measured call, and the blocks allocated and released in order.
struct Misura {
  long allocazioni = 0;
  long rilasci = 0;
  std::vector<const void*> allocati;
  std::vector<const void*> rilasciati;
};
void inizia_misura();
Misura fine_misura();
// Runs f as one step named `nome`, measured.
template <class F>
Misura misura(const char* nome, F&& f) {
  Passo passo(nome);
  inizia_misura();
  f();
  return fine_misura();
}
// fallito unless the measured call made these allocations and releases; `cosa` names the call.
bool conteggi(const std::string& cosa, const Misura& m, long allocazioni, long rilasci);
// fallito unless the measured call released exactly these blocks, in this order; `nomi` names
// each block for the sentence (the node's key, its element).
bool ordine_rilasci(const std::string& cosa, const Misura& m,
                    const std::vector<const void*>& attesi, const std::vector<std::string>& nomi);

// An object of the class under test whose construction and destruction are steps of their own
// and measured: default-constructed, or copied from another (the copy constructor). distruggi()
// ends it before its scope does.
struct DaCopia {};
constexpr DaCopia copia{};

template <class C>
class Istanza {
 public:
  Istanza() {
    creazione_ = misura("costruttore", [&] {
      if constexpr (std::is_default_constructible<C>::value) {
        new (spazio_) C();
      } else {
        mancante("costruttore");
      }
    });
    vivo_ = true;
  }
  Istanza(DaCopia, Istanza& sorgente) {
    creazione_ = misura("costruttore di copia", [&] {
      if constexpr (std::is_constructible<C, C&>::value) {
        new (spazio_) C(*sorgente);
      } else {
        mancante("costruttore di copia");
      }
    });
    vivo_ = true;
  }
  ~Istanza() {
    if (vivo_) distruggi();
  }
  Istanza(const Istanza&) = delete;
  Istanza& operator=(const Istanza&) = delete;

  C& operator*() { return *std::launder(reinterpret_cast<C*>(spazio_)); }
  C* operator->() { return &**this; }
  const Misura& creazione() const { return creazione_; }
  Misura distruggi() {
    vivo_ = false;
    return misura("distruttore", [&] { (**this).~C(); });
  }

 private:
  alignas(C) unsigned char spazio_[sizeof(C)];
  bool vivo_ = false;
  Misura creazione_;
};

// ---- Detection of the calls the code under test takes ----

template <class...>
using vuoto_t = void;

namespace dettaglio {
template <class, template <class...> class, class...>
struct rileva : std::false_type {};
template <template <class...> class O, class... A>
struct rileva<vuoto_t<O<A...>>, O, A...> : std::true_type {};
}  // namespace dettaglio

// Whether O<A...> names a type: the detection idiom.
template <template <class...> class O, class... A>
constexpr bool rilevato = dettaglio::rileva<void, O, A...>::value;

namespace dettaglio {
template <class Altrimenti, class, template <class...> class, class...>
struct rileva_o {
  using tipo = Altrimenti;
};
template <class Altrimenti, template <class...> class O, class... A>
struct rileva_o<Altrimenti, vuoto_t<O<A...>>, O, A...> {
  using tipo = O<A...>;
};
}  // namespace dettaglio

// O<A...> when it names a type, Altrimenti otherwise.
template <class Altrimenti, template <class...> class O, class... A>
using rilevato_o = typename dettaglio::rileva_o<Altrimenti, void, O, A...>::tipo;

// The nested types a class declares, for the checks of its names.
template <class C>
using tipoelem_di = typename C::tipoelem;
template <class C>
using boolean_di = typename C::boolean;
template <class C>
using nodo_di = typename C::nodo;

// Any number, enumeration or boolean of one's own, by value or by reference, compared as a number.
using Numero = long long;

// The result a wrapper gives: its kind R and whether a call's result of type T fits it (void: any
// result, dropped; Numero: anything static_cast takes to a number; a position: a pointer
// convertible to it).
template <class R>
struct Risultato {
  template <class T>
  using accetta = std::enable_if_t<std::is_convertible<T, R>::value>;
  template <class T>
  static R da(T&& valore) {
    return std::forward<T>(valore);
  }
};
template <>
struct Risultato<void> {
  template <class T>
  using accetta = void;
  template <class... T>
  static void da(T&&...) {}
};
template <>
struct Risultato<Numero> {
  template <class T>
  using accetta = decltype(static_cast<Numero>(std::declval<T>()));
  template <class T>
  static Numero da(T&& valore) {
    return static_cast<Numero>(std::forward<T>(valore));
  }
};

// The value a wrapper gives back where the call does not exist; never used, since mancante ends
// the case first.
template <class R>
R niente() {
  if constexpr (!std::is_void<R>::value) return R{};
}

}  // namespace verifica

// tipo: what oggetto.nome() yields for an object of class C; Altrimenti where there is no such
// call.
#define VERIFICA_TIPO_DI(tipo, C, nome, Altrimenti)      \
  namespace verifica_tipi {                              \
  template <class T>                                     \
  using nome##_di = decltype(std::declval<T&>().nome()); \
  }                                                      \
  using tipo = ::verifica::rilevato_o<Altrimenti, ::verifica_tipi::nome##_di, C>;

// verifica::op::nome(oggetto, argomenti...): the member call oggetto.nome(argomenti...) as one
// step, its result of kind R (void, verifica::Numero or a position type); ha_nome<C, A...> when a
// C takes it.
#define VERIFICA_OPERAZIONE(nome, R)                                                        \
  namespace verifica {                                                                      \
  namespace op {                                                                            \
  template <class C, class... A>                                                            \
  using chiama_##nome =                                                                     \
      typename ::verifica::Risultato<R>::template accetta<decltype(std::declval<C&>().nome( \
          std::declval<A>()...))>;                                                          \
  template <class C, class... A>                                                            \
  constexpr bool ha_##nome = ::verifica::rilevato<chiama_##nome, C, A...>;                  \
  template <class C, class... A>                                                            \
  R nome(C& oggetto, A&&... argomenti) {                                                    \
    ::verifica::Passo passo(#nome);                                                         \
    if constexpr (!ha_##nome<C, A&&...>) {                                                  \
      ::verifica::mancante(#nome);                                                          \
      return ::verifica::niente<R>();                                                       \
    } else if constexpr (std::is_void<R>::value) {                                          \
      oggetto.nome(std::forward<A>(argomenti)...);                                          \
    } else {                                                                                \
      return ::verifica::Risultato<R>::da(oggetto.nome(std::forward<A>(argomenti)...));     \
    }                                                                                       \
  }                                                                                         \
  }                                                                                         \
  }

// verifica::op::nome(argomenti...): the free function nome of the services' header, the same way.
// The call is looked up from a namespace of its own, where no wrapper hides the header's name.
#define VERIFICA_SERVIZIO(nome, R)                                                               \
  namespace verifica_chiamate {                                                                  \
  template <class... A>                                                                          \
  using chiama_##nome =                                                                          \
      typename ::verifica::Risultato<R>::template accetta<decltype(nome(std::declval<A>()...))>; \
  template <class... A>                                                                          \
  decltype(auto) invoca_##nome(A&&... argomenti) {                                               \
    return nome(std::forward<A>(argomenti)...);                                                  \
  }                                                                                              \
  }                                                                                              \
  namespace verifica {                                                                           \
  namespace op {                                                                                 \
  template <class... A>                                                                          \
  constexpr bool ha_##nome = ::verifica::rilevato<::verifica_chiamate::chiama_##nome, A...>;     \
  template <class... A>                                                                          \
  R nome(A&&... argomenti) {                                                                     \
    ::verifica::Passo passo(#nome);                                                              \
    if constexpr (!ha_##nome<A&&...>) {                                                          \
      ::verifica::mancante(#nome);                                                               \
      return ::verifica::niente<R>();                                                            \
    } else if constexpr (std::is_void<R>::value) {                                               \
      ::verifica_chiamate::invoca_##nome(std::forward<A>(argomenti)...);                         \
    } else {                                                                                     \
      return ::verifica::Risultato<R>::da(                                                       \
          ::verifica_chiamate::invoca_##nome(std::forward<A>(argomenti)...));                    \
    }                                                                                            \
  }                                                                                              \
  }                                                                                              \
  }

// The services' wrappers, called by their full name (srv::stampa): unqualified, the header's own
// function would win over the wrapper, and the call would have no step of its own.
namespace verifica {
namespace op {}
}  // namespace verifica
namespace srv = verifica::op;

#endif
