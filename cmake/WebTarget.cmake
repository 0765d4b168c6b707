# The browser build of orbitrun: the same program, linked for WebGL 2 with the assets packed
# beside it, and a folder of static files (index.html, orbitrun.js, orbitrun.wasm, orbitrun.data)
# that any static web server can serve.

set(ORBIT_WEB_OUT ${CMAKE_BINARY_DIR}/site)
set(ORBIT_WEB_DEBUG_LINK "" CACHE STRING
    "Extra link options to debug the browser build (e.g. --profiling-funcs;-sASSERTIONS=1)")
set_target_properties(orbitrun PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ORBIT_WEB_OUT})
target_link_options(orbitrun PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  ${ORBIT_WEB_DEBUG_LINK}
  -sEXPORTED_FUNCTIONS=_main,_orbit_query
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap
  # SDL audio resumes the page's audio context on the first touch with these.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  -lidbfs.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "--preload-file=${ORBIT_ASSETS_OUT}@/assets")
set_property(TARGET orbitrun APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
                                                          ${ORBIT_ASSETS_OUT}/.stamp)
add_custom_command(TARGET orbitrun POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${ORBIT_WEB_OUT}/index.html)

# Compile time: most of a web source's compile is spent parsing the same standard, glm and engine
# headers, so each target parses them once into a precompiled header (the native build keeps
# plain includes, so a missing include still shows there).
set(ORBIT_WEB_PRECOMPILED
  <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional>
  <sstream> <string> <string_view> <type_traits> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  [["platform/core/Component.h"]] [["platform/core/Engine.h"]] [["platform/core/GameObject.h"]]
  [["platform/core/Log.h"]] [["platform/core/Math.h"]] [["platform/core/Time.h"]]
  [["platform/input/Input.h"]] [["platform/store/Store.h"]] [["platform/tween/Tweens.h"]])
foreach(target orbit_platform orbit_game orbit_app)
  target_precompile_headers(${target} PRIVATE ${ORBIT_WEB_PRECOMPILED})
endforeach()
