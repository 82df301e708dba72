# The chi-square table of the Pearson test is kept as a source file written
# by tools/chi_square_table_gen.cpp. The tool is built with the program, and
# a test runs it to check that the kept table is the one it computes.
add_executable(chi_square_table_gen ${CMAKE_SOURCE_DIR}/tools/chi_square_table_gen.cpp)
set_property(TARGET chi_square_table_gen PROPERTY COMPILE_OPTIONS -Wall -Wextra $<$<BOOL:${VELK_WERROR}>:-Werror>)
set_property(TARGET chi_square_table_gen PROPERTY LINK_OPTIONS "")
if(VELK_TESTS)
  enable_testing()
  add_test(NAME ChiSquareTable.KeptTableIsTheComputedOne
           COMMAND chi_square_table_gen --check ${CMAKE_SOURCE_DIR}/src/formula/chi_square_quantiles.cpp)
endif()
