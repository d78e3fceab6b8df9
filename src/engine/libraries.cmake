target_compile_options(game_engine PRIVATE -O2)
target_link_libraries(game_engine PRIVATE yaml-cpp)
