# Makes the zip with cpack, checks what it holds and its guide, unpacks it into a fresh folder and
# runs each program there, as a double click would (elenco reads the elenco.txt of the zip), on the
# sample input of the zip's esempi/. Those inputs are the ones of the cases named in
# tests/comune/esempi.cmake, so their expected files hold the expected output. The zip's sorgenti/
# holds each program's folder of sources as the build made it (SORGENTI), file for file. The
# package and its unpacked copy are removed on every way out; a program that fails keeps its
# output in WORKDIR/<program>.
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/cpack" "${WORKDIR}/cartella")

function(fallisci)
  file(REMOVE_RECURSE "${WORKDIR}/cpack" "${WORKDIR}/cartella")
  message(FATAL_ERROR "${ARGN}")
endfunction()

execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORKDIR}/cpack"
  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
set(zip "${WORKDIR}/cpack/strutture-windows.zip")
if(esito OR NOT EXISTS "${zip}")
  fallisci("cpack made no ${zip} (${esito}):\n${uscita}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${zip}" OUTPUT_VARIABLE elenco_zip)
string(REGEX REPLACE "\n$" "" elenco_zip "${elenco_zip}")
string(REPLACE "\n" ";" elenco_zip "${elenco_zip}")
list(FILTER elenco_zip EXCLUDE REGEX "/$")
list(SORT elenco_zip)
file(GLOB_RECURSE sorgenti RELATIVE "${SORGENTI}" "${SORGENTI}/*/*.h" "${SORGENTI}/*/*.cpp")
list(TRANSFORM sorgenti PREPEND "sorgenti/" OUTPUT_VARIABLE sorgenti_zip)
set(atteso LEGGIMI.txt elenco.exe elenco.txt esempi/filvara.in esempi/magazzino.in esempi/main.in
  filvara.exe magazzino.exe main.exe ${sorgenti_zip})
list(SORT atteso)
list(TRANSFORM atteso PREPEND "strutture-windows/")
if(NOT elenco_zip STREQUAL atteso)
  fallisci("the zip holds\n  ${elenco_zip}\nnot\n  ${atteso}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}"
  WORKING_DIRECTORY "${WORKDIR}/cartella" RESULT_VARIABLE esito)
set(cartella "${WORKDIR}/cartella/strutture-windows")
if(esito)
  fallisci("the zip could not be unpacked (${esito})")
endif()

foreach(nome IN LISTS sorgenti)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SORGENTI}/${nome}"
    "${cartella}/sorgenti/${nome}" RESULT_VARIABLE diverso)
  if(diverso)
    fallisci("the zip's sorgenti/${nome} is not the build's ${SORGENTI}/${nome}")
  endif()
endforeach()

# The guide is a Windows text file: every line ends with CR LF. (Read as hex, one byte at a time:
# a plain file(READ) would turn CR LF into LF.)
file(READ "${cartella}/LEGGIMI.txt" guida HEX)
string(REGEX REPLACE "(..)" "\\1 " guida "${guida}")
string(REPLACE "0d 0a " "" senza_crlf "${guida}")
if(guida STREQUAL "" OR senza_crlf MATCHES "0a |0d ")
  fallisci("LEGGIMI.txt is empty or has a line end other than CR LF")
endif()
# It is UTF-8 with a byte-order mark, so that every Notepad shows its accents, and it writes them
# as accents, not as apostrophes.
if(NOT guida MATCHES "^ef bb bf ")
  fallisci("LEGGIMI.txt does not begin with the UTF-8 byte-order mark")
endif()
file(READ "${cartella}/LEGGIMI.txt" testo)
foreach(parola "finché" "profondità" " è " "più" "quantità" "può")
  string(FIND "${testo}" "${parola}" dove)
  if(dove EQUAL -1)
    fallisci("LEGGIMI.txt does not write \"${parola}\"")
  endif()
endforeach()
if(testo MATCHES "(finche|profondita|[ \n]e|piu|quantita|puo)'")
  fallisci("LEGGIMI.txt writes an accent as an apostrophe: \"${CMAKE_MATCH_0}\"")
endif()
foreach(comando "main.exe < esempi\\main.in" "Get-Content esempi\\main.in | .\\main.exe")
  string(FIND "${testo}" "${comando}" dove)
  if(dove EQUAL -1)
    fallisci("LEGGIMI.txt does not show the command ${comando}")
  endif()
endforeach()

include("${SOURCE_DIR}/tests/comune/esempi.cmake")
set(falliti "")
foreach(programma filvara main magazzino elenco)
  set(nome ${esempio_${programma}})
  set(ingresso "")
  if(NOT programma STREQUAL "elenco")
    set(ingresso "${cartella}/esempi/${programma}.in")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}"
      "-DPROGRAM=${cartella}/${programma}.exe"
      "-DEMULATOR=${EMULATOR}"
      -DLINE_END=CRLF
      "-DINPUT=${ingresso}"
      "-DEXPECTED=${SOURCE_DIR}/tests/${programma}/${nome}.out"
      -DSTATUS=0
      "-DRUNDIR=${cartella}"
      "-DWORKDIR=${WORKDIR}/${programma}"
      -P "${SOURCE_DIR}/tests/comune/run_dialogue.cmake"
    RESULT_VARIABLE esito)
  if(esito)
    list(APPEND falliti ${programma})
  endif()
endforeach()
if(falliti)
  fallisci("from the unpacked zip these programs failed: ${falliti}")
endif()
file(REMOVE_RECURSE "${WORKDIR}")
