# Writes USCITA, a script that gives the page the files of the folder CARTELLA (esempi/) by name,
# each as a string of its bytes (one character per byte, written as \xNN).
set(testo "// Made by the build from the folder esempi/: each file's bytes, one character per byte.\n")
string(APPEND testo "var ESEMPI = {\n")
file(GLOB esempi "${CARTELLA}/*")
foreach(file IN LISTS esempi)
  get_filename_component(nome "${file}" NAME)
  file(READ "${file}" byte HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" byte "${byte}")
  string(APPEND testo "  \"${nome}\": \"${byte}\",\n")
endforeach()
string(APPEND testo "};\n")
file(WRITE "${USCITA}" "${testo}")
