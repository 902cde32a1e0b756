# The member functions the step views watch, by their C++ names, and the header of each class.
# osserva(), below, makes the linker send every call to them from another file to the observer
# (osserva_<class>.cpp) through the linker's --wrap. Their linker names and the wrappers come from
# the symbols of the class's own objects, read with the toolchain's nm when the build runs (this
# file again, as a script: genera_osservati below), so a changed signature changes the wrappers
# with it. Used by the drawing modules (web/) and by their native tests (tests/passi/).
set(osservati
  alberobin::legginodo alberobin::scrivinodo alberobin::figliosinistro alberobin::figliodestro
  alberobin::sinistrovuoto alberobin::destrovuoto alberobin::insbinradice
  alberobin::insfigliosinistro alberobin::insfigliodestro
  ccoda::codavuota ccoda::leggicoda ccoda::fuoricoda ccoda::incoda
  clista::primolista clista::succlista clista::finelista clista::leggilista clista::inslista
  clista::canclista)
set(intestazione_alberobin bintree/classe_alberobin.h)
set(intestazione_ccoda filvara/ccoda.h)
set(intestazione_clista elenco/classe_lista.h)

set(osservati_cmake "${CMAKE_CURRENT_LIST_FILE}")
get_filename_component(osservati_cartella "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)

# osserva(<target> alberobin|ccoda|clista <library>)
# Links <target> with the observer and with the calls to that class's watched member functions
# wrapped, as nm finds them in <library> (the static or object library whose objects of the class
# <target> links). Before <target> compiles, a build step writes into osservati_<target>/ the
# wrappers (osservati.cpp), their declarations for the observer (osservati.h) and the linker's
# --wrap options (osservati.rsp, a response file of the compiler driver that links, each option
# as -Wl,--wrap=<name>: GCC, Clang and emcc all read one, and hand the options to GNU ld or
# wasm-ld; emcc reads it before anything else, which would split a -Xlinker from its option); it
# runs again whenever the library's objects change. Link-time optimisation would inline the
# class's functions into the services' walks and leave no call to wrap (with GCC it loses
# filvara's calls and breaks main's wrapped ones), so it is turned off for <target>; the objects
# it links must come without it too (see the callers).
function(osserva target classe libreria)
  get_target_property(tipo ${libreria} TYPE)
  if(tipo STREQUAL "OBJECT_LIBRARY")
    set(oggetti "$<TARGET_OBJECTS:${libreria}>")
  else()
    set(oggetti "$<TARGET_FILE:${libreria}>")
  endif()
  set(cartella ${CMAKE_CURRENT_BINARY_DIR}/osservati_${target})
  add_custom_command(
    OUTPUT ${cartella}/osservati.h ${cartella}/osservati.cpp ${cartella}/osservati.rsp
    COMMAND ${CMAKE_COMMAND} -DCLASSE=${classe} -DLIBRERIA=${libreria} "-DOGGETTI=${oggetti}"
      -DNM=${CMAKE_NM} -DCARTELLA=${cartella} -P ${osservati_cmake}
    DEPENDS ${libreria} ${oggetti} ${osservati_cmake}
    COMMENT "Wrapping the watched member functions of ${classe} in ${libreria} for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${osservati_cartella}/osservatore.cpp
    ${osservati_cartella}/osserva_${classe}.cpp ${cartella}/osservati.h ${cartella}/osservati.cpp)
  target_include_directories(${target} PRIVATE ${osservati_cartella} ${cartella})
  target_link_options(${target} PRIVATE "@${cartella}/osservati.rsp")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${cartella}/osservati.rsp)
  set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
endfunction()

# --- The build step (cmake -P this file) ---

# The project's policies for the functions below, when they run as a script.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# simboli_definiti(<raw> <readable>)
# The functions OGGETTI define for other files, in two lists of the same length: their linker names
# and the same demangled. Both come from nm in symbol table order (-p), so they line up.
function(simboli_definiti out_crudi out_leggibili)
  foreach(forma crudi leggibili)
    set(opzioni -g -p --defined-only)
    if(forma STREQUAL "leggibili")
      list(APPEND opzioni -C)
    endif()
    execute_process(COMMAND ${NM} ${opzioni} ${OGGETTI} RESULT_VARIABLE esito
      OUTPUT_VARIABLE testo ERROR_VARIABLE errori)
    if(NOT esito EQUAL 0)
      message(FATAL_ERROR "${NM} could not read the objects of ${LIBRERIA} (${OGGETTI}): ${errori}")
    endif()
    string(REPLACE "\n" ";" righe "${testo}")
    set(${forma} "")
    foreach(riga IN LISTS righe)
      # Address, type, name: T is a function in a text section, defined once for all files.
      if(riga MATCHES "^[0-9a-fA-F]+ T (.+)$")
        list(APPEND ${forma} "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  set(${out_crudi} "${crudi}" PARENT_SCOPE)
  set(${out_leggibili} "${leggibili}" PARENT_SCOPE)
endfunction()

# firma(<demangled> <name> <parameters> <const>)
# Splits a demangled function into its qualified name, its list of parameter types and whether it
# is const. <name> is empty for anything else (a lambda's call operator inside it, say).
function(firma leggibile out_nome out_parametri out_costante)
  set(${out_nome} "" PARENT_SCOPE)
  if(NOT leggibile MATCHES "^([A-Za-z_][A-Za-z_0-9]*(::[A-Za-z_][A-Za-z_0-9]*)*)\\((.*)$")
    return()
  endif()
  set(nome "${CMAKE_MATCH_1}")
  set(resto "${CMAKE_MATCH_3}")
  # Through the parameter list to its closing parenthesis, splitting at the commas outside
  # brackets of any kind.
  string(LENGTH "${resto}" lunghezza)
  set(profondita 0)
  set(parametro "")
  set(parametri "")
  set(chiusa OFF)
  set(i 0)
  while(i LESS lunghezza)
    string(SUBSTRING "${resto}" ${i} 1 c)
    math(EXPR i "${i} + 1")
    if(profondita EQUAL 0 AND (c STREQUAL ")" OR c STREQUAL ","))
      string(STRIP "${parametro}" parametro)
      if(NOT parametro STREQUAL "" OR c STREQUAL ",")
        list(APPEND parametri "${parametro}")
      endif()
      set(parametro "")
      if(c STREQUAL ")")
        set(chiusa ON)
        break()
      endif()
      continue()
    endif()
    if(c MATCHES "[(<[]")
      math(EXPR profondita "${profondita} + 1")
    elseif(c MATCHES "[])>]")
      math(EXPR profondita "${profondita} - 1")
    endif()
    string(APPEND parametro "${c}")
  endwhile()
  string(SUBSTRING "${resto}" ${i} -1 dopo)
  if(NOT chiusa OR NOT (dopo STREQUAL "" OR dopo STREQUAL " const"))
    return()
  endif()
  set(${out_nome} "${nome}" PARENT_SCOPE)
  set(${out_parametri} "${parametri}" PARENT_SCOPE)
  if(dopo STREQUAL " const")
    set(${out_costante} ON PARENT_SCOPE)
  else()
    set(${out_costante} OFF PARENT_SCOPE)
  endif()
endfunction()

# cerca(<member> <raw> <readable> <prefix>)
# The one function of the objects named <member> (class::function, in whatever namespace the
# class is, inline ones included): sets <prefix>_simbolo, _leggibile, _parametri and _costante.
# None, or more than one, stops the build naming it and its class's header.
function(cerca membro crudi leggibili prefisso)
  set(trovati "")
  foreach(leggibile crudo IN ZIP_LISTS leggibili crudi)
    firma("${leggibile}" nome parametri costante)
    if(nome STREQUAL membro OR nome MATCHES "::${membro}$")
      list(APPEND trovati "${leggibile}")
      set(${prefisso}_simbolo "${crudo}" PARENT_SCOPE)
      set(${prefisso}_leggibile "${leggibile}" PARENT_SCOPE)
      set(${prefisso}_parametri "${parametri}" PARENT_SCOPE)
      set(${prefisso}_costante "${costante}" PARENT_SCOPE)
    endif()
  endforeach()
  list(LENGTH trovati quanti)
  string(CONCAT chi "${membro} (${intestazione_${CLASSE}}), which the step views watch "
    "(web/moduli/osservati.cmake),")
  if(quanti EQUAL 0)
    message(FATAL_ERROR "${chi} has no out-of-line definition in ${LIBRERIA}: its calls cannot "
      "be wrapped.")
  elseif(quanti GREATER 1)
    list(JOIN trovati "\n  " elenco)
    message(FATAL_ERROR "${chi} is defined ${quanti} times in ${LIBRERIA}, and a wrapper follows "
      "one function only:\n  ${elenco}")
  endif()
endfunction()

# aggiungi_involucro(<member> <raw> <readable>)
# Adds one watched member function, found among the symbols, to the texts genera_osservati writes:
# the observer's declaration and the real function's (osservatori, reali), the __real_ declaration
# and the __wrap_ definition (involucri), the real function's definition (definizioni) and the
# linker's option (opzioni).
function(aggiungi_involucro membro crudi leggibili)
  string(REGEX REPLACE "^.*::" "" funzione "${membro}")
  cerca(${membro} "${crudi}" "${leggibili}" m)
  # The object comes first, as a member function takes it; the parameters are p1, p2...
  set(oggetto "${CLASSE}* oggetto")
  if(m_costante)
    set(oggetto "const ${oggetto}")
  endif()
  set(dichiarati "${oggetto}")
  set(argomenti "oggetto")
  set(n 0)
  foreach(parametro IN LISTS m_parametri)
    math(EXPR n "${n} + 1")
    string(APPEND dichiarati ", ${parametro} p${n}")
    string(APPEND argomenti ", p${n}")
  endforeach()
  set(ritorno "ritorno<&${membro}>")
  set(reale "__real_${m_simbolo}")
  string(APPEND osservatori "// ${m_leggibile}\n${ritorno} ${funzione}(${dichiarati});\n")
  string(APPEND reali "${ritorno} ${funzione}(${dichiarati});\n")
  string(APPEND involucri "osservati::${ritorno} ${reale}(${dichiarati});\n"
    "osservati::${ritorno} __wrap_${m_simbolo}(${dichiarati}) {\n"
    "  return osservati::${funzione}(${argomenti});\n}\n\n")
  string(APPEND definizioni "osservati::${ritorno} osservati::reale::${funzione}(${dichiarati}) {\n"
    "  return ${reale}(${argomenti});\n}\n\n")
  string(APPEND opzioni "-Wl,--wrap=${m_simbolo}\n")
  foreach(testo osservatori reali involucri definizioni opzioni)
    set(${testo} "${${testo}}" PARENT_SCOPE)
  endforeach()
endfunction()

# The wrappers of CLASSE's watched member functions, written into CARTELLA: osservati.h,
# osservati.cpp and osservati.rsp, each only when its text changes (so nothing recompiles or
# relinks for objects that changed without changing the watched functions).
function(genera_osservati)
  simboli_definiti(crudi leggibili)
  foreach(testo osservatori reali involucri definizioni opzioni)
    set(${testo} "")
  endforeach()
  foreach(membro IN LISTS osservati)
    if(membro MATCHES "^${CLASSE}::")
      aggiungi_involucro(${membro} "${crudi}" "${leggibili}")
    endif()
  endforeach()
  get_filename_component(intestazione "${intestazione_${CLASSE}}" NAME)
  file(CONFIGURE OUTPUT ${CARTELLA}/osservati.h @ONLY CONTENT [=[
// Made by web/moduli/osservati.cmake from the symbols of @LIBRERIA@: not to be edited.
// The watched member functions of @CLASSE@ as its wrappers (osservati.cpp) hand them on, each
// taking its object first: osservati::<function> is the observer's (osserva_@CLASSE@.cpp), and
// osservati::reale::<function> the member function itself, reached past its wrapper.
#ifndef OSSERVATI_H
#define OSSERVATI_H

#include "@intestazione@"

namespace osservati {

// The type a member function gives.
template <typename M>
struct ritorno_;
template <typename R, typename C, typename... P>
struct ritorno_<R (C::*)(P...)> {
  using tipo = R;
};
template <typename R, typename C, typename... P>
struct ritorno_<R (C::*)(P...) const> {
  using tipo = R;
};
template <auto M>
using ritorno = typename ritorno_<decltype(M)>::tipo;

@osservatori@
namespace reale {

@reali@
}  // namespace reale

}  // namespace osservati

#endif
]=])
  file(CONFIGURE OUTPUT ${CARTELLA}/osservati.cpp @ONLY CONTENT [=[
// Made by web/moduli/osservati.cmake from the symbols of @LIBRERIA@: not to be edited.
// The linker sends every call from another file to a watched member function of @CLASSE@ to its
// __wrap_ function here (--wrap, osservati.rsp), and a call to its __real_ function to the member
// function itself.
#include "osservati.h"

extern "C" {

@involucri@}  // extern "C"

@definizioni@]=])
  file(CONFIGURE OUTPUT ${CARTELLA}/osservati.rsp @ONLY CONTENT "@opzioni@")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  genera_osservati()
endif()
