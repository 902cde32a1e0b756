# Calls that not every POSIX system has, looked for in the native build: the tests that stand on
# them are built only where they are found, and the others fall back on portable code. Each result
# is a cache variable, which -D<name>=OFF turns off.
#   STRUTTURE_HA_OPENPTY           openpty in <pty.h> (libutil on older C libraries): the pause
#                                  on a terminal, and the runner's modes on a pseudo-terminal
#   STRUTTURE_HA_MEMFD_SIGILLATO   memfd_create and F_ADD_SEALS: the runner's sealed output
#   STRUTTURE_HA_CLOSEFROM         closefrom (else a loop closes the descriptors)
#   STRUTTURE_HA_SIGABBREV_NP      sigabbrev_np (else a table names the signals)
if(UNIX AND NOT CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/cerca_pty.cmake)
  cerca_pty(openpty STRUTTURE_HA_OPENPTY)
  check_cxx_symbol_exists(memfd_create sys/mman.h STRUTTURE_HA_MEMFD_CREATE)
  if(STRUTTURE_HA_MEMFD_CREATE)
    check_cxx_symbol_exists(F_ADD_SEALS fcntl.h STRUTTURE_HA_MEMFD_SIGILLATO)
  endif()
  check_cxx_symbol_exists(closefrom unistd.h STRUTTURE_HA_CLOSEFROM)
  check_cxx_symbol_exists(sigabbrev_np string.h STRUTTURE_HA_SIGABBREV_NP)
endif()
# The found ones as definitions of <target>: STRUTTURE_HA_<NAME> for each.
function(definisci_trovati target)
  foreach(nome OPENPTY MEMFD_SIGILLATO CLOSEFROM SIGABBREV_NP)
    if(STRUTTURE_HA_${nome})
      target_compile_definitions(${target} PRIVATE STRUTTURE_HA_${nome})
    endif()
  endforeach()
endfunction()
