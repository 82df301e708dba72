# The evaluator benchmark compares with muparser, which nothing else links.
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
target_link_libraries(${name} PRIVATE PkgConfig::MUPARSER)
