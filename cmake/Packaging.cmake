# Installing the programs and packing them: a ZIP and an NSIS installer on Windows, a .deb
# on Debian and Ubuntu. `cmake --install <build>` installs; `cpack` in the build folder packs.
include(GNUInstallDirs)

# The command-line programs (the editor installs itself in app/).
foreach(program makesamples velkora-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(WIN32)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
  # The expression parser's DLL, which velkora.exe and velkora-cli.exe link (windeployqt copies Qt's only).
  get_target_property(velkora_muparser_type muparser::muparser TYPE)
  if(velkora_muparser_type STREQUAL "SHARED_LIBRARY")
    install(FILES $<TARGET_FILE:muparser::muparser> DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
elseif(UNIX AND NOT APPLE)
  include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)
endif()

if(WIN32 AND VELKORA_GUI)
  # Qt's libraries and plugins go next to velkora.exe: copied by windeployqt at install time where
  # Qt has it (in Qt's bin folder, next to qmake), else gathered by install rules.
  get_target_property(velkora_qmake Qt6::qmake LOCATION)
  get_filename_component(velkora_qt_bin "${velkora_qmake}" DIRECTORY)
  find_program(VELKORA_WINDEPLOYQT windeployqt HINTS "${velkora_qt_bin}" "${QT6_INSTALL_PREFIX}/bin")
  if(VELKORA_WINDEPLOYQT)
    install(CODE "
      execute_process(COMMAND \"${VELKORA_WINDEPLOYQT}\" --no-translations --no-system-d3d-compiler
                              --no-opengl-sw \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velkora.exe\"
                      RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"windeployqt failed: \${result}\")
      endif()")
  elseif(MINGW)
    include(${PROJECT_SOURCE_DIR}/cmake/WindowsDeploy.cmake)
  else()
    message(WARNING "windeployqt not found: the installed program will lack Qt's libraries")
  endif()
  if(MSVC)
    # The Visual C++ runtime DLLs.
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
    include(InstallRequiredSystemLibraries)
  endif()
endif()
# Copies the text file `from` to `to` with every line ended by CR LF, as Windows editors expect:
# configure_file's newline style leaves the line ends inside substituted values as they are.
function(velkora_crlf_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

if(WIN32)
  # Beside the programs: the licence and a short readme.
  if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    velkora_crlf_text(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
    install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  endif()
  if(VELKORA_GUI)
    set(VELKORA_README_EDITOR "- velkora.exe [file ...], the editor (also in the Start menu), opens the named files;
  File > Open opens more. It keeps its window place, size and recent files in the registry,
  under HKEY_CURRENT_USER\\SOFTWARE\\Velkora.")
  else()
    set(VELKORA_README_EDITOR "- (the editor, velkora.exe, is not part of this package: it was built without Qt)")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/README-Windows.txt.in ${PROJECT_BINARY_DIR}/README-Windows.txt @ONLY)
  velkora_crlf_text(${PROJECT_BINARY_DIR}/README-Windows.txt ${PROJECT_BINARY_DIR}/README.txt)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME velkora)
set(CPACK_PACKAGE_VENDOR "The Velkora Team")
set(CPACK_PACKAGE_CONTACT "The Velkora Team <velkora@velkora.example.org>")
# The summary does not start with the program's name (a Debian rule); the lines of the
# description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "value editor for a game's vehicle, weapon and scene files")
set(CPACK_PACKAGE_DESCRIPTION
    "Velkora edits the values of three binary data files of a PC game: the vehicles'
physics (vehicles.bin), the weapons and items (predmety.def) and the definition
scripts of a mission scene (scene2.bin). It patches the values you change where
they lie and leaves every other byte as it was.

velkora-cli exports, imports, patches and compares the records as CSV and JSON
from scripts; makesamples writes demo files.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")  # GPL-3.0-or-later
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELKORA_WEBSITE_URL}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velkora)
set(CPACK_STRIP_FILES ON)

if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_NSIS_PACKAGE_NAME Velkora)
  set(CPACK_NSIS_DISPLAY_NAME Velkora)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_URL_INFO_ABOUT "${VELKORA_WEBSITE_URL}")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # A 64-bit installer for the 64-bit programs where NSIS has the stubs for one (Debian's has; the
  # Windows download has 32-bit ones only), which Wine without its 32-bit part can run too.
  find_program(VELKORA_MAKENSIS makensis)
  if(VELKORA_MAKENSIS)
    get_filename_component(velkora_nsis_bin "${VELKORA_MAKENSIS}" DIRECTORY)
    foreach(stubs "${velkora_nsis_bin}/Stubs" "${velkora_nsis_bin}/../share/nsis/Stubs")
      if(EXISTS "${stubs}/lzma-amd64-unicode")
        set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
      endif()
    endforeach()
  endif()
  if(VELKORA_GUI)
    # The editor, its icon and its Start menu entry; a core-only build has none of them.
    set(CPACK_PACKAGE_EXECUTABLES velkora Velkora)
    file(TO_NATIVE_PATH "${PROJECT_BINARY_DIR}/app/icon/velkora.ico" velkora_ico)
    set(CPACK_NSIS_MUI_ICON "${velkora_ico}")
    set(CPACK_NSIS_MUI_UNIICON "${velkora_ico}")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\velkora.exe")
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # velkora_<version>_<arch>.deb
  set(CPACK_DEBIAN_PACKAGE_VERSION ${velkora_deb_version})  # the changelog's (DebianDocs.cmake)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library packages, found by dpkg-shlibdeps (dpkg-dev)
endif()

include(CPack)
