# One static library per subsystem folder; sources are found by glob so that
# adding a file pair needs no build edit. A folder without sources yet gives an
# interface library, so later folders can be named before they exist.
function(vh_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  # A subfolder that is a library of its own.
  foreach(x ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/src/${x}/")
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder. Tests whose name contains "Slow"
# or "Soak" belong to the label "slow", which the default run leaves out.
function(vh_test name dir)
  cmake_parse_arguments(A "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT s)
    return()
  endif()
  add_executable(${name} ${s})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # Tests that compare with checked-in tables read them from the source tree.
  # The build tree, for tests that run its tools also when started by hand.
  target_compile_definitions(${name} PRIVATE VH_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests"
    VH_BINARY_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} vh_test_support GTest::gmock GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "-*Slow*:*Soak*"
    PROPERTIES ENVIRONMENT "VH_BINARY_DIR=${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "*Slow*:*Soak*" TEST_SUFFIX ".slow"
    PROPERTIES LABELS slow ENVIRONMENT "VH_BINARY_DIR=${CMAKE_BINARY_DIR}")
  # The quick tier once more as one run in shuffled order, which catches a test
  # that leans on what another left behind. The seed is fixed, so a failure
  # reproduces with the same command (the run prints the seed GoogleTest
  # folds it to, 61429, which gives the same order).
  # A long executable runs that pass in SHARDS processes side by side, each a
  # shuffled slice, so it is not the one test the whole run waits for.
  if(NOT A_SHARDS)
    add_test(NAME ${name}.shuffled
      COMMAND ${name} --gtest_shuffle --gtest_random_seed=20261227 "--gtest_filter=-*Slow*:*Soak*")
    set_tests_properties(${name}.shuffled PROPERTIES ENVIRONMENT "VH_BINARY_DIR=${CMAKE_BINARY_DIR}")
    return()
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.shuffled.${i}
      COMMAND ${name} --gtest_shuffle --gtest_random_seed=20261227 "--gtest_filter=-*Slow*:*Soak*")
    set_tests_properties(${name}.shuffled.${i} PROPERTIES ENVIRONMENT
      "VH_BINARY_DIR=${CMAKE_BINARY_DIR};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}" COST 1000)
  endforeach()
endfunction()

# The tests' fixture writers and clients, which some benchmarks use too.
function(vh_test_support_library)
  file(GLOB_RECURSE support_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(vh_test_support STATIC ${support_srcs})
  target_include_directories(vh_test_support PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(vh_test_support PUBLIC vh_base GTest::gtest PkgConfig::LZO2)
endfunction()
