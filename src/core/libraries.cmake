pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
target_link_libraries(game_core PRIVATE PkgConfig::NETTLE)
