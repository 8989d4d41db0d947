# The source folders form layers, and an #include "..." may only point down: to the including
# file's own folder or to a folder of a lower layer, never to a higher one or to another folder
# of the same layer. Fails, naming every include that does otherwise, and also when a source
# folder (one with a CMakeLists.txt) has no layer here.
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.16)

# The layers, lowest first; folders on one line are of one layer and do not include each other.
# The kinds' folders hold their file classes and records' adapters (standard C++, on binfile
# and exchange) and their editor windows (on ui).
set(layers
  "binfile"
  "exchange"
  "ui"
  "vehicles weapons scene"
  "kinds"
  "cli tools"
  "app"
  "bench tests")

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(folders "")
set(level 0)
foreach(layer ${layers})
  string(REPLACE " " ";" members "${layer}")
  foreach(folder ${members})
    set(layer_of_${folder} ${level})
    list(APPEND folders ${folder})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(problems "")

file(GLOB children LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
foreach(child ${children})
  if(IS_DIRECTORY "${ROOT}/${child}" AND EXISTS "${ROOT}/${child}/CMakeLists.txt" AND NOT child IN_LIST folders)
    list(APPEND problems "${child}/ is a source folder without a layer in tools/CheckLayers.cmake")
  endif()
endforeach()

set(checked 0)
foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    math(EXPR checked "${checked} + 1")
    get_filename_component(source_dir "${source}" DIRECTORY)
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      if(included MATCHES "^\\.\\./")
        # Relative to the including file.
        get_filename_component(included "${ROOT}/${source_dir}/${included}" ABSOLUTE)
        file(RELATIVE_PATH included "${ROOT}" "${included}")
      elseif(NOT included MATCHES "/")
        continue()  # next to the including file, or made by the build
      endif()
      string(REGEX REPLACE "/.*$" "" target "${included}")
      if(target STREQUAL folder OR NOT target IN_LIST folders)
        continue()
      endif()
      if(NOT layer_of_${target} LESS layer_of_${folder})
        list(APPEND problems "${source}: includes \"${included}\": ${target}/ is not below ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " listed "${problems}")
  message(FATAL_ERROR "${count} include(s) against the layers:\n  ${listed}")
endif()
message(STATUS "${checked} files: every include points down")
