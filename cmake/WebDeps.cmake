# Third-party libraries of the browser build. The native build takes them from Debian's -dev
# packages; here they are compiled from the same versions' Debian source packages, which
# scripts/web fetches into ORBIT_WEB_DEPS (inside the build folder, never committed).
#
# The result is the same target names the native build uses (SDL2::SDL2, PkgConfig::BULLET,
# SQLite::SQLite3, glm::glm, nlohmann_json::nlohmann_json, PkgConfig::STB), so CMakeLists.txt
# needs no per-target branches beyond picking this file.

if(NOT ORBIT_WEB_DEPS OR NOT EXISTS "${ORBIT_WEB_DEPS}")
  message(FATAL_ERROR "ORBIT_WEB_DEPS must name the folder scripts/web fetched the sources into")
endif()

# Compile time: emcc's compile step only runs clang with emscripten's target flags added, after a
# Python start-up that costs about as much as compiling a small source. The build's few hundred
# compiles run clang directly with those flags (what `emcc --cflags` is for); emcc still links.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -E -x c++ /dev/null -v
                ERROR_VARIABLE trace OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT trace MATCHES "(^|\n) *\"([^\"]*clang)\\+\\+([^\"]*)\" ")
  message(FATAL_ERROR "cannot tell which clang ${CMAKE_CXX_COMPILER} runs:\n${trace}")
endif()
set(ORBIT_CLANG "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
set(ORBIT_CLANGXX "${CMAKE_MATCH_2}++${CMAKE_MATCH_3}")
execute_process(COMMAND ${CMAKE_C_COMPILER} --cflags
                OUTPUT_VARIABLE ORBIT_EM_C_FLAGS OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# The C++ flags for code that may catch; -fexceptions itself comes with the targets' own options
# below, so the third-party libraries keep compiling without exception tables, as under em++.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -fexceptions --cflags
                OUTPUT_VARIABLE ORBIT_EM_CXX_FLAGS OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE " -fexceptions" "" ORBIT_EM_CXX_FLAGS "${ORBIT_EM_CXX_FLAGS}")
set(CMAKE_C_COMPILE_OBJECT
    "${ORBIT_CLANG} ${ORBIT_EM_C_FLAGS} <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
set(CMAKE_CXX_COMPILE_OBJECT
    "${ORBIT_CLANGXX} ${ORBIT_EM_CXX_FLAGS} <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")

set(ORBIT_SDL_DIR "${ORBIT_WEB_DEPS}/libsdl2")
set(ORBIT_BULLET_DIR "${ORBIT_WEB_DEPS}/bullet/src")
set(ORBIT_SQLITE_DIR "${ORBIT_WEB_DEPS}/sqlite-amalgamation")
foreach(dir ${ORBIT_SDL_DIR} ${ORBIT_BULLET_DIR} ${ORBIT_SQLITE_DIR})
  if(NOT EXISTS "${dir}")
    message(FATAL_ERROR "missing ${dir}: run scripts/web, which fetches and prepares it")
  endif()
endforeach()

# SDL2: a fixed list of the sources its emscripten configuration uses (SDL's own configure runs
# hundreds of serial try-compiles; this builds in seconds). Threads are off: the game is
# single-threaded and pthreads would need cross-origin isolation headers.
set(S ${ORBIT_SDL_DIR}/src)
file(GLOB ORBIT_SDL_SOURCES
  ${S}/*.c ${S}/atomic/*.c ${S}/audio/*.c ${S}/audio/disk/*.c ${S}/audio/dummy/*.c
  ${S}/audio/emscripten/*.c ${S}/cpuinfo/*.c ${S}/dynapi/*.c ${S}/events/*.c ${S}/file/*.c
  ${S}/filesystem/emscripten/*.c ${S}/haptic/*.c ${S}/haptic/dummy/*.c ${S}/joystick/*.c
  ${S}/joystick/emscripten/*.c ${S}/libm/*.c ${S}/loadso/dlopen/*.c ${S}/locale/*.c
  ${S}/locale/emscripten/*.c ${S}/misc/*.c ${S}/misc/emscripten/*.c ${S}/power/*.c
  ${S}/power/emscripten/*.c ${S}/render/*.c
  ${S}/sensor/*.c ${S}/sensor/dummy/*.c ${S}/stdlib/*.c ${S}/thread/*.c ${S}/thread/generic/*.c
  ${S}/timer/*.c ${S}/timer/unix/*.c ${S}/video/*.c ${S}/video/emscripten/*.c
  ${S}/video/yuv2rgb/*.c)
add_library(orbit_web_sdl2 STATIC ${ORBIT_SDL_SOURCES})
# Both <SDL.h> and <SDL2/SDL.h> are in use; the second goes through a folder named SDL2.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK ${ORBIT_SDL_DIR}/include ${CMAKE_BINARY_DIR}/web-include/SDL2 SYMBOLIC)
# Not SYSTEM: these must come before the toolchain's own (older) SDL headers.
target_include_directories(orbit_web_sdl2 PUBLIC ${ORBIT_SDL_DIR}/include
                                                 ${CMAKE_BINARY_DIR}/web-include)
target_compile_options(orbit_web_sdl2 PRIVATE -w)
# The game draws with GL itself: SDL's 2D renderer is left out.
target_compile_definitions(orbit_web_sdl2 PRIVATE SDL_RENDER_DISABLED=1)
add_library(SDL2::SDL2 ALIAS orbit_web_sdl2)

# Bullet: its three unity sources.
add_library(orbit_web_bullet STATIC ${ORBIT_BULLET_DIR}/btLinearMathAll.cpp
                                    ${ORBIT_BULLET_DIR}/btBulletCollisionAll.cpp
                                    ${ORBIT_BULLET_DIR}/btBulletDynamicsAll.cpp)
target_include_directories(orbit_web_bullet SYSTEM PUBLIC ${ORBIT_BULLET_DIR})
target_compile_options(orbit_web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS orbit_web_bullet)

# SQLite: the amalgamation scripts/web makes from the source package.
add_library(orbit_web_sqlite STATIC ${ORBIT_SQLITE_DIR}/sqlite3.c)
target_include_directories(orbit_web_sqlite SYSTEM PUBLIC ${ORBIT_SQLITE_DIR})
target_compile_definitions(orbit_web_sqlite PRIVATE SQLITE_THREADSAFE=0
                                                    SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(orbit_web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS orbit_web_sqlite)

# Header-only libraries: the host's headers, reached through links in a folder of their own
# (adding /usr/include itself would pull host system headers into the wasm build).
foreach(lib glm nlohmann stb)
  file(CREATE_LINK /usr/include/${lib} ${CMAKE_BINARY_DIR}/web-include/${lib} SYMBOLIC)
endforeach()
add_library(orbit_web_headers INTERFACE)
target_include_directories(orbit_web_headers SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include
                                                              ${CMAKE_BINARY_DIR}/web-include/stb)
add_library(glm::glm ALIAS orbit_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS orbit_web_headers)
add_library(PkgConfig::STB ALIAS orbit_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

# JSON parse errors and bad data files are reported through exceptions: keep them catchable.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
