# makesamples writes the same three files into a folder whose name has spaces, "ä" and
# Cyrillic letters as into a plain one, and names the folder exactly as asked.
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
file(REMOVE_RECURSE "${WORK}")
message(STATUS "makesamples wrote the same files into \"${named}\"")
