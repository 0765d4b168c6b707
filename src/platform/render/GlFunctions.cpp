/*
 * Defines the GL function pointers for native builds and fills them from the driver. Defining,
 * clearing, loading and checking all expand the same two lists, so a function added to a list gets
 * every step it needs.
 */
#ifndef __EMSCRIPTEN__

#include "platform/render/GL.h"

namespace orbit {

#define ORBIT_GL_DEFINE(type, name) type name = nullptr;
ORBIT_GL_REQUIRED_FUNCTIONS(ORBIT_GL_DEFINE)
ORBIT_GL_OPTIONAL_FUNCTIONS(ORBIT_GL_DEFINE)
#undef ORBIT_GL_DEFINE

namespace {

void ClearGlFunctions() {
#define ORBIT_GL_CLEAR(type, name) name = nullptr;
    ORBIT_GL_REQUIRED_FUNCTIONS(ORBIT_GL_CLEAR)
    ORBIT_GL_OPTIONAL_FUNCTIONS(ORBIT_GL_CLEAR)
#undef ORBIT_GL_CLEAR
}

}  // namespace

// Everything is looked up before anything is checked. Only required names can fail the load;
// optional ones may stay null.
bool LoadGlFunctions(GlProcLookup lookup, std::string& error) {
#define ORBIT_GL_LOAD(type, name) name = reinterpret_cast<type>(lookup(#name));
    ORBIT_GL_REQUIRED_FUNCTIONS(ORBIT_GL_LOAD)
    ORBIT_GL_OPTIONAL_FUNCTIONS(ORBIT_GL_LOAD)
#undef ORBIT_GL_LOAD
#define ORBIT_GL_CHECK(type, name)              \
    if (!name) {                                \
        error = "GL: the driver has no " #name; \
        ClearGlFunctions();                     \
        return false;                           \
    }
    ORBIT_GL_REQUIRED_FUNCTIONS(ORBIT_GL_CHECK)
#undef ORBIT_GL_CHECK
    return true;
}

}  // namespace orbit

#endif
