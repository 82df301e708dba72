# libFuzzer targets: every fuzz/<name>_fuzz.cpp becomes the program <name>_fuzz.
# Configure with CC=clang CXX=clang++ -DVELK_FUZZ=ON (which also turns on the
# address and undefined-behaviour sanitizers for everything).
if(VELK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELK_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(source IN LISTS fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE velk_shell)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
