# How the tests are registered: the whole-program cases (dialogue_test, memoria_test), the runs
# under a small stack, and the compiler's syntax-only options. Included by tests/CMakeLists.txt, so
# every folder of tests/ can call them.

# Valgrind runs are for the plain native build; the sanitizers already watch the other one.
if(NOT STRUTTURE_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  find_program(VALGRIND_PROGRAM valgrind)
  if(NOT VALGRIND_PROGRAM)
    message(NOTICE "valgrind was not found, so the cases marked VALGRIND run without memcheck "
      "(Debian: apt-get install valgrind).")
  endif()
endif()

# The compiler's options that check a file's syntax and nothing more, by its front end: cl's for
# MSVC and those that copy it (clang-cl), GCC's for the rest. solo_sintassi_header adds the option
# that takes a header for C++ source.
if(opzioni_cl)
  set(solo_sintassi /nologo /std:c++17 /Zs)
  set(solo_sintassi_header ${solo_sintassi} /TP)
else()
  set(solo_sintassi -std=c++17 -fsyntax-only)
  set(solo_sintassi_header ${solo_sintassi} -x c++)
endif()

# con_pila_piccola(<target> <kib>)
# Windows fixes the stack size of a program when it is linked: this makes <target>_pila<kib>, a
# copy of <target> linked from the same objects with a stack of <kib> KiB.
function(con_pila_piccola target kib)
  set(copia ${target}_pila${kib})
  if(TARGET ${copia})
    return()
  endif()
  add_executable(${copia} $<TARGET_OBJECTS:${target}>)
  target_link_libraries(${copia} PRIVATE $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
  math(EXPR byte "${kib} * 1024")
  if(opzioni_cl)
    target_link_options(${copia} PRIVATE LINKER:/STACK:${byte})
  else()
    target_link_options(${copia} PRIVATE LINKER:--stack,${byte})
  endif()
endfunction()

# test_pila_piccola(<name> <target> [<argument>...])
# Runs the built <target> with its arguments under a stack of 256 KiB, far too small for a
# recursion through the deep cases: as a copy linked with that stack on Windows, elsewhere under
# that limit set by the build machine's shell (ulimit), which a host that is not POSIX lacks.
function(test_pila_piccola name target)
  if(WIN32)
    con_pila_piccola(${target} 256)
    add_test(NAME ${name} COMMAND ${target}_pila256 ${ARGN})
  elseif(CMAKE_HOST_UNIX)
    add_test(NAME ${name} COMMAND /bin/sh -c "ulimit -s 256 && exec \"$0\" \"$@\""
      $<TARGET_FILE:${target}> ${ARGN})
  else()
    test_saltato(${name} "a stack limit needs a POSIX shell (ulimit) on the build machine")
  endif()
endfunction()

# Windows writes every line end of a text-mode stream as CR LF.
set(dialogue_line_end LF)
if(WIN32)
  set(dialogue_line_end CRLF)
endif()

# dialogo_mancante(<result> <output> <stack_kib> <via>)
# What this machine lacks for a case of dialogue_test with these OUTPUT, STACK_KIB and VIA, in
# <result>; empty when it has all the case needs.
function(dialogo_mancante risultato output stack_kib via)
  set(manca "")
  if(NOT CMAKE_HOST_UNIX AND (output STREQUAL "closed" OR (stack_kib AND NOT WIN32)))
    set(manca "a POSIX shell on the build machine")
  elseif(output STREQUAL "full" AND NOT EXISTS /dev/full)
    set(manca "a device that is always full (/dev/full) on the build machine")
  elseif(via MATCHES "^(ingresso-guasto|terminale)(;|$)" AND NOT STRUTTURE_HA_OPENPTY)
    set(manca "a pseudo-terminal (openpty, <pty.h>)")
  elseif(output STREQUAL "sealed" AND NOT STRUTTURE_HA_MEMFD_SIGILLATO)
    set(manca "a sealed memory file (memfd_create, F_ADD_SEALS)")
  endif()
  set(${risultato} "${manca}" PARENT_SCOPE)
endfunction()

# dialogo_file(<result> <given> <file>)
# A case's file: the one given, else <file> when it exists, else none.
function(dialogo_file risultato dato file)
  if(NOT dato AND EXISTS ${file})
    set(dato ${file})
  endif()
  set(${risultato} "${dato}" PARENT_SCOPE)
endfunction()

# dialogue_test(<program> <case> [STATUS <n>] [STACK_KIB <k>] [VALGRIND] [INPUT <file>]
#               [EXPECTED <file>] [EXPECTED_ERR <file>] [EXPECTED_REPEAT <file>] [DATA <file>]
#               [DATA_DIR] [DATA_LOOP] [DATA_LINK <target>] [ENVIRONMENT <name>=<value>...]
#               [OUTPUT full|closed|sealed] [VIA <mode> [<argument>...]])
# Runs the built <program> once with standard input from <case>.in (no input at all when there is
# none) in a fresh working directory, and checks standard output byte for byte against <case>.out,
# standard error against <case>.err (or that it is empty when there is no such file) and the exit
# status (0 unless STATUS is given). <case>.txt, or the DATA file, is copied there as elenco.txt;
# DATA_DIR puts an empty directory of that name there instead, DATA_LOOP a symbolic link to
# itself, DATA_LINK a symbolic link to <target>. ENVIRONMENT sets those variables for the program
# alone, through env (POSIX hosts). STACK_KIB runs the program under that stack limit. VALGRIND
# adds a run of the same case under memcheck that fails on any error or leak. INPUT, EXPECTED and
# EXPECTED_ERR name files made elsewhere. OUTPUT sends standard output to a full device or closes
# it; then only standard error and the status are checked (sealed: a memory file sealed against
# writing). EXPECTED_REPEAT takes any output that is the expected one followed by whole copies of
# that file's text, for a run whose length is not known. VIA starts the program through the runner
# in tests/descrittori in that mode (standard input closed, a folder, non-blocking pipes, ...). On
# Windows every line end of the expected files is taken as CR LF, and the program runs under the
# cross-compiling emulator.
# A case whose set-up this machine lacks is listed as skipped, with what it needs.
function(dialogue_test program name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "VALGRIND;DATA_DIR;DATA_LOOP"
    "STATUS;STACK_KIB;INPUT;EXPECTED;EXPECTED_ERR;EXPECTED_REPEAT;DATA;DATA_LINK;OUTPUT"
    "VIA;ENVIRONMENT")
  dialogo_mancante(manca "${arg_OUTPUT}" "${arg_STACK_KIB}" "${arg_VIA}")
  if(manca)
    test_saltato(${program}.${name} "this case needs ${manca}, which this machine lacks")
    return()
  endif()
  set(runner "")
  if(arg_VIA OR arg_OUTPUT STREQUAL "sealed")
    set(runner $<TARGET_FILE:descrittori>)
  endif()
  string(REPLACE ";" " " via "${arg_VIA}")
  string(REPLACE ";" " " environment "${arg_ENVIRONMENT}")
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  dialogo_file(input "${arg_INPUT}" ${base}.in)
  dialogo_file(data "${arg_DATA}" ${base}.txt)
  dialogo_file(expected_err "${arg_EXPECTED_ERR}" ${base}.err)
  set(expected ${arg_EXPECTED})
  if(NOT expected)
    set(expected ${base}.out)
  endif()
  set(program_file $<TARGET_FILE:${program}>)
  set(stack_kib ${arg_STACK_KIB})
  if(stack_kib AND WIN32)
    con_pila_piccola(${program} ${stack_kib})
    set(program_file $<TARGET_FILE:${program}_pila${stack_kib}>)
    set(stack_kib "")
  endif()
  set(status 0)
  if(DEFINED arg_STATUS)
    set(status ${arg_STATUS})
  endif()

  set(runs "${program}.${name}")
  if(arg_VALGRIND AND VALGRIND_PROGRAM)
    list(APPEND runs "${program}.${name}.valgrind")
  endif()
  foreach(test_name IN LISTS runs)
    set(wrapper "")
    if(test_name MATCHES "\\.valgrind$")
      set(wrapper ${VALGRIND_PROGRAM})
    endif()
    add_test(NAME ${test_name}
      COMMAND ${CMAKE_COMMAND}
        -DPROGRAM=${program_file}
        -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
        -DLINE_END=${dialogue_line_end}
        -DINPUT=${input}
        -DEXPECTED=${expected}
        -DEXPECTED_ERR=${expected_err}
        -DEXPECTED_REPEAT=${arg_EXPECTED_REPEAT}
        -DRUNNER=${runner}
        "-DVIA=${via}"
        -DSTATUS=${status}
        -DDATA=${data}
        -DDATA_DIR=${arg_DATA_DIR}
        -DDATA_LOOP=${arg_DATA_LOOP}
        -DDATA_LINK=${arg_DATA_LINK}
        "-DENVIRONMENT=${environment}"
        -DSTACK_KIB=${stack_kib}
        -DVALGRIND=${wrapper}
        -DOUTPUT=${arg_OUTPUT}
        -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/${test_name}
        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_dialogue.cmake)
    # Longer than the script's own limit, which stops the program and reports it first.
    set_tests_properties(${test_name} PROPERTIES LABELS "${program}" TIMEOUT 90)
  endforeach()
endfunction()

# memoria_test(<program>)
# The program given random non-negative numbers without end under an address-space limit of 8 MiB:
# it must run out of memory in its acquisition and end with one line on standard error and status
# 1, its output written out up to the last prompt (<case>.out then whole copies of <case>.prompt).
# The sanitizers reserve far more address space than that, so their build skips it, and says so.
function(memoria_test program)
  if(NOT TARGET descrittori)
    return()
  endif()
  if(STRUTTURE_SANITIZE)
    add_test(NAME ${program}.memoria_esaurita COMMAND ${CMAKE_COMMAND} -E echo
      "skipped: the sanitizers reserve more address space than the limit this case sets")
    set_tests_properties(${program}.memoria_esaurita PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
    return()
  endif()
  dialogue_test(${program} memoria_esaurita VIA memoria 8 STATUS 1
    EXPECTED_REPEAT ${CMAKE_CURRENT_SOURCE_DIR}/memoria_esaurita.prompt
    EXPECTED_ERR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/memoria_esaurita.err)
endfunction()
