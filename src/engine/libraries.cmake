target_compile_options(game_engine PRIVATE -O2)
target_link_libraries(game_engine PRIVATE yaml-cpp)

pkg_check_modules(DRAWING REQUIRED IMPORTED_TARGET GLOBAL egl glesv2 freetype2 libunibreak libpng libwebp)
target_link_libraries(game_engine PRIVATE PkgConfig::DRAWING)

pkg_check_modules(desktop_libraries REQUIRED IMPORTED_TARGET GLOBAL sdl2 SDL2_mixer vorbisfile)
target_link_libraries(game_engine PRIVATE PkgConfig::desktop_libraries)
# Asked what size the window really has.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(game_engine PRIVATE PkgConfig::X11)

# Its header alone: the library is opened when the game first goes to the web.
pkg_check_modules(WEB REQUIRED libcurl)
target_include_directories(game_engine PRIVATE ${WEB_INCLUDE_DIRS})
target_link_libraries(game_engine PRIVATE ${CMAKE_DL_LIBS})
