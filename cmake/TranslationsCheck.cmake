# Fails when a text of the windows has no entry in a translation file: runs lupdate over a scratch
# copy of each .ts file and reads how many new texts it found. Run by translations/CMakeLists.txt:
#   cmake -DLUPDATE=<lupdate> -DOPTIONS=<options> -DFOLDERS=<source folders> -DTS_FILES=<.ts files>
#         -DSCRATCH=<folder> -DSTAMP=<file touched on success> -P TranslationsCheck.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(missing)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${SCRATCH})
  execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${FOLDERS} -ts ${SCRATCH}/${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name} (${result}):\n${output}")
  endif()
  if(NOT output MATCHES "\\(([0-9]+) new and")
    message(FATAL_ERROR "lupdate did not say how many texts it found in ${name}:\n${output}")
  endif()
  if(NOT CMAKE_MATCH_1 EQUAL 0)
    list(APPEND missing "${name}: ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  message(FATAL_ERROR "Texts of the windows without an entry in the translation files (${missing}).\n"
                      "Run: cmake --build <build folder> --target velkora_lupdate, then translate them.")
endif()
file(TOUCH ${STAMP})
