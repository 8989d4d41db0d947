# Formats the project's own C++ files with clang-format 14 in place, or checks that they are
# formatted (and fails, naming each place that differs, when one is not):
#
#   cmake [-D CLANG_FORMAT=<clang-format 14>] [-D MODE=check] -P cmake/Format.cmake
#
# or through the build: `cmake --build build --target format` / `--target format-check`.
# The files are the project's own .cpp and .h files (see below); the style is the one in .clang-format.
cmake_minimum_required(VERSION 3.16)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
endif()
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found: install clang-format 14 (Debian: apt-get install clang-format)")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT version MATCHES "version 14\\.")
  message(FATAL_ERROR "${CLANG_FORMAT} is not clang-format 14 (${version}); other versions format some lines "
                      "differently. Give one with -D CLANG_FORMAT=... (or -D VELKORA_CLANG_FORMAT=... to cmake).")
endif()

# In a git work tree: its files and the new ones it does not ignore (build folders are ignored).
# Elsewhere: every file below the source folder but those in build folders (folders that hold a
# CMakeCache.txt) and hidden folders.
set(files "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" ls-files --cached --others --exclude-standard -- "*.cpp" "*.h"
                  WORKING_DIRECTORY "${root}" RESULT_VARIABLE result OUTPUT_VARIABLE listed ERROR_QUIET)
  if(result EQUAL 0)
    string(REGEX REPLACE "\n$" "" listed "${listed}")
    string(REPLACE "\n" ";" files "${listed}")
    list(REMOVE_DUPLICATES files)
    # A file deleted but not yet committed is still listed.
    foreach(file ${files})
      if(NOT EXISTS "${root}/${file}")
        list(REMOVE_ITEM files "${file}")
      endif()
    endforeach()
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE caches LIST_DIRECTORIES false "${root}/*/CMakeCache.txt")
  set(skip "")
  foreach(cache ${caches})
    get_filename_component(folder "${cache}" DIRECTORY)
    list(APPEND skip "${folder}/")
  endforeach()
  file(GLOB_RECURSE candidates LIST_DIRECTORIES false "${root}/*.cpp" "${root}/*.h")
  foreach(file ${candidates})
    file(RELATIVE_PATH relative "${root}" "${file}")
    if(relative MATCHES "(^|/)\\.")
      continue()
    endif()
    set(own TRUE)
    foreach(folder ${skip})
      string(FIND "${file}" "${folder}" at)
      if(at EQUAL 0)
        set(own FALSE)
        break()
      endif()
    endforeach()
    if(own)
      list(APPEND files "${relative}")
    endif()
  endforeach()
endif()
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no .cpp or .h file found below ${root}")
endif()

if(MODE STREQUAL "check")
  execute_process(COMMAND "${CLANG_FORMAT}" --style=file --dry-run --Werror ${files}
                  WORKING_DIRECTORY "${root}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "format-check: the places above differ from .clang-format; "
                        "`cmake --build <build folder> --target format` formats them")
  endif()
  message(STATUS "format-check: ${count} files match .clang-format")
else()
  execute_process(COMMAND "${CLANG_FORMAT}" --style=file -i ${files} WORKING_DIRECTORY "${root}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-format failed (${result})")
  endif()
  message(STATUS "format: ${count} files formatted with ${CLANG_FORMAT}")
endif()
