# sixkeys_folder(NAME) builds src/NAME as the library game_NAME, on top of the folders declared before it, and
# tests/NAME as the program NAME_tests. A folder that needs a further library says so in its own libraries.cmake.
# The libraries are linked whole, because components register themselves.

function(sixkeys_link target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARGN}>")
endfunction()

function(sixkeys_folder name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(game_${name} STATIC ${sources})
  target_include_directories(game_${name} PUBLIC src)
  target_link_libraries(game_${name} PUBLIC fmt::fmt Threads::Threads)
  list(APPEND SIXKEYS_LIBRARIES game_${name})
  set(SIXKEYS_LIBRARIES ${SIXKEYS_LIBRARIES} PARENT_SCOPE)
  include(src/${name}/libraries.cmake OPTIONAL)

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS tests/${name}/*.cpp)
  if(tests AND GTest_FOUND)
    add_executable(${name}_tests EXCLUDE_FROM_ALL ${tests})
    target_include_directories(${name}_tests PRIVATE tests)
    sixkeys_link(${name}_tests ${SIXKEYS_LIBRARIES})
    target_link_libraries(${name}_tests PRIVATE GTest::gtest_main GTest::gmock)
  endif()
endfunction()

# sixkeys_tool(NAME LIBRARY) builds the tool NAME from its main.cpp over LIBRARY, which holds the rest of its code,
# and tests/NAME as the program NAME_tests over LIBRARY and the engine. The tool reads the built pictures and sounds.
function(sixkeys_tool name library)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${library})
  sixkeys_link(${name} ${SIXKEYS_LIBRARIES})
  add_dependencies(${name} pictures sounds)

  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(tests AND GTest_FOUND)
    add_executable(${name}_tests EXCLUDE_FROM_ALL ${tests})
    target_link_libraries(${name}_tests PRIVATE ${library} GTest::gtest_main GTest::gmock)
    sixkeys_link(${name}_tests game_engine)
  endif()
endfunction()
