#include "platform/render/GlContext.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/render/GL.h"

namespace {

// The graphics driver behind SDL's video keeps allocations it never frees and unloads its code
// before the leak check runs, so a report from a process that used it names no function at all
// and cannot be suppressed by name. Such processes skip the leak check (sanitizer builds); every
// other process, most tests among them, is checked.
bool graphicsLoaded = false;

}  // namespace

extern "C" int __lsan_is_turned_off() {
    return graphicsLoaded ? 1 : 0;
}

namespace orbit {
namespace {

bool StartVideo(bool offscreen, std::string& error) {
    GlContext::SpreadSoftwareRaster();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    graphicsLoaded = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

// In a browser the page has already made the canvas's context with the attributes these ask for
// (web/index.html), and the program is handed that one: a change here belongs there too.
void RequestContext(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

bool GlContext::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
#endif
}

void GlContext::SpreadSoftwareRaster() {
#ifdef __linux__
    // Read by Mesa's software rasterizer when it loads; a hardware driver ignores it, and a value
    // the user set stays.
    if (std::getenv("LP_NUM_THREADS"))
        return;
    cpu_set_t usable;
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    // One raster thread per core (the driver's own choice) left about one frame in thirty at
    // twice the others on two cores; with four per core, up to the driver's most, the slowest
    // frames came to about 1.4 times the median.
    setenv("LP_NUM_THREADS", std::to_string(std::clamp(4 * cores, 4, 16)).c_str(), 0);
#endif
}

GlApi GlApiFromName(const char* name) {
    if (name && std::strcmp(name, "core") == 0)
        return GlApi::Core;
    if (name && std::strcmp(name, "es") == 0)
        return GlApi::Es;
    return GlApi::Auto;
}

std::unique_ptr<GlContext> GlContext::Create(const Settings& settings, std::string& error) {
    if (!StartVideo(settings.offscreen, error))
        return nullptr;
    std::unique_ptr<GlContext> ctx(new GlContext());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;

    std::string attempts;
    for (bool es : {false, true}) {
        if ((es && settings.api == GlApi::Core) || (!es && settings.api == GlApi::Es))
            continue;
#ifdef __EMSCRIPTEN__
        // A browser offers WebGL 2, which is OpenGL ES 3.0 and nothing else: a core profile
        // attempt would only make a window and throw it away, a tenth of a second at page load.
        if (!es)
            continue;
#endif
        RequestContext(es);
        SDL_Window* window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
        if (!window) {
            attempts += std::string(attempts.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        SDL_GLContext gl = SDL_GL_CreateContext(window);
        if (!gl) {
            attempts += std::string(attempts.empty() ? "" : "; ") + (es ? "GLES 3.0" : "GL 3.3") +
                        ": " + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        ctx->window_ = window;
        ctx->context_ = gl;
        ctx->es_ = es;
        break;
    }
    if (!ctx->window_) {
        error = "no OpenGL 3.3 core or OpenGL ES 3.0 context (" + attempts + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // The new context is current on this thread, where the driver's entry points are looked up.
    if (!LoadGlFunctions(SDL_GL_GetProcAddress, error)) {
        return nullptr;
    }
#endif
    // Adaptive vsync first, then plain vsync; a driver without either runs unsynced. The
    // offscreen driver accepts a swap interval but has no display to wait for.
#ifdef __EMSCRIPTEN__
    // The browser shows a frame at each of its animation frames, which pace the frame loop.
    ctx->vsync_ = true;
#else
    const bool offscreenDriver = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    ctx->vsync_ = settings.vsync && !offscreenDriver &&
                  (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
#endif
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->description_ = std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") +
                        ", SDL " + SDL_GetCurrentVideoDriver() + ")";
    return ctx;
}

GlContext::~GlContext() {
    if (context_)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlContext::HasExtension(const char* name) {
    return SDL_GL_ExtensionSupported(name) == SDL_TRUE;
}

void GlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlContext::ReleaseCurrent() {
    SDL_GL_MakeCurrent(window_, nullptr);
}

void GlContext::SwapBuffers() {
    // A swap on a surface with nothing to show it (SDL's offscreen driver) sends nothing to be
    // drawn: software GL would then gather frame after frame, tens of megabytes, and draw them
    // all at once. Each frame is sent as it is shown.
    glFlush();
    SDL_GL_SwapWindow(window_);
}

void GlContext::Finish() {
    glFinish();
}

void GlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlContext::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

}  // namespace orbit
