# What windeployqt would put beside velkora.exe, for a Windows build whose Qt comes without it
# (the MinGW build made on Linux): Qt's Core, Gui, Widgets and Charts DLLs, the Windows platform plugin,
# the native style and the image format plugins, and the MinGW runtime DLLs that Qt's DLLs link
# against. The runtime DLLs are stripped of their debug information as they are installed.
include(${PROJECT_SOURCE_DIR}/cmake/MinGWRuntime.cmake)

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::Charts>
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
endif()
foreach(plugin QGifPlugin QICOPlugin QJpegPlugin)
  if(TARGET Qt6::${plugin})
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats)
  endif()
endforeach()

velkora_mingw_runtime_dlls(velkora_runtime_dlls)
install(FILES ${velkora_runtime_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CMAKE_STRIP)
  foreach(dll ${velkora_runtime_dlls})
    get_filename_component(name "${dll}" NAME)
    install(CODE "
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\"
                      RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"${CMAKE_STRIP} failed on ${name}: \${result}\")
      endif()")
  endforeach()
endif()
