#pragma once
// Draws one camera's view of the scene: the clear, opaque meshes near to far, the sky behind
// them, transparent meshes far to near, then particles and trails.

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Screen.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TrailRenderer.h"

namespace orbit {

class Camera;
class GlProgram;
class MeshRenderer;
class Material;
class ParticleSystem;
class SpriteBatch;
class Texture;

class SceneDrawer {
public:
    SceneDrawer(GlProgram& lit, GlProgram& unlit, GlProgram& sky, SpriteBatch& sprites,
                GpuCache& cache);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // `area` is the viewport the frame set; `scissored` when the frame also scissors to it.
    void Draw(const Camera& camera, const ScreenRect& area, bool scissored, RenderStats& stats);
    // Flat opaque meshes are drawn in two parts: the rows where their texture is magnified with
    // a sampler without mipmaps (the same pixels, cheaper on software GL), the rest as usual. On
    // by default; off draws every mesh whole, to compare.
    void SetMagnifiedSplit(bool on) { magnifiedSplit_ = on; }

private:
    struct Item {
        const MeshRenderer* renderer;
        float depth;
    };
    void Gather(const Camera& camera);
    // Clears for the camera; the sky's material when the sky is to fill what stays empty.
    const Material* Clear(const Camera& camera);
    void DrawSky(const Camera& camera, const Material& material);
    void SetLight();
    bool DrawMesh(const MeshRenderer& r, const glm::mat4& viewProj, RenderStats& stats);
    // Rows of the view from its bottom: a flat mesh spans [first, last) of them, and its
    // mipmapped texture is magnified in those below `magnified`. All 0 for any other mesh.
    struct MagnifiedSpan {
        int first = 0, magnified = 0, last = 0;
    };
    MagnifiedSpan MagnifiedRowsOf(const GpuCache::MeshEntry& gpu, const Material& m,
                                  const glm::mat4& mvp, const Vector4& texST) const;
    // The rows below `splitRow` with the sampler without mipmaps, the rest as usual; all of them
    // without mipmaps when `splitRow` is 0.
    void DrawElementsSplit(int indexCount, int splitRow, const Texture& texture);
    void ScissorRows(int from, int count) const;
    void DrawParticles(const ParticleSystem& ps, const Vector3& right, const Vector3& up);
    void DrawTrail(const TrailRenderer& trail, const Vector3& cameraPos);

    GlProgram& lit_;
    GlProgram& unlit_;
    GlProgram& sky_;
    SpriteBatch& sprites_;
    GpuCache& cache_;
    unsigned emptyVao_ = 0;
    unsigned baseLevelSampler_ = 0;
    bool magnifiedSplit_ = true;
    ScreenRect view_;
    bool scissored_ = false;
    std::array<glm::vec4, 6> frustum_{};
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<const TrailRenderer*> trails_;
    std::vector<TrailRenderer::Point> trailPoints_;
};

}  // namespace orbit
