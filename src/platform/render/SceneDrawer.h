#pragma once
// Draws one camera's view of the scene: the clear, opaque meshes near to far, the sky behind
// them, transparent meshes far to near, then particles and trails.

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TrailRenderer.h"

namespace orbit {

class Camera;
class GlProgram;
class GpuCache;
class MeshRenderer;
class Material;
class ParticleSystem;
class SpriteBatch;

class SceneDrawer {
public:
    SceneDrawer(GlProgram& lit, GlProgram& unlit, GlProgram& sky, SpriteBatch& sprites,
                GpuCache& cache);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    void Draw(const Camera& camera, RenderStats& stats);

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
    bool DrawMesh(const MeshRenderer& r, const glm::mat4& viewProj);
    void DrawParticles(const ParticleSystem& ps, const Vector3& right, const Vector3& up);
    void DrawTrail(const TrailRenderer& trail, const Vector3& cameraPos);

    GlProgram& lit_;
    GlProgram& unlit_;
    GlProgram& sky_;
    SpriteBatch& sprites_;
    GpuCache& cache_;
    unsigned emptyVao_ = 0;
    std::array<glm::vec4, 6> frustum_{};
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<const TrailRenderer*> trails_;
    std::vector<TrailRenderer::Point> trailPoints_;
};

}  // namespace orbit
