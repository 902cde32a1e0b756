# The member functions the step views watch, by their linker names, and the options that make the
# linker send every call to them from another file to the observer's __wrap_ functions
# (osserva_*.cpp). Used by the drawing modules (web/) and by their native tests (tests/passi/).

set(osservati_alberobin legginodo:K:9legginodoEPNS0_6s_nodoE figliosinistro:K:14figliosinistroEPNS0_6s_nodoE
  figliodestro:K:12figliodestroEPNS0_6s_nodoE sinistrovuoto:K:13sinistrovuotoEPNS0_6s_nodoE
  destrovuoto:K:11destrovuotoEPNS0_6s_nodoE insbinradice::12insbinradiceEPNS0_6s_nodoE
  insfigliosinistro::17insfigliosinistroEPNS0_6s_nodoE insfigliodestro::15insfigliodestroEPNS0_6s_nodoE)
set(osservati_ccoda _ZNK5ccoda9codavuotaEv _ZNK5ccoda9leggicodaEv _ZN5ccoda9fuoricodaEv
  _ZN5ccoda6incodaEi)
set(osservati_clista _ZNK6clista10primolistaEv _ZNK6clista9succlistaEPNS_4nodoE
  _ZNK6clista9finelistaEPNS_4nodoE _ZNK6clista10leggilistaEPNS_4nodoE
  _ZN6clista8inslistaEcPNS_4nodoE _ZN6clista9canclistaEPNS_4nodoE)

# osserva(<target> alberobin32|alberobin16|ccoda|clista)
# Links <target> with the calls to that class's watched functions wrapped. Link-time optimisation
# would inline the class's functions into the services' walks and leave no call to wrap (with GCC
# it loses filvara's calls and breaks main's wrapped ones), so it is turned off for <target>; the
# objects it links must come without it too (see the callers).
function(osserva target classe)
  set(simboli "")
  if(classe MATCHES "^alberobin(32|16)$")
    set(bit ${CMAKE_MATCH_1})
    foreach(voce IN LISTS osservati_alberobin)
      string(REPLACE ":" ";" parti "${voce}")
      list(GET parti 1 costante)
      list(GET parti 2 resto)
      list(APPEND simboli _ZN${costante}15alberobin_bit${bit}9alberobin${resto})
    endforeach()
    if(bit STREQUAL "32")
      list(APPEND simboli _ZN15alberobin_bit329alberobin10scrivinodoEiPNS0_6s_nodoE)
    else()
      list(APPEND simboli _ZN15alberobin_bit169alberobin10scrivinodoEsPNS0_6s_nodoE)
    endif()
  else()
    set(simboli ${osservati_${classe}})
  endif()
  foreach(simbolo IN LISTS simboli)
    target_link_options(${target} PRIVATE "LINKER:--wrap=${simbolo}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
endfunction()
