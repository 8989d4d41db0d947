# Runs one QtTest program under Wine and prints its report; fails when the program fails.
#   cmake -DWINE=<wine> -DTEST=<program.exe> -DPLATFORM=offscreen|windows -DDLL_DIRS=<dir>|<dir>...
#         -DFONT_DIR=<folder> -DREPORT=<file> -P RunWineQtTest.cmake
# The Windows platform needs an X display (DISPLAY).
foreach(var WINE TEST PLATFORM DLL_DIRS FONT_DIR REPORT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(PLATFORM STREQUAL "windows" AND "$ENV{DISPLAY}" STREQUAL "")
  message(FATAL_ERROR "This test runs in a real window and needs an X display: run it through tools/windows-tests.sh")
endif()

# The folders of the DLLs the program needs, as Wine's drive Z: sees them.
string(REPLACE "|" ";Z:" path "Z:${DLL_DIRS}")
set(ENV{WINEPATH} "${path}")
set(ENV{WINEQT_QPA_PLATFORM} "${PLATFORM}")
if(PLATFORM STREQUAL "offscreen")
  set(ENV{WINEQT_QPA_FONTDIR} "Z:${FONT_DIR}")
endif()
file(REMOVE "${REPORT}")
get_filename_component(folder "${TEST}" DIRECTORY)
execute_process(COMMAND ${WINE} "${TEST}" -o "${REPORT},txt"
                WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result)
if(EXISTS "${REPORT}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${REPORT}")
endif()
if(NOT result EQUAL 0)
  if(NOT EXISTS "${REPORT}")
    message(FATAL_ERROR "${TEST} ended (${result}) without a report")
  endif()
  message(FATAL_ERROR "${TEST} failed (${result})")
endif()
