# The window tests of a Windows build made on Linux, run by ctest under Wine (the toolchain's
# emulator). What Wine needs that a Windows machine does not:
# - Wine hands a Windows program none of Linux's QT_* variables, which are meant for Linux's Qt:
#   WINEQT_QPA_PLATFORM reaches it as QT_QPA_PLATFORM (and so on for every QT_ variable).
# - The offscreen platform on Windows finds no system fonts; it takes those of VELKORA_WINE_FONT_DIR.
# - Qt's DLLs and the MinGW runtime DLLs are found through WINEPATH.
# - A QtTest program prints nothing to a Linux terminal under Wine: it writes its report into a
#   file, which the test then prints (cmake/RunWineQtTest.cmake).
# tools/windows-tests.sh gives the tests a Wine prefix of their own and an X display.
include(${PROJECT_SOURCE_DIR}/cmake/MinGWRuntime.cmake)

set(VELKORA_WINE_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "Fonts of the window tests on Wine's offscreen platform (Debian's fonts-dejavu-core)")

# The tests that need a real window: they run with the Windows platform on the X display (Xvfb
# and Openbox) rather than offscreen.
#   frame_test: the grid's width limits are for the system's dialog font, which the Windows
#     platform uses; the offscreen platform on Windows lays text out with the FreeType fonts
#     of a folder instead, whose wider letters the limits were not made for.
set(VELKORA_WINE_REAL_WINDOW_TESTS frame_test)

# The folders of the DLLs, joined by "|" (a ";" would split the test's command).
velkora_mingw_runtime_dlls(velkora_wine_dlls)
set(velkora_wine_dll_dirs "")
foreach(dll ${velkora_wine_dlls})
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND velkora_wine_dll_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES velkora_wine_dll_dirs)
string(REPLACE ";" "|" velkora_wine_dll_dirs "${velkora_wine_dll_dirs}")

# velkora_wine_gui_test(<name>): registers the QtTest program <name> as a test run under Wine.
function(velkora_wine_gui_test name)
  set(platform offscreen)
  if(name IN_LIST VELKORA_WINE_REAL_WINDOW_TESTS)
    set(platform windows)
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} "-DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}" -DTEST=$<TARGET_FILE:${name}>
                   -DPLATFORM=${platform} "-DDLL_DIRS=$<TARGET_FILE_DIR:Qt6::Core>|${velkora_wine_dll_dirs}"
                   -DFONT_DIR=${VELKORA_WINE_FONT_DIR} -DREPORT=${CMAKE_CURRENT_BINARY_DIR}/${name}-report.txt
                   -P ${PROJECT_SOURCE_DIR}/cmake/RunWineQtTest.cmake)
  set_tests_properties(${name} PROPERTIES LABELS gui)
endfunction()
