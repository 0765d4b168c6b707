#pragma once
// The one place that picks the GL header and loader. Code draws with the OpenGL ES 3.0 subset
// only, so that the same calls run on desktop GL 3.3 core and on GLES 3.0 / WebGL 2.
// Natively libepoxy loads the entry points; in the browser they are WebGL 2's own.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
