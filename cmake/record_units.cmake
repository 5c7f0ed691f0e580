# For the projects that build the units with flags of their own (fuzz/,
# web/): the units' CMakeLists.txt call kestrova_unit, which here only
# records the unit (its folder, sources, dependencies and whether it is a
# calculation) for the project to make its libraries from. Needs
# KESTROVA_ROOT.
function(kestrova_unit name)
  cmake_parse_arguments(U "CALCULATION" "" "SOURCES;DEPENDS" ${ARGN})
  file(RELATIVE_PATH dir "${KESTROVA_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY KESTROVA_UNITS ${name})
  set_property(GLOBAL PROPERTY KESTROVA_UNIT_${name}_DIR ${dir})
  set_property(GLOBAL PROPERTY KESTROVA_UNIT_${name}_SOURCES ${U_SOURCES})
  set_property(GLOBAL PROPERTY KESTROVA_UNIT_${name}_DEPENDS ${U_DEPENDS})
  set_property(GLOBAL PROPERTY KESTROVA_UNIT_${name}_CALCULATION ${U_CALCULATION})
endfunction()
