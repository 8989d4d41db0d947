# makeicon for the machine that builds, when it builds for another system (the Windows build
# on Linux): compiled from the same sources with that machine's own C++17 compiler, so that the
# icon step needs no emulator. Sets velkora_makeicon to the program.
find_program(VELKORA_HOST_CXX NAMES c++ g++ clang++ DOC "C++17 compiler of the building machine, for makeicon")
if(NOT VELKORA_HOST_CXX)
  message(FATAL_ERROR "No C++ compiler of this machine found for makeicon: install g++ or set VELKORA_HOST_CXX")
endif()
set(velkora_makeicon ${CMAKE_BINARY_DIR}/host/makeicon)
set(velkora_makeicon_sources ${PROJECT_SOURCE_DIR}/tools/makeicon.cpp ${PROJECT_SOURCE_DIR}/tools/icon/Icon.cpp)
add_custom_command(OUTPUT ${velkora_makeicon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${VELKORA_HOST_CXX} -std=c++17 -O2 -I${PROJECT_SOURCE_DIR} ${velkora_makeicon_sources} -o ${velkora_makeicon}
  DEPENDS ${velkora_makeicon_sources} ${PROJECT_SOURCE_DIR}/tools/icon/Icon.h
  COMMENT "Building makeicon for this machine"
  VERBATIM)
