# Every test runs in places of the build tree, never in the user's: ctest reads
# TestEnvironment.ctest (made from cmake/TestEnvironment.ctest.in) before it runs
# anything, and each test process inherits the HOME, XDG directories and TMPDIR
# it sets. So plain `ctest` in a built tree is as safe as `make test`.
#
# Every test is registered with quelin_add_test or quelin_discover_tests, which
# make it need the fixture quelin_user_home: user_home_stamp lists, before any
# test runs, what stands in the places our programs write under the HOME that
# ctest was started with, and user_home_untouched, after the last, fails when
# something there changed (or a test was registered
# without the fixture, and so might have run outside that watch).

set(QUELIN_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(QUELIN_TEST_TMP ${CMAKE_BINARY_DIR}/test-tmp)
set(QUELIN_TEST_RUNTIME ${CMAKE_BINARY_DIR}/test-run)
set(QUELIN_HOME_FIXTURE quelin_user_home)
# A Unix socket's path holds at most 107 bytes; the deepest a test makes lies
# about this far below TMPDIR.
set(QUELIN_SOCKET_DEPTH_BELOW_TMP 60)

configure_file(${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.ctest.in
               ${CMAKE_BINARY_DIR}/TestEnvironment.ctest @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_BINARY_DIR}/TestEnvironment.ctest)

string(LENGTH "${QUELIN_TEST_TMP}" tmp_length)
math(EXPR socket_length "${tmp_length} + ${QUELIN_SOCKET_DEPTH_BELOW_TMP}")
if(socket_length GREATER 107)
  message(WARNING "The build tree ${CMAKE_BINARY_DIR} lies so deep that the sockets the "
                  "tests make below ${QUELIN_TEST_TMP} may not fit a socket's 107 bytes: "
                  "build in a shorter path if the ProgMan tests fail to listen.")
endif()

# At the end of the directory that registered it: set_tests_properties there
# replaces FIXTURES_REQUIRED, so the fixture is added only after it.
function(quelin_watch_test name)
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED ${QUELIN_HOME_FIXTURE})
endfunction()

# quelin_add_test(NAME name COMMAND ... [other add_test arguments])
function(quelin_add_test keyword name)
  if(NOT keyword STREQUAL "NAME")
    message(FATAL_ERROR "quelin_add_test(NAME name COMMAND ...)")
  endif()
  add_test(NAME ${name} ${ARGN})
  # A deferred call reads its arguments when it runs: the name goes in as text now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL quelin_watch_test [[${name}]])")
endfunction()

# quelin_discover_tests(target [PROPERTIES property value ...]): each GoogleTest
# case of target as a test of its own. The cases are listed when ctest starts,
# in the places above, not by the build: a test program that starts Qt before
# it lists them would otherwise run with the user's places.
function(quelin_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "" "" "PROPERTIES")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES FIXTURES_REQUIRED ${QUELIN_HOME_FIXTURE} ${discover_PROPERTIES})
endfunction()

set(home_check ${PROJECT_SOURCE_DIR}/scripts/tests/user_home_check.py)
set(home_listing ${CMAKE_BINARY_DIR}/user-home-listing)
set(home_trees --source ${PROJECT_SOURCE_DIR} --build ${CMAKE_BINARY_DIR})
add_test(NAME user_home_stamp
  COMMAND /usr/bin/python3 ${home_check} stamp ${home_listing} ${home_trees})
add_test(NAME user_home_untouched
  COMMAND /usr/bin/python3 ${home_check} check ${home_listing} ${home_trees}
          --ctest ${CMAKE_CTEST_COMMAND} --fixture ${QUELIN_HOME_FIXTURE})
set_tests_properties(user_home_stamp PROPERTIES FIXTURES_SETUP ${QUELIN_HOME_FIXTURE})
set_tests_properties(user_home_untouched PROPERTIES FIXTURES_CLEANUP ${QUELIN_HOME_FIXTURE}
                                                    TIMEOUT 300)
