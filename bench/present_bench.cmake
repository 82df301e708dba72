# The window benchmark drives SDL itself; the program opens it at run time.
target_link_libraries(${name} PRIVATE PkgConfig::SDL2)
