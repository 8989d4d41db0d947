# The documents a Debian package carries besides the programs: the copyright file (machine-readable,
# GPL-3.0-or-later) and the changelog in /usr/share/doc/velkora, and a manual page for each program,
# compressed as Debian wants them (gzip -9n: the best compression, no time stamp).
# Included by Packaging.cmake on Linux.
set(velkora_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velkora)
set(velkora_debian_dir ${PROJECT_SOURCE_DIR}/cmake/debian)

# The package's version: the project's first three numbers. The changelog's newest entry names it.
set(velkora_deb_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
file(STRINGS ${velkora_debian_dir}/changelog velkora_changelog_top LIMIT_COUNT 1)
if(NOT velkora_changelog_top MATCHES "^velkora \\(${velkora_deb_version}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog starts with \"${velkora_changelog_top}\": "
                      "add an entry for version ${velkora_deb_version} on top")
endif()

find_program(VELKORA_GZIP gzip)
if(NOT VELKORA_GZIP)
  message(FATAL_ERROR "gzip not found: it compresses the manual pages and the changelog")
endif()

# velkora_gzip(<source> <output name> <install folder>): compresses at build time and installs.
set(velkora_gzipped "")
function(velkora_gzip source name destination)
  set(output ${PROJECT_BINARY_DIR}/debian/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
    COMMAND ${VELKORA_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  install(FILES ${output} DESTINATION ${destination})
  set(velkora_gzipped ${velkora_gzipped} ${output} PARENT_SCOPE)
endfunction()

velkora_gzip(${velkora_debian_dir}/changelog changelog ${velkora_doc_dir})
install(FILES ${velkora_debian_dir}/copyright DESTINATION ${velkora_doc_dir})
foreach(program velkora velkora-cli makesamples)
  if(TARGET ${program})
    velkora_gzip(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(velkora_debian_docs ALL DEPENDS ${velkora_gzipped})
