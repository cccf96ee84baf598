# Helpers shared by the module folders.

# tarnel_sources(<var> <dir>...): every .cpp under the given folders, so that a
# new class file needs no edit of the build files.
function(tarnel_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tarnel_test(<name> SOURCES <dir>... LIBS <lib>...): one GoogleTest executable,
# registered with ctest as one entry that runs every case in one process (a
# start of a sanitizer test binary costs more than most of its cases), in the
# headless environment (scratch home and XDG folders, SDL without a display or
# sound). GoogleTest's brief report names each failing case; a single case
# runs with --gtest_filter.
function(tarnel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tarnel_sources(files ${T_SOURCES})
  add_executable(${name} ${files})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  # GoogleTest's headers cost more to read than most test files: read once.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${TARNEL_BIN_DIR}")
  target_compile_definitions(${name} PRIVATE
    TARNEL_BIN_DIR="${TARNEL_BIN_DIR}"
    TARNEL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  set(scratch ${CMAKE_BINARY_DIR}/scratch)
  file(MAKE_DIRECTORY ${scratch}/home ${scratch}/data ${scratch}/config ${scratch}/run)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${TARNEL_BIN_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "HOME=${scratch}/home;XDG_DATA_HOME=${scratch}/data;XDG_CONFIG_HOME=${scratch}/config;XDG_RUNTIME_DIR=${scratch}/run;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;TARNEL_SCRATCH_DIR=${scratch};UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# tarnel_backend(<name> SOURCES <dir>... LIBS <lib>...): a back-end library,
# the file "<name>.dll" in the program folder, exporting only what is marked
# with default visibility (its extern "C" GetInterface).
function(tarnel_backend name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  tarnel_sources(files ${B_SOURCES})
  add_library(${name} MODULE ${files})
  target_link_libraries(${name} PRIVATE Framework Common win32 ${B_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".dll"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${TARNEL_BIN_DIR})
endfunction()
