# The engine and game tests that need no window and no orbitrun process, compiled to wasm from
# the same sources and run under Node (scripts/web --test). Node reaches the real file system,
# so the tests read the copied assets and write their temporary stores as they do natively.

set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB_RECURSE ORBIT_WEB_TEST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp ${CMAKE_SOURCE_DIR}/tests/scene/*.cpp)
# Drawing needs a GL context, which Node has not.
list(FILTER ORBIT_WEB_TEST_SOURCES EXCLUDE REGEX "/unit/render/RenderTest\\.cpp$")
add_executable(orbit_web_tests ${ORBIT_WEB_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp)
target_include_directories(orbit_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(orbit_web_tests PRIVATE orbit_app orbit_game gtest gmock SQLite::SQLite3)
target_compile_definitions(orbit_web_tests PRIVATE ORBIT_TEST_ASSETS="${CMAKE_BINARY_DIR}/assets"
                                                   ORBIT_EXECUTABLE="")
# The tests check behaviour, not speed: their own sources compile unoptimised and link with light
# optimisation, in much less time, and run a few seconds slower (the game's sources are shared
# with the site, at full optimisation).
target_compile_options(orbit_web_tests PRIVATE -O0)
# Under Node no context is ever made, but the renderer's code links against the same WebGL 2
# calls as the site's (sampler objects are WebGL 2 only).
target_link_options(orbit_web_tests PRIVATE -O1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                                            -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB
                                            -sMAX_WEBGL_VERSION=2
                                            --pre-js ${CMAKE_SOURCE_DIR}/web/node-env.js)
set_property(TARGET orbit_web_tests APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-env.js)
add_dependencies(orbit_web_tests orbit_assets)
target_precompile_headers(orbit_web_tests PRIVATE ${ORBIT_WEB_PRECOMPILED} <filesystem> <fstream>
                                                  <gmock/gmock.h> <gtest/gtest.h>)
