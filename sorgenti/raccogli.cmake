# Makes one program's folder of sources (see CMakeLists.txt here):
#
#   cmake -DCARTELLA=<folder> -DFILE=<file>;<file>... -P raccogli.cmake
#
# CARTELLA is made afresh with each FILE in it by its name alone. A .cpp that another of them
# includes by name (magazzino's tree at 16 bits takes in the tree's implementation) is not copied:
# its text takes the place of that #include, so every .cpp of the folder is compiled once, as an
# IDE compiles them all, and nothing else is needed.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${CARTELLA}")
file(MAKE_DIRECTORY "${CARTELLA}")

set(nomi "")
foreach(percorso IN LISTS FILE)
  get_filename_component(nome "${percorso}" NAME)
  if(nome IN_LIST nomi)
    message(FATAL_ERROR "two files named ${nome} would meet in ${CARTELLA}: ${FILE}")
  endif()
  list(APPEND nomi "${nome}")
  set(percorso_${nome} "${percorso}")
endforeach()

# The .cpp files that another one includes, and the text of each includer with them taken in.
set(inclusi "")
foreach(nome IN LISTS nomi)
  if(NOT nome MATCHES "\\.cpp$")
    continue()
  endif()
  file(READ "${percorso_${nome}}" testo)
  set(preso FALSE)
  while(testo MATCHES "(^|\n)#include \"([^\"\n]+\\.cpp)\"\n")
    set(incluso "${CMAKE_MATCH_2}")
    if(NOT incluso IN_LIST nomi)
      message(FATAL_ERROR "${nome} includes ${incluso}, which is not among ${FILE}")
    endif()
    list(APPEND inclusi "${incluso}")
    file(READ "${percorso_${incluso}}" corpo)
    string(REPLACE "#include \"${incluso}\"\n"
      "// ${incluso}, whole in place of its #include:\n${corpo}" testo "${testo}")
    set(preso TRUE)
  endwhile()
  if(preso)
    set(testo_${nome} "${testo}")
  endif()
endforeach()

foreach(nome IN LISTS nomi)
  if(nome IN_LIST inclusi)
    continue()
  elseif(DEFINED testo_${nome})
    file(WRITE "${CARTELLA}/${nome}" "${testo_${nome}}")
  else()
    file(COPY_FILE "${percorso_${nome}}" "${CARTELLA}/${nome}")
  endif()
endforeach()
