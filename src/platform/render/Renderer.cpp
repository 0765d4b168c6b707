/*
 * Builds the GL programs and the drawers that share them, then draws frames into the window from
 * the engine's Render step or into an offscreen target for Capture. Both ways end in DrawFrame,
 * which sorts the cameras, hands each one to the scene drawer and then the UI drawer, and draws
 * the screen UI last. DrawFrame uses whichever framebuffer is bound, so its callers bind one
 * first.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Interpolation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneList.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/RenderLog.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/UiDrawer.h"

namespace orbit {
namespace {

// Does not own the renderer: Install sets the pointer and the destructor clears it.
Renderer*& Installed() {
    static Renderer* installed = nullptr;
    return installed;
}

// GL objects of meshes and textures that are gone are freed every few seconds.
constexpr int kCollectEveryFrames = 300;

// An offscreen colour and depth target for captures.
class OffscreenTarget {
public:
    // Leaves fbo_ bound, so the DrawFrame that follows draws into it and glReadPixels reads from
    // it.
    OffscreenTarget(int width, int height) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    bool complete() const { return complete_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace

Renderer::Renderer(GlContext& context) : context_(context) {}

std::unique_ptr<Renderer> Renderer::Create(GlContext& context, std::string& error) {
    return Create(context, {}, error);
}

std::unique_ptr<Renderer> Renderer::Create(GlContext& context,
                                           const std::filesystem::path& programCache,
                                           std::string& error) {
    // The constructor is private, out of std::make_unique's reach.
    std::unique_ptr<Renderer> r(new Renderer(context));
    const bool es = context.isEs();
    std::unique_ptr<ProgramBinaryCache> binaries =
        ProgramBinaryCache::ForCurrentContext(programCache, es);
    auto build = [&](const char* name, std::unique_ptr<GlProgram>& out) {
        out = GlProgram::Build(*FindShaderSource(name), es, binaries.get(), error);
        if (out && out->fromBinary())
            ++r->programsFromCache_;
        return out != nullptr;
    };
    // Stops at the first program that fails. The half-built renderer is then destroyed with its
    // drawers still null, which the resets in the destructor allow for.
    if (!build("lit", r->lit_) || !build("unlit", r->unlit_) || !build("sky", r->sky_) ||
        !build("sprite", r->sprite_)) {
        return nullptr;
    }
    if (binaries)
        binaries->Save();
    r->cache_ = std::make_unique<GpuCache>();
    r->sprites_ = std::make_unique<SpriteBatch>(*r->sprite_);
    r->scene_ =
        std::make_unique<SceneDrawer>(*r->lit_, *r->unlit_, *r->sky_, *r->sprites_, *r->cache_);
    r->ui_ = std::make_unique<UiDrawer>(*r->sprites_, *r->cache_);
    return r;
}

Renderer::~Renderer() {
    if (installed_) {
        Engine::Get().RemoveSystem(this);
        // A renderer installed later may have taken the pointer over; then it must stay.
        if (Installed() == this)
            Installed() = nullptr;
    }
    // GL objects go with the context that made them.
    context_.MakeCurrent();
    // The drawers go before the sprite batch and cache they were given. The programs are members,
    // so they go after this body, with the context already made current.
    ui_.reset();
    scene_.reset();
    sprites_.reset();
    cache_.reset();
}

void Renderer::Install() {
    if (installed_)
        return;
    Engine::Get().AddSystem(this, SystemSlot::Render);
    installed_ = true;
    Installed() = this;
}

Renderer* Renderer::installed() {
    return Installed();
}

void Renderer::Render() {
    int w = 0, h = 0;
    context_.DrawableSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawFrame(w, h);
}

void Renderer::OnSceneUnloaded() {
    // A new scene reports its own missing meshes and materials.
    ResetLoggedOnce();
}

void Renderer::SetMagnifiedSplit(bool on) {
    scene_->SetMagnifiedSplit(on);
}

void Renderer::DrawFrame(int width, int height) {
    // What moves in the physics step is drawn between its last two steps, and put back after.
    struct Interpolated {
        // As a local object this restores at the end of DrawFrame, so the cameras, scene and UI
        // all see the interpolated poses.
        Interpolated() { Interpolation::Apply(); }
        ~Interpolated() { Interpolation::Restore(); }
    } interpolated;
    stats_ = {};
    sprites_->NewFrame();
    // The bars beside a pillarboxed game are black; everything else draws inside the game area
    // (the scissor keeps the cameras' clears in there too).
    const ScreenRect game = Screen::GameRectFor(width, height);
    // A 1440x1080 game area in a 1920x1080 frame has bars, since 1440 < 1920; an area equal to the
    // frame has none and leaves the scissor alone.
    const bool bars = game.width < width || game.height < height;
    if (bars) {
        // glClear obeys the scissor, so it is off while the whole frame turns black, then on for
        // the game area.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(game.x, game.y, game.width, game.height);
    }
    glViewport(game.x, game.y, game.width, game.height);
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    for (Camera* c : SceneList<Camera>::Ordered()) {
        if (!c->isDestroying())
            cameras.push_back(c);
    }
    // Higher depths draw later and so on top. The sort is stable: depths 1, 0, 1 draw as the 0,
    // then both 1s in list order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        // Without a camera nothing else clears the game area. glClear also obeys the depth mask,
        // so depth writes must be on.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_->Collect();
    for (Camera* c : cameras) {
        scene_->Draw(*c, game, bars, stats_);
        ui_->DrawWorld(c->projectionMatrix() * c->worldToCameraMatrix(), stats_);
        ++stats_.cameras;
    }
    ui_->DrawScreen(stats_);
    // Left on, the scissor would clip a later frame that has no bars and never sets it.
    if (bars)
        glDisable(GL_SCISSOR_TEST);
    // Read after DrawScreen, so that the UI's batches count too.
    stats_.spriteBatches = sprites_->drawCalls();
    // Captures come through here as well and count as frames; the 300th call collects, once its
    // drawing is done.
    if (++framesSinceCollect_ >= kCollectEveryFrames) {
        framesSinceCollect_ = 0;
        cache_->Collect();
    }
}

// Expects the context to be current already. On failure `error` is set and `out` is left as it
// was.
bool Renderer::Capture(int width, int height, PixelImage& out, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "a capture needs a positive size, not " + std::to_string(width) + "x" +
                std::to_string(height);
        return false;
    }
    OffscreenTarget target(width, height);
    if (!target.complete()) {
        error = "the GL driver cannot make a " + std::to_string(width) + "x" +
                std::to_string(height) + " offscreen buffer";
        return false;
    }
    DrawFrame(width, height);
    // Widening before the multiplication keeps it out of int: 30000 x 30000 x 4 is 3.6 billion,
    // past a 32-bit int.
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.width = width;
    out.height = height;
    out.rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    // GL returns the bottom row first: with a height of 3, output rows 0, 1, 2 come from rows 2,
    // 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&out.rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    // PNG viewers show alpha; a frame is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

}  // namespace orbit
