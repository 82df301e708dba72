# The files delivered with the program. The help file is compiled at build time from its UTF-8 source in data/ into
# the binary file beside the program, in code page 852.
add_executable(help_compile ${CMAKE_SOURCE_DIR}/tools/help_compile.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/cp852.cpp ${CMAKE_SOURCE_DIR}/src/platform/utf8.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/safe_file.cpp ${CMAKE_SOURCE_DIR}/src/ui/help_file.cpp)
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

# The title picture, drawn by the program's own graphics kernel.
add_executable(title_picture_gen ${CMAKE_SOURCE_DIR}/tools/title_picture_gen.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/pcx_picture.cpp)
target_link_libraries(title_picture_gen PRIVATE velk_platform)
set(VELK_TITLE_PICTURE ${CMAKE_BINARY_DIR}/V.PCX)
add_custom_command(
  OUTPUT ${VELK_TITLE_PICTURE}
  COMMAND title_picture_gen ${VELK_TITLE_PICTURE}
  DEPENDS title_picture_gen
  COMMENT "Drawing the title picture")
add_custom_target(velk_title_picture ALL DEPENDS ${VELK_TITLE_PICTURE})
if(TARGET velk)
  add_dependencies(velk velk_title_picture)
endif()

# The desktop icon, drawn the same way.
add_executable(icon_gen ${CMAKE_SOURCE_DIR}/tools/icon_gen.cpp)
target_link_libraries(icon_gen PRIVATE velk_platform PNG::PNG)
set(VELK_ICON ${CMAKE_BINARY_DIR}/velk.png)
add_custom_command(
  OUTPUT ${VELK_ICON}
  COMMAND icon_gen ${VELK_ICON}
  DEPENDS icon_gen
  COMMENT "Drawing the desktop icon")
add_custom_target(velk_icon ALL DEPENDS ${VELK_ICON})

# cmake --install: the program, its data where it looks for them
# (<prefix>/share/velk beside <prefix>/bin), the desktop entry and the icon.
include(GNUInstallDirs)
if(TARGET velk)
  install(TARGETS velk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${VELK_HELP_FILE} ${VELK_TITLE_PICTURE} DESTINATION ${CMAKE_INSTALL_DATADIR}/velk)
install(FILES ${CMAKE_SOURCE_DIR}/data/velk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELK_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
