# Runs one driver of verifica/prove/ on all its cases and checks its esiti.json (see
# CMakeLists.txt here):
#
#   cmake -DDRIVER=<driver> -DCARTELLA=<scratch folder> "-DATTESI=<id>=<esito>[:<words>]|..."
#         "-DMANCANTI=<operation>|..." -P controlla.cmake
#
# Each case named in ATTESI must have that verdict, and its reason must hold those words when
# given; "*" names every case not named. Without "*", a case not named must be "giusto", or
# "nota" when the exercise leaves it open. MANCANTI are the operations the driver must list as
# missing, in its order; none when it is not given.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" ATTESI "${ATTESI}")
string(REPLACE "|" ";" MANCANTI "${MANCANTI}")

file(REMOVE_RECURSE "${CARTELLA}")
file(MAKE_DIRECTORY "${CARTELLA}")
execute_process(COMMAND "${DRIVER}" --tutti "${CARTELLA}/esiti.json"
  WORKING_DIRECTORY "${CARTELLA}" RESULT_VARIABLE stato ERROR_VARIABLE errori)
if(NOT stato EQUAL 0)
  message(FATAL_ERROR "${DRIVER} ended with status ${stato}: ${errori}")
endif()
file(READ "${CARTELLA}/esiti.json" esiti)

string(JSON quanti LENGTH "${esiti}" mancanti)
set(trovati "")
if(quanti GREATER 0)
  math(EXPR ultimo "${quanti} - 1")
  foreach(i RANGE ${ultimo})
    string(JSON operazione GET "${esiti}" mancanti ${i} operazione)
    list(APPEND trovati "${operazione}")
  endforeach()
endif()
if(NOT "${trovati}" STREQUAL "${MANCANTI}")
  message(SEND_ERROR "missing operations: \"${trovati}\", expected \"${MANCANTI}\"")
endif()

# The expected verdict of each case named, and the default.
set(predefinito "")
foreach(voce IN LISTS ATTESI)
  if(NOT voce MATCHES "^([^=]+)=([^:]+)(:(.*))?$")
    message(FATAL_ERROR "an expectation is written <id>=<esito>[:<words>]: ${voce}")
  endif()
  set(esito_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  set(parole_${CMAKE_MATCH_1} "${CMAKE_MATCH_4}")
  set(visto_${CMAKE_MATCH_1} FALSE)
endforeach()

string(JSON quanti LENGTH "${esiti}" casi)
math(EXPR ultimo "${quanti} - 1")
foreach(i RANGE ${ultimo})
  string(JSON id GET "${esiti}" casi ${i} id)
  string(JSON esito GET "${esiti}" casi ${i} esito)
  string(JSON perche GET "${esiti}" casi ${i} perche)
  set(chiave "${id}")
  if(NOT DEFINED esito_${id})
    set(chiave "*")
  endif()
  set(visto_${chiave} TRUE)
  if(DEFINED esito_${chiave})
    set(atteso "${esito_${chiave}}")
    set(parole "${parole_${chiave}}")
  elseif(esito STREQUAL "nota")
    set(atteso "nota")
    set(parole "")
  else()
    set(atteso "giusto")
    set(parole "")
  endif()
  if(NOT esito STREQUAL atteso)
    message(SEND_ERROR "${id}: \"${esito}\" (${perche}), expected \"${atteso}\"")
  elseif(NOT parole STREQUAL "")
    string(FIND "${perche}" "${parole}" dove)
    if(dove LESS 0)
      message(SEND_ERROR "${id}: \"${perche}\" does not say \"${parole}\"")
    endif()
  endif()
endforeach()

foreach(voce IN LISTS ATTESI)
  string(REGEX REPLACE "=.*" "" id "${voce}")
  if(NOT visto_${id})
    message(SEND_ERROR "no case ${id} in ${CARTELLA}/esiti.json")
  endif()
endforeach()
