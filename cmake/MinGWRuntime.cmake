# velkora_mingw_runtime_dlls(<variable>): the MinGW-w64 runtime DLLs (C++ library, GCC support,
# POSIX threads) that Qt's DLLs built with MinGW link against, as the compiler finds them.
# Velkora's own programs do not need them: they carry that runtime, linked statically.
function(velkora_mingw_runtime_dlls variable)
  set(dlls "")
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "The MinGW runtime DLL ${name} was not found by ${CMAKE_CXX_COMPILER}")
    endif()
    get_filename_component(found "${found}" REALPATH)
    list(APPEND dlls "${found}")
  endforeach()
  set(${variable} "${dlls}" PARENT_SCOPE)
endfunction()
