# The Windows resources of a program: its version record (the project version, missing parts
# as 0), its application manifest and, when given, its icon.
#   velkora_windows_resources(<target> DESCRIPTION <text> MANIFEST <file> [ICON <file.ico>])
# Call it in the folder that makes the target.
function(velkora_windows_resources target)
  cmake_parse_arguments(arg "" "DESCRIPTION;MANIFEST;ICON" "" ${ARGN})
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      set(VELKORA_VERSION_${part} 0)
    else()
      set(VELKORA_VERSION_${part} ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  set(VELKORA_RC_NAME ${target})
  set(VELKORA_RC_FILENAME ${target}.exe)
  set(VELKORA_RC_DESCRIPTION "${arg_DESCRIPTION}")
  set(VELKORA_RC_ICON "")
  if(arg_ICON)
    # Qt gives the windows the icon named IDI_ICON1.
    set(VELKORA_RC_ICON "IDI_ICON1 ICON \"${arg_ICON}\"")
  endif()
  # MSVC's linker merges a listed .manifest into its own; with MinGW it goes into the .rc as
  # resource 1 of type RT_MANIFEST (24).
  if(MSVC)
    set(VELKORA_RC_MANIFEST "")
    target_sources(${target} PRIVATE ${arg_MANIFEST})
  else()
    set(VELKORA_RC_MANIFEST "1 24 \"${arg_MANIFEST}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${arg_ICON};${arg_MANIFEST}")
endfunction()
