#pragma once
// An SDL window with an OpenGL context: desktop GL 3.3 core, or OpenGL ES 3.0 (the path a phone
// or browser build takes). Headless runs make a hidden one on SDL's "offscreen" video driver,
// which gives a real (software) GL context without any display.

#include <memory>
#include <string>

struct SDL_Window;

namespace orbit {

enum class GlApi { Auto, Core, Es };

class GlContext {
public:
    struct Settings {
        std::string title = "Orbit Run";
        int width = 540;
        int height = 960;
        bool visible = true;
        bool resizable = true;
        bool vsync = true;
        // Auto tries GL 3.3 core first, then GLES 3.0.
        GlApi api = GlApi::Auto;
        // Uses SDL's offscreen video driver unless video is already running on another.
        bool offscreen = false;

        // A hidden context of that size on the offscreen driver, drawn as fast as it can:
        // screenshots, tests and benchmarks.
        static Settings Offscreen(int width, int height) {
            Settings s;
            s.visible = false;
            s.vsync = false;
            s.offscreen = true;
            s.width = width;
            s.height = height;
            return s;
        }
    };

    // Whether a window can be shown at all (a display server, a chosen SDL driver, a page).
    static bool DisplayAvailable();

    // Sets how many threads software GL rasterizes with, unless the user did. It must run before
    // the driver loads and while no other thread reads the environment; Create calls it.
    static void SpreadSoftwareRaster();

    // nullptr with the reason in `error` when no window or context can be made.
    static std::unique_ptr<GlContext> Create(const Settings& settings, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent();
    // Lets go of the context on this thread, so that another can make it current.
    void ReleaseCurrent();
    void SwapBuffers();
    // Waits until the GPU has finished what was sent (benchmarks time whole frames with it).
    void Finish();
    // The size of the drawable area in pixels (larger than the window's on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void SetWindowSize(int width, int height);
    bool isEs() const { return es_; }
    bool vsync() const { return vsync_; }
    // True when the current context has the named GL extension.
    static bool HasExtension(const char* name);
    // "OpenGL ES 3.2 Mesa ... (llvmpipe)" and the like, for logs.
    const std::string& description() const { return description_; }
    SDL_Window* window() const { return window_; }

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    bool vsync_ = false;
    std::string description_;
};

// Parses "core", "es" or "auto" (the ORBITRUN_GL variable); Auto for anything else.
GlApi GlApiFromName(const char* name);

}  // namespace orbit
