# The two screen fonts are generated at build time from font files of the
# system, read by our own converters in tools/.
set(VELK_CONSOLE_FONT /usr/share/consolefonts/Uni2-VGA8.psf.gz CACHE FILEPATH
    "Linux console font the 8x8 screen font is made from")
set(VELK_HERSHEY_FONT /usr/share/hershey-fonts/rowmans.jhf CACHE FILEPATH
    "Hershey simplex font the small stroked font is made from")
if(NOT EXISTS ${VELK_CONSOLE_FONT})
  message(FATAL_ERROR "The console font ${VELK_CONSOLE_FONT} is missing: install the Debian "
    "package console-setup-linux (scripts/deps.sh does), or set VELK_CONSOLE_FONT.")
endif()
if(NOT EXISTS ${VELK_HERSHEY_FONT})
  message(FATAL_ERROR "The Hershey font ${VELK_HERSHEY_FONT} is missing: install the Debian "
    "package hershey-fonts-data (scripts/deps.sh does), or set VELK_HERSHEY_FONT.")
endif()
find_package(ZLIB REQUIRED)

set(VELK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${VELK_GENERATED_DIR})

# The converters run on the build machine only: no sanitizers or fuzzing
# instrumentation, just the warnings.
foreach(tool bitmap_font_gen stroke_font_gen)
  add_executable(${tool} ${CMAKE_SOURCE_DIR}/tools/${tool}.cpp)
  set_property(TARGET ${tool} PROPERTY COMPILE_OPTIONS -Wall -Wextra $<$<BOOL:${VELK_WERROR}>:-Werror>)
  set_property(TARGET ${tool} PROPERTY LINK_OPTIONS "")
  target_include_directories(${tool} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endforeach()
target_link_libraries(bitmap_font_gen PRIVATE ZLIB::ZLIB)

add_custom_command(
  OUTPUT ${VELK_GENERATED_DIR}/bitmap_font_glyphs.h
  COMMAND bitmap_font_gen ${VELK_CONSOLE_FONT} ${VELK_GENERATED_DIR}/bitmap_font_glyphs.h
  DEPENDS bitmap_font_gen ${VELK_CONSOLE_FONT}
  COMMENT "Generating the 8x8 screen font from ${VELK_CONSOLE_FONT}")
add_custom_command(
  OUTPUT ${VELK_GENERATED_DIR}/stroke_font_glyphs.h
  COMMAND stroke_font_gen ${VELK_HERSHEY_FONT} ${VELK_GENERATED_DIR}/stroke_font_glyphs.h
  DEPENDS stroke_font_gen ${VELK_HERSHEY_FONT}
  COMMENT "Generating the small stroked font from ${VELK_HERSHEY_FONT}")
add_custom_target(velk_fonts DEPENDS
  ${VELK_GENERATED_DIR}/bitmap_font_glyphs.h ${VELK_GENERATED_DIR}/stroke_font_glyphs.h)
add_dependencies(velk_platform velk_fonts)
