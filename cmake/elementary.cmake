# The tables of the elementary functions are kept as a source file written
# by tools/elementary_table_gen.cpp from 113-bit arithmetic; a test checks
# that the kept tables are the ones it computes. tools/elementary_accuracy.cpp
# counts the distance from the correctly rounded values over millions of
# arguments (run it by hand; it takes about a minute). Both need GCC's
# libquadmath, which the fuzzing build's clang does not have.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()
add_executable(elementary_table_gen ${CMAKE_SOURCE_DIR}/tools/elementary_table_gen.cpp)
target_include_directories(elementary_table_gen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(elementary_table_gen PRIVATE quadmath)
add_executable(elementary_accuracy ${CMAKE_SOURCE_DIR}/tools/elementary_accuracy.cpp)
target_link_libraries(elementary_accuracy PRIVATE velk_formula quadmath)
# It shares the tests' ulp distance and 113-bit references.
target_include_directories(elementary_accuracy PRIVATE ${CMAKE_SOURCE_DIR}/tests)
if(VELK_TESTS)
  enable_testing()
  add_test(NAME ElementaryTables.KeptTablesAreTheComputedOnes
           COMMAND elementary_table_gen --check ${CMAKE_SOURCE_DIR}/src/formula/elementary_tables.cpp)
endif()
