# The Windows build. Its zip (cpack) unpacks into one folder holding the four programs, a sample
# elenco.txt, the sample inputs in esempi/, each program's sources for an IDE in sorgenti/ (installed
# by sorgenti/CMakeLists.txt) and LEGGIMI.txt: a double click starts a program in that folder,
# where elenco finds its data file. Built on another system, its programs are tested under
# wine.
if(CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/wine.cmake)
endif()

# The programs' install rules put them at the top of the package, beside their data file.
set(CMAKE_INSTALL_BINDIR .)

# The guide is UTF-8 with a byte-order mark, which every Notepad needs to show its accents, and
# CR LF line ends.
configure_file(${CMAKE_CURRENT_LIST_DIR}/LEGGIMI.txt ${CMAKE_BINARY_DIR}/LEGGIMI.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/LEGGIMI.txt ${PROJECT_SOURCE_DIR}/esempi/elenco.txt
  DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/esempi/filvara.in ${PROJECT_SOURCE_DIR}/esempi/main.in
  ${PROJECT_SOURCE_DIR}/esempi/magazzino.in DESTINATION esempi)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME strutture)
set(CPACK_PACKAGE_FILE_NAME strutture-windows)
# Stripped of their symbol tables, the programs take 1 MB each instead of 2.5.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VENDOR strutture)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quattro programmi da console intorno a quattro tipi di dato")
include(CPack)
