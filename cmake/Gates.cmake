# The build's gates, kept by CI and on by default for developers:
#
#   VELKORA_WERROR    (ON)  the core's targets (named in velkora_strict() at the end of the top
#                           CMakeLists.txt) are built with -Wshadow -Wold-style-cast -Wconversion on top
#                           of -Wall -Wextra, and a warning fails their build (GCC, Clang and MinGW)
#   VELKORA_SANITIZE  (OFF) everything is built with AddressSanitizer and UndefinedBehaviorSanitizer,
#                           and the first report ends the program with a failure
#   VELKORA_FUZZ      (OFF) the same, with everything instrumented for libFuzzer (Clang), and the
#                           fuzz targets of tests/fuzz built for it
#   targets format and format-check: clang-format 14 over the project's own .cpp and .h files
#                           (cmake/Format.cmake)
#
# Included right after project(), so that the sanitizer flags reach every target.

option(VELKORA_WERROR "Fail the build of the core and the command-line programs on a warning" ON)
option(VELKORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (GCC, Clang)" OFF)
option(VELKORA_FUZZ "Build the fuzz targets for libFuzzer, everything instrumented for it (Clang)" OFF)

if(VELKORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELKORA_FUZZ needs Clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(VELKORA_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELKORA_SANITIZE)
  if(MSVC OR WIN32)
    message(FATAL_ERROR "VELKORA_SANITIZE needs GCC or Clang on Linux")
  endif()
  set(velkora_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${velkora_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${velkora_sanitizers})
endif()

# velkora_strict(<target>...): the core's warning level for each target that exists, and warnings
# as errors under VELKORA_WERROR. MSVC keeps its /W4 without /WX: no MSVC build checks it here.
function(velkora_strict)
  if(MSVC)
    return()
  endif()
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -Wshadow -Wold-style-cast -Wconversion)
      if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Clang's -Wconversion also warns on every change of signedness, GCC's (which CI checks) not.
        target_compile_options(${target} PRIVATE -Wno-sign-conversion)
      endif()
      if(VELKORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
      endif()
    endif()
  endforeach()
endfunction()

# ctest keeps the whole output of every test in its reports (ctest --output-junit), where
# tools/check-skips.sh looks for the cases that were skipped.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CTestCustom.cmake ${CMAKE_BINARY_DIR}/CTestCustom.cmake COPYONLY)

# The code format. The style in .clang-format is tuned for clang-format 14 (Debian 12's); other
# versions format some lines differently, so the script refuses them.
find_program(VELKORA_CLANG_FORMAT NAMES clang-format-14 clang-format DOC "clang-format 14, for the format targets")
foreach(mode format check)
  set(name format)
  if(mode STREQUAL check)
    set(name format-check)
  endif()
  add_custom_target(${name}
    COMMAND ${CMAKE_COMMAND} -D CLANG_FORMAT=${VELKORA_CLANG_FORMAT} -D MODE=${mode}
            -P ${CMAKE_CURRENT_LIST_DIR}/Format.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    USES_TERMINAL
    VERBATIM)
endforeach()
