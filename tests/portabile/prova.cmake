# The check of portabile.cmake on its two samples: every construct of estensioni/ is found,
# each with its file and line as in estensioni.attese, and the run fails; citazioni/, where they
# stand in comments and literals only, passes.
#
#   cmake -DCONTROLLO=tests/portabile/portabile.cmake -P tests/portabile/prova.cmake
get_filename_component(qui "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)

execute_process(COMMAND ${CMAKE_COMMAND} -DRADICE=${qui} -DCARTELLE=estensioni -P ${CONTROLLO}
  RESULT_VARIABLE stato ERROR_VARIABLE errori OUTPUT_QUIET)
if(stato EQUAL 0)
  message(FATAL_ERROR "The check passed estensioni/, where every construct is used:\n${errori}")
endif()
# Its own lines, before the closing error of the script.
string(FIND "${errori}" "CMake Error" fine)
string(SUBSTRING "${errori}" 0 ${fine} trovate)
file(READ ${qui}/estensioni.attese attese)
if(NOT trovate STREQUAL attese)
  message(FATAL_ERROR "On estensioni/ the check reported\n${trovate}\nand not\n${attese}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DRADICE=${qui} -DCARTELLE=citazioni -P ${CONTROLLO}
  RESULT_VARIABLE stato ERROR_VARIABLE errori OUTPUT_QUIET)
if(NOT stato EQUAL 0)
  message(FATAL_ERROR "The check failed citazioni/, where the constructs are only quoted:\n"
    "${errori}")
endif()
