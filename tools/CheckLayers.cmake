# The source folders form layers, and an #include "..." may only point down: to the including
# file's own folder or to a folder of a lower layer, never to a higher one or to another folder
# of the same layer. A kind's folder spans several libraries (its file class in velkora_core, its
# records' adapter in velkora_kinds, its window in velkora_gui), so each file listed in a library
# may also include only files of that library or of the libraries it builds on: a file class that
# includes the exchange code or a window fails although the folders alone would allow it. Nor
# may two files include each other, a class's .h and .cpp counting as one file: one of them
# depends on the other only, through a narrow interface or a forward declaration where both
# need the other. Fails, naming every include that does otherwise and every such pair, and also
# when a source folder (one with a CMakeLists.txt) has no layer here. A layer may name folders
# inside another (views/grid): a file belongs to the deepest folder named that holds it, and a
# folder that holds named folders names every source folder in it.
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.16)

# The layers, lowest first; folders on one line are of one layer and do not include each other.
# ui/ holds the editor frame, the document and the widgets; each view on a document is a folder of
# views/ (views of one layer know only the document, never each other), and views/ itself the
# registry of views. The kinds' folders hold their file classes and records' adapters (standard
# C++, on binfile and exchange) and their documents and editor windows (on ui and the views).
# translations/ holds the windows' translations, no code.
set(layers
  "binfile"
  "exchange"
  "ui"
  "views/grid views/table views/problems views/script views/chart views/bytes views/find"
  "views"
  "vehicles weapons scene"
  "kinds"
  "cli tools"
  "app translations"
  "bench tests")

# The libraries, each with those whose files it may include besides its own.
set(library_velkora_core "")
set(library_velkora_exchange "velkora_core")
set(library_velkora_kinds "velkora_core;velkora_exchange")
set(library_velkora_samples "velkora_core")
set(library_velkora_gui "velkora_core;velkora_exchange;velkora_kinds")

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
set(units "")

# The deepest folder named in the layers that holds `path` (a file or a folder), or empty.
function(folder_of path out)
  set(found "")
  foreach(folder ${folders})
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" longest)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER longest)
      set(found "${folder}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every source folder has a layer: each one at the top, and each one inside a folder that holds
# named folders (a new view beside the others).
set(parents "")
foreach(folder ${folders})
  if(folder MATCHES "^(.*)/[^/]+$")
    list(APPEND parents "${CMAKE_MATCH_1}")
  endif()
endforeach()
foreach(parent "" ${parents})
  if(parent STREQUAL "")
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
  else()
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/${parent}/*")
  endif()
  foreach(child ${children})
    if(IS_DIRECTORY "${ROOT}/${child}" AND EXISTS "${ROOT}/${child}/CMakeLists.txt" AND NOT child IN_LIST folders AND
       NOT child IN_LIST parents)
      list(APPEND problems "${child}/ is a source folder without a layer in tools/CheckLayers.cmake")
    endif()
  endforeach()
endforeach()

# Which library each listed source belongs to, from the target_sources and add_library calls.
foreach(folder ${folders})
  file(GLOB_RECURSE lists "${ROOT}/${folder}/CMakeLists.txt")
  foreach(list_file ${lists})
    get_filename_component(list_dir "${list_file}" DIRECTORY)
    file(RELATIVE_PATH list_dir "${ROOT}" "${list_dir}")
    file(READ "${list_file}" text)
    string(REGEX MATCHALL "(target_sources|add_library)\\([ \t\r\n]*velkora_[a-z]+[^)]*\\)" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "^[a-z_]+\\([ \t\r\n]*(velkora_[a-z]+).*$" "\\1" library "${call}")
      if(NOT DEFINED library_${library})
        continue()
      endif()
      string(REGEX MATCHALL "[A-Za-z0-9_/.]+\\.(h|cpp)" listed "${call}")
      foreach(name ${listed})
        set(library_of_${list_dir}/${name} ${library})
      endforeach()
    endforeach()
  endforeach()
endforeach()

set(checked 0)
foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    folder_of("${source}" owner)
    if(NOT owner STREQUAL folder)
      continue()  # a file of a folder named inside this one
    endif()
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
        set(included "${source_dir}/${included}")  # next to the including file, or made by the build
      endif()
      # What each file (a .h and its .cpp as one) includes, for the pairs that include each other.
      string(REGEX REPLACE "\\.(h|cpp)$" "" from_unit "${source}")
      string(REGEX REPLACE "\\.(h|cpp)$" "" to_unit "${included}")
      if(NOT to_unit STREQUAL from_unit)
        list(APPEND includes_of_${from_unit} "${to_unit}")
        list(APPEND units "${from_unit}")
      endif()
      set(from_library "${library_of_${source}}")
      set(to_library "${library_of_${included}}")
      if(from_library AND to_library AND NOT to_library STREQUAL from_library AND
         NOT to_library IN_LIST library_${from_library})
        list(APPEND problems "${source}: includes \"${included}\": ${to_library} is not below ${from_library}")
      endif()
      folder_of("${included}" target)
      if(target STREQUAL folder OR target STREQUAL "")
        continue()
      endif()
      if(NOT layer_of_${target} LESS layer_of_${folder})
        list(APPEND problems "${source}: includes \"${included}\": ${target}/ is not below ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(units)
  list(REMOVE_DUPLICATES units)
endif()
foreach(unit ${units})
  foreach(other ${includes_of_${unit}})
    if(unit STRLESS other AND unit IN_LIST includes_of_${other})
      list(APPEND problems "${unit} and ${other} include each other")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " listed "${problems}")
  message(FATAL_ERROR "${count} include(s) against the layers:\n  ${listed}")
endif()
message(STATUS "${checked} files: every include points down, no two files include each other")
