# kestrin_add_test_suites(target [EXCLUDE regex] PROPERTIES ...): one ctest
# test per GoogleTest suite of `target` ("<target>:<suite>", run as
# --gtest_filter=<suite>.*) but for the suites whose names match EXCLUDE,
# listed after each build of the program, with the given test properties.
# A program of many short tests spends most of its run starting up once per
# test; a suite shares one start-up.
set(KESTRIN_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(kestrin_add_test_suites target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "PROPERTIES" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(props_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_properties.cmake")
  # The properties, as ctest reads them back, each value one bracket argument.
  set(props "")
  foreach(p IN LISTS ARG_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  file(WRITE ${props_file} "set(suite_properties${props})\n")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "program=$<TARGET_FILE:${target}>" -D "prefix=${target}" -D "out=${list_file}"
            -D "properties_file=${props_file}" -D "exclude=${ARG_EXCLUDE}" -P ${KESTRIN_SUITES_SCRIPT}
    BYPRODUCTS ${list_file}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${list_file})
endfunction()
