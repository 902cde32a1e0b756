# Runs the Windows programs of a cross build under wine, for the tests and the test discovery:
# CMAKE_CROSSCOMPILING_EMULATOR is a script made here that starts wine in a prefix of the build
# folder's own, with wine's own messages off. The prefix is made now, at configure time, so that
# neither the first test nor the first test discovery waits for it.
find_program(WINE_PROGRAM wine REQUIRED)
find_program(WINESERVER_PROGRAM wineserver REQUIRED)

set(STRUTTURE_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(STRUTTURE_WINE ${CMAKE_BINARY_DIR}/esegui-con-wine)
file(CONFIGURE OUTPUT ${STRUTTURE_WINE} @ONLY CONTENT [[#!/bin/sh
# Runs a Windows program under wine in the wine prefix of this build folder.
# mscoree and mshtml are turned off so that wine never offers to install Mono or Gecko.
WINEPREFIX='@STRUTTURE_WINEPREFIX@'
WINEDEBUG=-all
WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
exec '@WINE_PROGRAM@' "$@"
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
