# cerca_pty(<function> <result>)
# Whether <function> of <pty.h> (openpty, forkpty) links here: <result> is set in the cache, and
# UTIL_LIBRARY names libutil where the C library keeps the pseudo-terminal calls there (older C
# libraries do). For the tests' own build and for the drivers built apart as projects of their own.
include(CheckIncludeFileCXX)
include(CheckCXXSymbolExists)

function(cerca_pty funzione risultato)
  find_library(UTIL_LIBRARY util)
  check_include_file_cxx(pty.h STRUTTURE_HA_PTY_H)
  if(NOT STRUTTURE_HA_PTY_H)
    set(${risultato} OFF CACHE BOOL "${funzione} in <pty.h> links here")
    return()
  endif()
  if(UTIL_LIBRARY)
    set(CMAKE_REQUIRED_LIBRARIES ${UTIL_LIBRARY})
  endif()
  check_cxx_symbol_exists(${funzione} pty.h ${risultato})
endfunction()
