/*
 * Turns the UI canvas batches gathered by Collect into textured triangles in a shared sprite
 * batch. Both draw passes walk the same batches_ and pick theirs by the worldSpace flag, so
 * Collect must run first and its result serves later passes until the next Collect. A pass sets
 * its depth and culling state, begins the sprite batch with its own projection, feeds it item by
 * item and flushes it.
 */
#include "platform/render/UiDrawer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/Input.h"
#include "platform/render/GL.h"
#include "platform/render/GpuCache.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace orbit {

UiDrawer::UiDrawer(SpriteBatch& sprites, GpuCache& cache) : sprites_(sprites), cache_(cache) {}

void UiDrawer::Collect() {
    batches_ = CollectUi();
}

unsigned UiDrawer::AtlasTexture(UiTexture which) {
    if (which == UiTexture::Sprites) {
        const SpriteAtlas& a = SpriteAtlas::Get();
        return cache_.Atlas(&a, a.width(), a.height(), a.pixels(), a.version());
    }
    // Glyphs are added as text first uses them; the atlas goes up again when it has grown.
    const Font& font = Font::Get();
    return cache_.Atlas(&font, font.atlasWidth(), font.atlasHeight(), font.atlasPixels(),
                        font.atlasVersion());
}

void UiDrawer::DrawBatch(const UiCanvasBatch& batch) {
    for (const UiDrawItem& item : batch.items) {
        const UiMesh& mesh = item.mesh;
        sprites_.SetState(AtlasTexture(mesh.texture), BlendMode::Alpha, true);
        // Vertices are transformed here on the CPU, so items with different model matrices can
        // share one batch under a single view-projection.
        auto vertex = [&](uint32_t i) {
            const UiVertex& v = mesh.vertices[i];
            const glm::vec4 p = item.model * glm::vec4(v.position, 0.0f, 1.0f);
            return SpriteVertex{Vector3(p), v.uv, v.color};
        };
        // An incomplete last triangle is dropped: with 7 indices the loop runs for i = 0 and 3 and
        // ignores index 6.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            // An index past the vertices would read outside the vector, so only that triangle is
            // skipped.
            if (mesh.indices[i] >= mesh.vertices.size() ||
                mesh.indices[i + 1] >= mesh.vertices.size() ||
                mesh.indices[i + 2] >= mesh.vertices.size()) {
                continue;
            }
            sprites_.Triangle(vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]),
                              vertex(mesh.indices[i + 2]));
        }
    }
}

void UiDrawer::DrawWorld(const glm::mat4& viewProj, RenderStats& stats) {
    bool any = false;
    for (const UiCanvasBatch& b : batches_)
        any = any || (b.worldSpace && !b.items.empty());
    if (!any)
        return;
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so nearer geometry hides the UI while its transparent
    // pixels do not block later drawing.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sprites_.Begin(viewProj);
    for (const UiCanvasBatch& b : batches_) {
        if (b.worldSpace && !b.items.empty()) {
            DrawBatch(b);
            ++stats.canvases;
        }
    }
    sprites_.Flush();
    glDepthMask(GL_TRUE);
}

void UiDrawer::DrawScreen(RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Canvases lay out in screen pixels; a capture of another size stretches them with the view.
    sprites_.Begin(glm::ortho(0.0f, float(std::max(1, Screen::width())), 0.0f,
                              float(std::max(1, Screen::height())), -1.0f, 1.0f));
    for (const UiCanvasBatch& b : batches_) {
        if (!b.worldSpace && !b.items.empty()) {
            DrawBatch(b);
            ++stats.canvases;
        }
    }
    sprites_.Flush();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace orbit
