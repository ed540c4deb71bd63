# Run by kestrin_add_test_suites after a build: lists the program's suites
# and writes the ctest file that adds one test per suite.
execute_process(COMMAND "${program}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}): ${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "include([==[${properties_file}]==])\n")
foreach(line IN LISTS lines)
  # A suite's line starts at the margin and ends with its dot, before any
  # comment on its type parameter.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(exclude AND suite MATCHES "${exclude}")
      continue()
    endif()
    set(name "${prefix}:${suite}")
    string(APPEND text "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
                       "set_tests_properties([==[${name}]==] PROPERTIES \${suite_properties})\n")
  endif()
endforeach()
file(WRITE "${out}" "${text}")
