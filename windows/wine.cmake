# Runs the Windows programs of a cross build under wine, for the tests and the test discovery:
# CMAKE_CROSSCOMPILING_EMULATOR is a script made here that starts wine in a prefix of the build
# folder's own, with wine's own messages off. The prefix is made now, at configure time, so that
# neither the first test nor the first test discovery waits for it.
find_program(WINE_PROGRAM wine REQUIRED)
find_program(WINESERVER_PROGRAM wineserver REQUIRED)

# Debian's wine has no preloader to keep the addresses it needs free, so now and then (about once
# in ten thousand starts) a randomised layout takes one and wine fails at once, with status 1
# ("failed to map the shared user data"). Where it can be turned off, wine runs without address
# randomisation.
find_program(SETARCH_PROGRAM setarch)
set(STRUTTURE_SENZA_ASLR "")
if(SETARCH_PROGRAM)
  execute_process(COMMAND ${SETARCH_PROGRAM} -R true RESULT_VARIABLE esito OUTPUT_QUIET ERROR_QUIET)
  if(esito EQUAL 0)
    set(STRUTTURE_SENZA_ASLR "'${SETARCH_PROGRAM}' -R ")
  endif()
endif()

set(STRUTTURE_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(STRUTTURE_WINE ${CMAKE_BINARY_DIR}/esegui-con-wine)
file(CONFIGURE OUTPUT ${STRUTTURE_WINE} @ONLY CONTENT [[#!/bin/sh
# Runs a Windows program under wine in the wine prefix of this build folder.
# mscoree and mshtml are turned off so that wine never offers to install Mono or Gecko.
WINEPREFIX='@STRUTTURE_WINEPREFIX@'
WINEDEBUG=-all
WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# The first program of a wine session starts wine's server and services, which keep its standard
# error open for seconds after it ends (a test would wait for them): when no server runs, a
# session is started first by a command with no output of ours.
if ! '@WINESERVER_PROGRAM@' -k0 2>/dev/null; then
  @STRUTTURE_SENZA_ASLR@'@WINE_PROGRAM@' cmd /c rem </dev/null >/dev/null 2>&1
fi
exec @STRUTTURE_SENZA_ASLR@'@WINE_PROGRAM@' "$@"
]])
file(CHMOD ${STRUTTURE_WINE} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${STRUTTURE_WINE})

if(NOT EXISTS ${STRUTTURE_WINEPREFIX}/system.reg)
  message(STATUS "Making the wine prefix ${STRUTTURE_WINEPREFIX}")
  execute_process(COMMAND ${STRUTTURE_WINE} wineboot --init
    RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  # wineboot returns before the prefix is all written: wait for the wine server to end.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${STRUTTURE_WINEPREFIX}
    ${WINESERVER_PROGRAM} --wait)
  if(esito OR NOT EXISTS ${STRUTTURE_WINEPREFIX}/system.reg)
    message(FATAL_ERROR "wineboot could not make ${STRUTTURE_WINEPREFIX} (${esito}):\n${uscita}")
  endif()
endif()

# The tests are listed when they start, not during the build, so the build itself never waits
# for wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
