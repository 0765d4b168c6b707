#pragma once
// Draws the UI that the canvases build: world canvases with each camera (depth-tested, after
// the scene's transparent geometry) and screen canvases last, over everything, in window pixels.
// Graphics sample one of the two coverage atlases (sprites, glyphs), uploaded here.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/UiDrawList.h"

namespace orbit {

class GpuCache;
class SpriteBatch;

class UiDrawer {
public:
    UiDrawer(SpriteBatch& sprites, GpuCache& cache);

    // Lays out the canvases and builds their meshes; once a frame, before drawing.
    void Collect();
    void DrawWorld(const glm::mat4& viewProj, RenderStats& stats);
    void DrawScreen(RenderStats& stats);
    bool empty() const { return batches_.empty(); }

private:
    void DrawBatch(const UiCanvasBatch& batch);
    unsigned AtlasTexture(UiTexture which);

    SpriteBatch& sprites_;
    GpuCache& cache_;
    std::vector<UiCanvasBatch> batches_;
};

}  // namespace orbit
