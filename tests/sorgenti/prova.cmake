# Builds one program's folder of sources as a new console project of an IDE does, and runs it:
#
#   cmake -DCOMPILATORE=<c++> -DSTANDARD=c++14|c++17 -DCARTELLA=<sorgenti/programma>
#         -DESEGUIBILE=<name> -DWORKDIR=<folder> -DCASO=<run_dialogue.cmake> [-DOPZIONI_LINK=...]
#         [the variables of run_dialogue.cmake for the run: EMULATOR, LINE_END, INPUT, DATA,
#         EXPECTED] -P prova.cmake
#
# No .cpp of CARTELLA may include another. Every .cpp of CARTELLA, and nothing else, is compiled with no include folder and no definition,
# at STANDARD with warnings on and pedantic errors, and linked (with OPZIONI_LINK, the build's own
# link options: mingw-w64's -static); a warning fails as an error does. The program then runs on
# its sample through run_dialogue.cmake, byte for byte against the expected output. A run that
# passes leaves nothing behind; one that fails keeps its program in WORKDIR.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

file(GLOB sorgenti "${CARTELLA}/*.cpp")
if(sorgenti STREQUAL "")
  message(FATAL_ERROR "no .cpp in ${CARTELLA}: the build makes it (sorgenti/)")
endif()
# An IDE compiles every .cpp on its own: one that another includes would be compiled twice (the
# tree's implementation at both widths, say).
foreach(sorgente IN LISTS sorgenti)
  file(STRINGS "${sorgente}" inclusioni REGEX "^#include \"[^\"]+\\.cpp\"")
  if(inclusioni)
    message(FATAL_ERROR "${sorgente} includes another .cpp of the folder: ${inclusioni}")
  endif()
endforeach()
separate_arguments(opzioni_link UNIX_COMMAND "${OPZIONI_LINK}")
set(eseguibile "${WORKDIR}/${ESEGUIBILE}")
execute_process(
  COMMAND "${COMPILATORE}" -std=${STANDARD} -pedantic-errors -Wall -Wextra ${sorgenti}
    ${opzioni_link} -o "${eseguibile}"
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE esito
  OUTPUT_VARIABLE messaggi
  ERROR_VARIABLE messaggi)
if(esito OR NOT messaggi STREQUAL "")
  message(FATAL_ERROR "the folder ${CARTELLA} does not build cleanly at ${STANDARD} with no "
    "include folder and no definition (${COMPILATORE}, status ${esito}):\n${messaggi}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}"
    "-DPROGRAM=${eseguibile}"
    "-DEMULATOR=${EMULATOR}"
    "-DLINE_END=${LINE_END}"
    "-DINPUT=${INPUT}"
    "-DDATA=${DATA}"
    "-DEXPECTED=${EXPECTED}"
    -DSTATUS=0
    "-DWORKDIR=${WORKDIR}/caso"
    -P "${CASO}"
  RESULT_VARIABLE esito)
if(esito)
  message(FATAL_ERROR "the program built from ${CARTELLA} at ${STANDARD} failed its sample")
endif()
file(REMOVE_RECURSE "${WORKDIR}")
