# makesamples writes the same three files into a folder whose name has spaces, "ä" and
# Cyrillic letters as into a plain one, and names the folder exactly as asked; it takes --help
# and -h and refuses unknown options.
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
# --help and -h print the usage and make nothing; an unknown option is refused and makes nothing;
# after "--" a folder name may begin with "-".
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(option --help -h)
  execute_process(COMMAND ${EMULATOR} "${MAKESAMPLES}" ${option} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT output MATCHES "Usage: makesamples \\[folder\\]")
    message(FATAL_ERROR "makesamples ${option} (${result}) printed:\n${output}${errors}")
  endif()
endforeach()
execute_process(COMMAND ${EMULATOR} "${MAKESAMPLES}" --frobnicate WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 2 OR NOT errors MATCHES "unknown option --frobnicate")
  message(FATAL_ERROR "makesamples --frobnicate (${result}) printed:\n${output}${errors}")
endif()
file(GLOB made RELATIVE "${WORK}" "${WORK}/*")
if(made)
  message(FATAL_ERROR "the options made \"${made}\"")
endif()
execute_process(COMMAND ${EMULATOR} "${MAKESAMPLES}" -- -dashed WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/-dashed/vehicles.bin")
  message(FATAL_ERROR "makesamples -- -dashed (${result}):\n${output}")
endif()

file(REMOVE_RECURSE "${WORK}")
message(STATUS "makesamples wrote the same files into \"${named}\"")
