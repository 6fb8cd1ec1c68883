# mw_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; its tests are listed to CTest when CTest runs,
# with the headless SDL drivers and the sanitizer options set.
include(GoogleTest)

set(MW_TEST_ENV
  "SDL_VIDEODRIVER=dummy"
  "SDL_AUDIODRIVER=dummy"
  "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp"
  "MW_ASSET_DIR=${MW_ASSET_DIR}"
  "MW_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "MW_BINARY_DIR=${CMAKE_BINARY_DIR}")

function(mw_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} mw_testing GTest::gtest_main GTest::gmock)
  # Tests and their shared support are included from the repository root.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # The environment goes in through `cmake -E env`: gtest_discover_tests
  # flattens a list-valued ENVIRONMENT property, which keeps only its first entry.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${MW_TEST_ENV}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_EXTRA_ARGS ""
  )
endfunction()
