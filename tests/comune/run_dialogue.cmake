# Runs one program case; see dialogue_test() in casi.cmake for the variables it takes.
# EMULATOR starts a program built for another system; LINE_END CRLF expects every line end as
# CR LF. RUNDIR, when given, is a folder to run in as it stands (WORKDIR then only keeps the output).
#
# A faulty program must not fill the disk nor outlive the case: on a POSIX host a limit on the size
# of the files it writes stops it once its output reaches four times what is expected (at least
# 1 MiB, 16 MiB under an emulator), and it is stopped after TIMEOUT seconds (60 unless given; the
# test's own limit in ctest is longer, so this script always gets to report it). A case that passes
# leaves nothing behind; one that fails keeps only the program's standard output and error in
# WORKDIR.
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
if(DATA_LINK)
  file(CREATE_LINK "${DATA_LINK}" "${WORKDIR}/elenco.txt" SYMBOLIC)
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
# env applies the variables to the program alone (a preloaded library, say, not to the shells
# around it) and hands its status on unchanged, as it replaces itself with the program.
if(ENVIRONMENT)
  separate_arguments(environment UNIX_COMMAND "${ENVIRONMENT}")
  set(command env ${environment} ${command})
endif()
set(stdout "${WORKDIR}/stdout")
if(OUTPUT STREQUAL "full")
  set(stdout /dev/full)
elseif(OUTPUT STREQUAL "closed")
  set(command /bin/sh -c "exec \"$0\" \"$@\" >&-" ${command})
elseif(OUTPUT STREQUAL "sealed")
  set(command "${RUNNER}" uscita-sigillata ${command})
elseif(OUTPUT)
  message(FATAL_ERROR "OUTPUT must be full, closed or sealed, not ${OUTPUT}")
endif()
if(VIA)
  separate_arguments(via UNIX_COMMAND "${VIA}")
  set(command "${RUNNER}" ${via} ${command})
endif()
if(STACK_KIB)
  set(command /bin/sh -c "ulimit -s ${STACK_KIB} && exec \"$0\" \"$@\"" ${command})
endif()
if(VALGRIND)
  set(command "${VALGRIND}" -q --error-exitcode=99 --leak-check=full
      --errors-for-leak-kinds=definite,indirect,possible ${command})
endif()

set(bound 0)
foreach(file IN ITEMS "${EXPECTED}" "${EXPECTED_ERR}")
  if(NOT file STREQUAL "" AND EXISTS "${file}")
    file(SIZE "${file}" size)
    math(EXPR bound "${bound} + 4 * ${size}")
  endif()
endforeach()
# Output of a length not known in advance (a prompt repeated until memory runs out) gets a fixed
# cap of 64 MiB.
if(EXPECTED_REPEAT)
  set(bound 67108864)
endif()
# Under an emulator the floor is higher: a wine server that the program starts inherits the
# limit, and it writes the registry of its prefix (near 2 MB).
set(floor 1048576)
if(EMULATOR)
  set(floor 16777216)
endif()
if(bound LESS floor)
  set(bound ${floor})
endif()
# ulimit -f counts blocks of 512 bytes. Past the limit a write raises SIGXFSZ, or fails with EFBIG
# where that signal is ignored. A build machine with no POSIX shell sets no limit: there the
# sizes are checked once the program has ended, and the time limit still stops a runaway.
if(CMAKE_HOST_UNIX)
  math(EXPR blocks "${bound} / 512")
  set(command /bin/sh -c "ulimit -f ${blocks} && exec \"$0\" \"$@\"" ${command})
endif()
if(NOT TIMEOUT)
  set(TIMEOUT 60)
endif()

execute_process(COMMAND ${command}
  WORKING_DIRECTORY "${RUNDIR}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${stdout}"
  ERROR_FILE "${WORKDIR}/stderr"
  RESULT_VARIABLE status
  TIMEOUT ${TIMEOUT})

# Keeps only the program's output of a failed case, and ends it.
function(fail_case)
  file(GLOB leftovers LIST_DIRECTORIES TRUE "${WORKDIR}/*")
  list(REMOVE_ITEM leftovers "${WORKDIR}/stdout" "${WORKDIR}/stderr")
  if(leftovers)
    file(REMOVE_RECURSE ${leftovers})
  endif()
  message(FATAL_ERROR "case failed: ${PROGRAM} < ${INPUT}; its output is in ${WORKDIR}")
endfunction()

set(written "")
foreach(file IN ITEMS "${WORKDIR}/stdout" "${WORKDIR}/stderr")
  if(EXISTS "${file}")
    file(SIZE "${file}" size)
    if(NOT size LESS bound)
      get_filename_component(name "${file}" NAME)
      list(APPEND written ${name})
    endif()
  endif()
endforeach()
if(written OR status MATCHES "XFSZ")
  message(SEND_ERROR "the program's ${written} reached the bound of ${bound} bytes (four times "
    "the expected output, at least ${floor}) and it was stopped there (${status})")
  fail_case()
endif()
if(status MATCHES "timeout")
  message(SEND_ERROR "the program did not end within ${TIMEOUT} s and was stopped")
  fail_case()
endif()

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

# The output is the expected text followed by whole copies of the repeated one.
function(compare_repeated expected repeated actual)
  file(READ "${expected}" head)
  file(READ "${repeated}" unit)
  file(READ "${actual}" text)
  string(LENGTH "${head}" head_length)
  string(LENGTH "${unit}" unit_length)
  string(LENGTH "${text}" length)
  set(same FALSE)
  if(length GREATER_EQUAL head_length)
    string(SUBSTRING "${text}" 0 ${head_length} start)
    math(EXPR copies "(${length} - ${head_length}) / ${unit_length}")
    string(REPEAT "${unit}" ${copies} tail)
    if(start STREQUAL head AND text STREQUAL "${head}${tail}")
      set(same TRUE)
    endif()
  endif()
  if(NOT same)
    string(LENGTH "${text}" length)
    math(EXPR from "${length} - 200")
    if(from LESS 0)
      set(from 0)
    endif()
    string(SUBSTRING "${text}" ${from} -1 end)
    message(SEND_ERROR "standard output (${length} bytes, in ${actual}) is not ${expected} "
      "followed by whole copies of ${repeated}; it ends with:\n${end}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

if(EXPECTED_REPEAT)
  compare_repeated("${EXPECTED}" "${EXPECTED_REPEAT}" "${WORKDIR}/stdout")
elseif(NOT OUTPUT)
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
  fail_case()
endif()
file(REMOVE_RECURSE "${WORKDIR}")
