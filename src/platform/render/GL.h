#pragma once
// The one place that picks the GL header and loader. Code draws with the OpenGL ES 3.0 subset
// only, so that the same calls run on desktop GL 3.3 core and on GLES 3.0 / WebGL 2.
// Natively the header gives types and enums only (GL 3.3 core has every GLES 3.0 call with the
// same enums), and the entry points are the engine's own, loaded from the driver once a context
// is current (GlFunctions.h, where a call the engine starts to use is added to the list); in the
// browser they are WebGL 2's own.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include "platform/render/GlFunctions.h"
#endif
