# Stand-ins for GoogleTest's targets, so that a machine without libgtest-dev
# still configures and builds the programs. Every target that links them is
# taken out of the default build; `make test` installs GoogleTest and
# configures again, which finds the real ones.
message(STATUS "GoogleTest not found: the tests are left out of the build (make test installs it)")
foreach(stand_in GTest::gtest GTest::gtest_main)
  add_library(${stand_in} INTERFACE IMPORTED)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/TreeTargets.cmake)

function(quelin_leave_gtest_targets_out_of_all)
  quelin_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries MATCHES "GTest::")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()
