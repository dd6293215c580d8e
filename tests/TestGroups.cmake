# Run after the test program is built (cmake -P): lists its tests and writes
# CTEST_FILE, which gives CTest one test a group: the tests of one suite,
# at most GROUP_SIZE of them, run in one process of the program. A process
# under the sanitizers costs a quarter of a second to start, more than most
# tests take, and the data a suite's fixture makes once is made once for
# the group instead of once a test.
#   -D TEST_EXECUTABLE=... -D CTEST_FILE=... -D GROUP_SIZE=6 -D TIMEOUT=60
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  # "Suite.  # TypeParam = ..." or "  Test  # GetParam() = ...": the name is
  # the first word.
  string(REGEX REPLACE "#.*" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.[ ]*$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(APPEND suites "${suite}")
    set(tests_${key})
  elseif(line MATCHES "^  ([^ ]+)[ ]*$")
    list(APPEND tests_${key} "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()

set(content "# Written by TestGroups.cmake from ${TEST_EXECUTABLE} --gtest_list_tests\n")
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" key)
  list(LENGTH tests_${key} count)
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR parts "(${count} + ${GROUP_SIZE} - 1) / ${GROUP_SIZE}")
  math(EXPR last "${parts} - 1")
  foreach(part RANGE ${last})
    math(EXPR first "${part} * ${GROUP_SIZE}")
    math(EXPR size "${count} - ${first}")
    if(size GREATER GROUP_SIZE)
      set(size ${GROUP_SIZE})
    endif()
    list(SUBLIST tests_${key} ${first} ${size} group)
    list(JOIN group ":" filter)
    set(name "${suite}")
    if(parts GREATER 1)
      math(EXPR number "${part} + 1")
      set(name "${suite} (${number} of ${parts})")
    endif()
    string(APPEND content
      "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${filter}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
  endforeach()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
