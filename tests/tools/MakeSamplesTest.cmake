# makesamples writes the same three files into a folder whose name has spaces, "ä" and
# Cyrillic letters as into a plain one, and names the folder exactly as asked; --help shows its
# usage and an unknown option is refused, neither making a folder.
#   cmake -DMAKESAMPLES=<program> [-DEMULATOR=<wine>] -DWORK=<scratch folder> -P MakeSamplesTest.cmake
foreach(var MAKESAMPLES WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(plain "plain")
set(named "Demo ä Привет")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

foreach(folder plain named)
  execute_process(COMMAND ${EMULATOR} "${MAKESAMPLES}" "${WORK}/${${folder}}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "makesamples \"${${folder}}\" failed (${result}):\n${output}")
  endif()
endforeach()

# Run in WORK, where a folder named after an option would show up among those made.
foreach(option --help --folder)
  execute_process(COMMAND ${EMULATOR} "${MAKESAMPLES}" ${option} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(option STREQUAL "--help")
    set(expected_result 0)
  else()
    set(expected_result 2)
  endif()
  if(NOT result EQUAL expected_result OR NOT output MATCHES "Usage: makesamples \\[FOLDER\\]")
    message(FATAL_ERROR "makesamples ${option} ended with ${result} (expected: ${expected_result}, with the usage text):\n${output}")
  endif()
endforeach()

file(GLOB made RELATIVE "${WORK}" "${WORK}/*")
list(SORT made)
set(expected "${named}" "${plain}")
list(SORT expected)
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "folders made: \"${made}\", expected \"${expected}\"")
endif()

foreach(name vehicles.bin predmety.def scene2.bin)
  if(NOT EXISTS "${WORK}/${named}/${name}")
    message(FATAL_ERROR "missing: ${named}/${name}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${plain}/${name}" "${WORK}/${named}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${named}/${name} differs from ${plain}/${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "makesamples wrote the same files into \"${named}\"")
