# The layer check finds includes planted against the layers in a small tree of its own: a kind's
# file class that includes the exchange code, its own window (same folder, other library) or ui/,
# a folder that includes one above it, two files that include each other (a .h through the
# other's .cpp), a view that includes another view, and a view's folder without a layer. The same
# tree without them passes.
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P PlantedIncludesTest.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/binfile/CMakeLists.txt" "target_sources(velkora_core PRIVATE Bytes.h)\n")
file(WRITE "${WORK}/binfile/Bytes.h" "#pragma once\n")
file(WRITE "${WORK}/exchange/CMakeLists.txt" "add_library(velkora_exchange STATIC\n  Csv.h)\n")
file(WRITE "${WORK}/exchange/Csv.h" "#include \"binfile/Bytes.h\"\n")
file(WRITE "${WORK}/ui/CMakeLists.txt" "target_sources(velkora_gui PRIVATE Frame.h)\n")
file(WRITE "${WORK}/ui/Frame.h" "#include \"exchange/Csv.h\"\n")
file(WRITE "${WORK}/vehicles/CMakeLists.txt"
     "target_sources(velkora_core PRIVATE CarsFile.h CarsFile.cpp CarsRow.h CarsRow.cpp)\nif(VELKORA_GUI)\n"
     "  target_sources(velkora_gui PRIVATE Cars.h)\nendif()\n")
file(WRITE "${WORK}/vehicles/CarsFile.h" "#include \"binfile/Bytes.h\"\n")
file(WRITE "${WORK}/vehicles/CarsRow.h" "#pragma once\n")
file(WRITE "${WORK}/vehicles/CarsRow.cpp" "#include \"CarsRow.h\"\n")
file(WRITE "${WORK}/vehicles/Cars.h" "#include \"CarsFile.h\"\n#include \"ui/Frame.h\"\n#include \"views/Views.h\"\n")
# Two views on the frame, and the registry of views above them that knows both.
file(WRITE "${WORK}/views/CMakeLists.txt" "add_subdirectory(grid)\nadd_subdirectory(table)\ntarget_sources(velkora_gui PRIVATE Views.h)\n")
file(WRITE "${WORK}/views/Views.h" "#include \"views/grid/GridView.h\"\n#include \"views/table/TableView.h\"\n")
file(WRITE "${WORK}/views/grid/CMakeLists.txt" "target_sources(velkora_gui PRIVATE GridView.h)\n")
file(WRITE "${WORK}/views/grid/GridView.h" "#include \"ui/Frame.h\"\n")
file(WRITE "${WORK}/views/table/CMakeLists.txt" "target_sources(velkora_gui PRIVATE TableView.h)\n")
file(WRITE "${WORK}/views/table/TableView.h" "#include \"ui/Frame.h\"\n")

# Every line after `expect_failure` is a text the check must say.
function(check expect_failure expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECK}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "the planted includes passed:\n${out}")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "the clean tree failed:\n${out}")
  endif()
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  foreach(line ${expected} ${ARGN})
    string(FIND "${out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the check does not say \"${line}\":\n${out}")
    endif()
  endforeach()
endfunction()

file(WRITE "${WORK}/vehicles/CarsFile.cpp" "#include \"CarsFile.h\"\n#include \"vehicles/CarsRow.h\"\n")
check(FALSE "every include points down, no two files include each other")

file(WRITE "${WORK}/vehicles/CarsFile.cpp"
     "#include \"CarsFile.h\"\n#include \"vehicles/CarsRow.h\"\n#include \"exchange/Csv.h\"\n#include \"Cars.h\"\n"
     "#include \"ui/Frame.h\"\n")
file(APPEND "${WORK}/binfile/Bytes.h" "#include \"exchange/Csv.h\"\n")
file(APPEND "${WORK}/vehicles/CarsRow.cpp" "#include \"CarsFile.h\"\n")
# A view that calls another view directly, one that reaches the registry above it, and a view
# added without a layer.
file(APPEND "${WORK}/views/grid/GridView.h" "#include \"views/table/TableView.h\"\n")
file(APPEND "${WORK}/views/table/TableView.h" "#include \"views/Views.h\"\n")
file(WRITE "${WORK}/views/planted/CMakeLists.txt" "target_sources(velkora_gui PRIVATE PlantedView.h)\n")
file(WRITE "${WORK}/views/planted/PlantedView.h" "#include \"ui/Frame.h\"\n")
check(TRUE
      "vehicles/CarsFile.cpp: includes \"exchange/Csv.h\": velkora_exchange is not below velkora_core"
      "vehicles/CarsFile.cpp: includes \"vehicles/Cars.h\": velkora_gui is not below velkora_core"
      "vehicles/CarsFile.cpp: includes \"ui/Frame.h\""
      "binfile/Bytes.h: includes \"exchange/Csv.h\": exchange/ is not below binfile/"
      "vehicles/CarsFile and vehicles/CarsRow include each other"
      "views/grid/GridView.h: includes \"views/table/TableView.h\": views/table/ is not below views/grid/"
      "views/table/TableView.h: includes \"views/Views.h\": views/ is not below views/table/"
      "views/planted/ is a source folder without a layer in tools/CheckLayers.cmake")
file(REMOVE_RECURSE "${WORK}")
