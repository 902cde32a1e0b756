# Runs one program case; see dialogue_test() in CMakeLists.txt for the variables it takes.
# EMULATOR starts a program built for another system; LINE_END CRLF expects every line end as
# CR LF. RUNDIR, when given, is a folder to run in as it stands (WORKDIR then only keeps the output).
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
if(DATA)
  file(COPY_FILE "${DATA}" "${WORKDIR}/elenco.txt")
endif()
if(DATA_DIR)
  file(MAKE_DIRECTORY "${WORKDIR}/elenco.txt")
endif()
if(DATA_LOOP)
  file(CREATE_LINK elenco.txt "${WORKDIR}/elenco.txt" SYMBOLIC)
endif()
if(NOT INPUT)
  set(INPUT /dev/null)
endif()
if(NOT RUNDIR)
  set(RUNDIR "${WORKDIR}")
endif()

# The expected text with every LF as CR LF, beside the actual output: there a bare LF is a fault.
function(with_line_ends file result)
  if(LINE_END STREQUAL "CRLF" AND EXISTS "${file}")
    get_filename_component(name "${file}" NAME)
    file(READ "${file}" text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${WORKDIR}/expected-${name}" "${text}")
    set(file "${WORKDIR}/expected-${name}")
  endif()
  set(${result} "${file}" PARENT_SCOPE)
endfunction()
with_line_ends("${EXPECTED}" EXPECTED)
with_line_ends("${EXPECTED_ERR}" EXPECTED_ERR)

set(command ${EMULATOR} "${PROGRAM}")
set(stdout "${WORKDIR}/stdout")
if(OUTPUT STREQUAL "full")
  set(stdout /dev/full)
elseif(OUTPUT STREQUAL "closed")
  set(command /bin/sh -c "exec \"$0\" \"$@\" >&-" ${command})
elseif(OUTPUT)
  message(FATAL_ERROR "OUTPUT must be full or closed, not ${OUTPUT}")
endif()
if(STACK_KIB)
  set(command /bin/sh -c "ulimit -s ${STACK_KIB} && exec \"$0\" \"$@\"" ${command})
endif()
if(VALGRIND)
  set(command "${VALGRIND}" -q --error-exitcode=99 --leak-check=full
      --errors-for-leak-kinds=definite,indirect,possible ${command})
endif()

execute_process(COMMAND ${command}
  WORKING_DIRECTORY "${RUNDIR}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${stdout}"
  ERROR_FILE "${WORKDIR}/stderr"
  RESULT_VARIABLE status)

set(failed FALSE)
# exit(-1) is seen as 255 (under wine too: it hands the low byte of the status on).
if(STATUS LESS 0)
  math(EXPR STATUS "${STATUS} + 256")
endif()
if(NOT "${status}" STREQUAL "${STATUS}")
  message(SEND_ERROR "exit status ${status}, expected ${STATUS}")
  set(failed TRUE)
endif()

function(compare what expected actual)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}" "${actual}"
    RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${what} differs from ${expected}; actual in ${actual}")
    find_program(DIFF diff)
    if(DIFF)
      execute_process(COMMAND "${DIFF}" -u --text "${expected}" "${actual}")
    endif()
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

if(NOT OUTPUT)
  compare("standard output" "${EXPECTED}" "${WORKDIR}/stdout")
endif()
if(EXPECTED_ERR)
  compare("standard error" "${EXPECTED_ERR}" "${WORKDIR}/stderr")
else()
  file(SIZE "${WORKDIR}/stderr" err_size)
  if(err_size GREATER 0)
    file(READ "${WORKDIR}/stderr" err_text)
    message(SEND_ERROR "standard error should be empty, it holds:\n${err_text}")
    set(failed TRUE)
  endif()
endif()

if(failed)
  message(FATAL_ERROR "case failed: ${PROGRAM} < ${INPUT}")
endif()
