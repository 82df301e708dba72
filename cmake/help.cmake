# The help file is compiled at build time from its UTF-8 source in data/ into
# the binary file beside the program, in code page 852.
add_executable(help_compile ${CMAKE_SOURCE_DIR}/tools/help_compile.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/cp852.cpp ${CMAKE_SOURCE_DIR}/src/platform/utf8.cpp
               ${CMAKE_SOURCE_DIR}/src/ui/help_file.cpp)
set_property(TARGET help_compile PROPERTY COMPILE_OPTIONS -Wall -Wextra $<$<BOOL:${VELK_WERROR}>:-Werror>)
set_property(TARGET help_compile PROPERTY LINK_OPTIONS "")
target_include_directories(help_compile PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(VELK_HELP_FILE ${CMAKE_BINARY_DIR}/Velk1pol.Hlp)
add_custom_command(
  OUTPUT ${VELK_HELP_FILE}
  COMMAND help_compile ${CMAKE_SOURCE_DIR}/data/help.txt ${VELK_HELP_FILE}
  DEPENDS help_compile ${CMAKE_SOURCE_DIR}/data/help.txt
  COMMENT "Compiling the help file")
add_custom_target(velk_help ALL DEPENDS ${VELK_HELP_FILE})
if(TARGET velk)
  add_dependencies(velk velk_help)
endif()
