/*
 * Takes a picture of the scene with the installed renderer or, when there is none, with a hidden
 * context and renderer built on first need and kept for later captures. Capture lays the screen
 * out at the picture's size while it draws; Save adds the PNG file around it.
 */
#include "platform/render/Screenshot.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/Renderer.h"

namespace orbit {
namespace {

// Members are destroyed in reverse order, so the renderer goes before the context it refers to.
struct Offscreen {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<Renderer> renderer;
};

Offscreen& Hidden() {
    static Offscreen hidden;
    return hidden;
}

Renderer* RendererForCapture(std::string& error) {
    if (Renderer* r = Renderer::installed())
        return r;
    Offscreen& h = Hidden();
    if (!h.renderer) {
        GlContext::Settings s = GlContext::Settings::Offscreen(64, 64);
        s.title = "Orbit Run (offscreen)";
        s.resizable = false;
        // The same API a window would get, so pictures of either can be compared.
        s.api = GlApiFromName(std::getenv("ORBITRUN_GL"));
        h.context = GlContext::Create(s, error);
        if (!h.context)
            return nullptr;
        h.renderer = Renderer::Create(*h.context, error);
        // Dropping the context too leaves nothing half-built, and the next capture starts over.
        if (!h.renderer) {
            h.context.reset();
            return nullptr;
        }
        Log::Info("screenshots draw on " + h.context->description());
    }
    h.context->MakeCurrent();
    return h.renderer.get();
}

bool EndsWithPng(const std::string& path) {
    // A bare ".png" has 4 characters and is refused; "a.png" has 5 and passes.
    if (path.size() < 5)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

}  // namespace

bool Screenshot::Capture(int width, int height, PixelImage& out, std::string& error) {
    Renderer* r = RendererForCapture(error);
    if (!r)
        return false;
    const int screenW = Screen::windowWidth(), screenH = Screen::windowHeight();
    const bool resize = width > 0 && height > 0 && (width != screenW || height != screenH);
    // One non-positive side replaces both: 800x0 becomes the window's size, and `resize` is
    // already false.
    if (width <= 0 || height <= 0) {
        width = screenW;
        height = screenH;
    }
    // The cameras and canvases lay out for the picture's size, then for the screen again.
    if (resize)
        Screen::SetSize(width, height);
    // The result is held so that the screen size is restored after a failure too.
    const bool ok = r->Capture(width, height, out, error);
    if (resize)
        Screen::SetSize(screenW, screenH);
    return ok;
}

bool Screenshot::Save(const std::string& path, int width, int height, std::string& error) {
    if (!EndsWithPng(path)) {
        error = "a screenshot is a PNG file: the name must end in .png, not '" + path + "'";
        return false;
    }
    PixelImage image;
    return Capture(width, height, image, error) && image.WritePng(path, error);
}

void Screenshot::ReleaseOffscreen() {
    Offscreen& h = Hidden();
    // The renderer's destructor makes its context current, so the context must outlive it.
    h.renderer.reset();
    h.context.reset();
}

}  // namespace orbit
