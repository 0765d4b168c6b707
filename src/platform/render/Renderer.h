#pragma once
// The renderer: an engine system that draws every camera's view and then the UI in the engine's
// Render step. The windowed run installs one on its window's context; screenshots use one on a
// hidden context. Nothing here runs headless: without a renderer nothing touches GL.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderStats.h"

namespace orbit {

class Camera;

class GlContext;
class GlProgram;
class GpuCache;
class SceneDrawer;
class SpriteBatch;
class UiDrawer;

class Renderer : public EngineSystem {
public:
    // Builds the programs on `context`, which must be current; nullptr with the shader error
    // when one does not build.
    static std::unique_ptr<Renderer> Create(GlContext& context, std::string& error);
    // The same with the linked programs kept in the file at `programCache` (see
    // ProgramBinaryCache): made from it when it has them, and written when they were compiled.
    // An empty path keeps nothing.
    static std::unique_ptr<Renderer> Create(GlContext& context,
                                            const std::filesystem::path& programCache,
                                            std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Joins the engine's frame; the destructor leaves it again.
    void Install();
    // The installed renderer, or nullptr.
    static Renderer* installed();

    // The engine's Render step: draws into the window at its drawable size.
    void Render() override;
    void OnSceneUnloaded() override;

    // Draws the frame into the bound framebuffer, `width` × `height` pixels.
    void DrawFrame(int width, int height);
    // Draws the frame into an offscreen buffer and reads it back, rows top to bottom.
    bool Capture(int width, int height, PixelImage& out, std::string& error);

    // Flat meshes drawn in two parts where their texture is magnified (SceneDrawer); on by
    // default, off to compare.
    void SetMagnifiedSplit(bool on);

    GlContext& context() { return context_; }
    const RenderStats& stats() const { return stats_; }
    // How many of the programs came from the program cache, without compiling.
    int programsFromCache() const { return programsFromCache_; }

private:
    explicit Renderer(GlContext& context);

    GlContext& context_;
    std::unique_ptr<GlProgram> lit_, unlit_, sky_, sprite_;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<SpriteBatch> sprites_;
    std::unique_ptr<SceneDrawer> scene_;
    std::unique_ptr<UiDrawer> ui_;
    RenderStats stats_;
    std::vector<Camera*> cameras_;  // this frame's, kept for its capacity
    bool installed_ = false;
    int framesSinceCollect_ = 0;
    int programsFromCache_ = 0;
};

}  // namespace orbit
