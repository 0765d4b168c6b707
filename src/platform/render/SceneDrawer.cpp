#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/SceneList.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Light.h"
#include "platform/render/MagnifiedRows.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderLog.h"
#include "platform/render/Sky.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TrailRenderer.h"

namespace orbit {
namespace {

// With no light in the scene: a soft key light from above and in front, and a grey ambient.
const Vector3 kDefaultLightDir = glm::normalize(Vector3(0.3f, -1.0f, 0.45f));
const Color kDefaultAmbient{0.4f, 0.4f, 0.45f, 1.0f};

const Texture& SoftDot() {
    static const Texture dot = Texture::Find("SoftDot");
    return dot;
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The six planes of a view, from its view-projection matrix; a point is inside when it is on the
// positive side of all of them.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProj) {
    const glm::mat4 t = glm::transpose(viewProj);
    std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                       t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes)
        p /= glm::length(glm::vec3(p));
    return planes;
}

// Whether a mesh drawn with `model` may show in the view; meshes wholly outside are skipped.
bool MayBeVisible(const MeshData& mesh, const glm::mat4& model,
                  const std::array<glm::vec4, 6>& planes) {
    const Vector3 centre = Vector3(model * glm::vec4(mesh.boundsCenter, 1.0f));
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                  glm::length(Vector3(model[2]))});
    const float radius = mesh.boundsRadius * scale;
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    }
    return true;
}

}  // namespace

SceneDrawer::SceneDrawer(GlProgram& lit, GlProgram& unlit, GlProgram& sky, SpriteBatch& sprites,
                         GpuCache& cache)
    : lit_(lit), unlit_(unlit), sky_(sky), sprites_(sprites), cache_(cache) {
    glGenVertexArrays(1, &emptyVao_);
    glGenSamplers(1, &baseLevelSampler_);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

SceneDrawer::~SceneDrawer() {
    glDeleteSamplers(1, &baseLevelSampler_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void SceneDrawer::Gather(const Camera& camera) {
    opaque_.clear();
    transparent_.clear();
    particles_.clear();
    trails_.clear();
    const glm::mat4 view = camera.worldToCameraMatrix();
    for (MeshRenderer* mr : SceneList<MeshRenderer>::Ordered()) {
        const Vector3 p = mr->transform()->position();
        const float depth = (view * glm::vec4(p, 1.0f)).z;
        (mr->sharedMaterial().blend() == BlendMode::Opaque ? opaque_ : transparent_)
            .push_back({mr, depth});
    }
    for (ParticleSystem* ps : SceneList<ParticleSystem>::Ordered()) {
        if (ps->particleCount() > 0)
            particles_.push_back(ps);
    }
    for (TrailRenderer* tr : SceneList<TrailRenderer>::Ordered()) {
        if (tr->positionCount() >= 2)
            trails_.push_back(tr);
    }
    // Opaque meshes near to far: what a nearer one covers fails the depth test before its
    // shading. See-through ones far to near, so that each blends over what is behind it.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneDrawer::Draw(const Camera& camera, const ScreenRect& area, bool scissored,
                       RenderStats& stats) {
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 proj = camera.projectionMatrix();
    const glm::mat4 viewProj = proj * view;
    frustum_ = FrustumPlanes(viewProj);
    view_ = area;
    scissored_ = scissored;
    Gather(camera);
    const Material* sky = Clear(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetLight();

    glDepthMask(GL_TRUE);
    ApplyBlend(BlendMode::Opaque);
    for (const Item& item : opaque_)
        stats.meshes += DrawMesh(*item.renderer, viewProj, stats) ? 1 : 0;

    glDepthMask(GL_FALSE);
    // The sky goes behind the opaque meshes, where the depth is still the clear's: what they
    // cover never runs its shader, and the see-through ones blend over it as before.
    if (sky)
        DrawSky(camera, *sky);
    for (const Item& item : transparent_) {
        ApplyBlend(item.renderer->sharedMaterial().blend());
        stats.meshes += DrawMesh(*item.renderer, viewProj, stats) ? 1 : 0;
    }

    glDisable(GL_CULL_FACE);
    sprites_.Begin(viewProj);
    const Transform* cam = camera.transform();
    for (const ParticleSystem* ps : particles_) {
        DrawParticles(*ps, cam->right(), cam->up());
        stats.particles += ps->particleCount();
    }
    for (const TrailRenderer* tr : trails_) {
        DrawTrail(*tr, cam->position());
        ++stats.trails;
    }
    sprites_.Flush();
    glDepthMask(GL_TRUE);
    ApplyBlend(BlendMode::Opaque);
}

const Material* SceneDrawer::Clear(const Camera& camera) {
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (Sky* sky = Sky::main(); sky && sky->material) {
                glClear(GL_DEPTH_BUFFER_BIT);
                return &sky->material;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return nullptr;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            return nullptr;
        case CameraClearFlags::Nothing:
            return nullptr;
    }
    return nullptr;
}

void SceneDrawer::DrawSky(const Camera& camera, const Material& m) {
    sky_.Use();
    sky_.Set("u_cameraRotation", glm::mat3(glm::mat4_cast(camera.transform()->rotation())));
    // An orthographic view still shows the gradient as a 60 degree view would.
    const float tanHalf =
        std::tan(glm::radians(camera.orthographic ? 60.0f : camera.verticalFieldOfView()) * 0.5f);
    sky_.Set("u_tanHalfFov", Vector2(tanHalf * camera.aspect(), tanHalf));
    if (m.shader() == ShaderKind::Sky) {
        sky_.Set("u_top", m.GetColor("_TopColor"));
        sky_.Set("u_horizon", m.GetColor("_HorizonColor"));
        sky_.Set("u_bottom", m.GetColor("_BottomColor"));
        sky_.Set("u_tint", m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : Color::white());
    } else {
        sky_.Set("u_top", m.color());
        sky_.Set("u_horizon", m.color());
        sky_.Set("u_bottom", m.color());
        sky_.Set("u_tint", Color::white());
    }
    // Tested against the meshes already drawn (it lies on the far plane), written nowhere.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    ApplyBlend(BlendMode::Opaque);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void SceneDrawer::SetLight() {
    Vector3 dir = kDefaultLightDir;
    Color color = Color::white();
    Color ambient = kDefaultAmbient;
    for (Light* l : SceneList<Light>::Ordered()) {
        if (l->isDestroying())
            continue;
        dir = l->direction();
        color = l->color * l->intensity;
        ambient = l->ambient;
        break;
    }
    // No haze: at most none. (No huge start either: a phone's mediump would overflow it.)
    Vector3 fogRange{0, 0, 0};
    Color fogColor = Color::black();
    if (const Sky* sky = Sky::main(); sky && sky->fogEnd > sky->fogStart) {
        fogRange = {sky->fogStart, 1.0f / (sky->fogEnd - sky->fogStart),
                    Mathf::Clamp01(sky->fogMax)};
        fogColor = sky->fogColor;
    }
    lit_.Use();
    lit_.Set("u_lightDir", glm::normalize(dir));
    lit_.Set("u_lightColor", Rgb(color));
    lit_.Set("u_ambient", Rgb(ambient));
    lit_.Set("u_texture", 0);
    lit_.Set("u_fogColor", Rgb(fogColor));
    lit_.Set("u_fogRange", fogRange);
    unlit_.Use();
    unlit_.Set("u_texture", 0);
    unlit_.Set("u_fogColor", Rgb(fogColor));
    unlit_.Set("u_fogRange", fogRange);
}

bool SceneDrawer::DrawMesh(const MeshRenderer& r, const glm::mat4& viewProj, RenderStats& stats) {
    const glm::mat4 model = r.transform()->localToWorldMatrix();
    if (r.mesh && !MayBeVisible(*r.mesh.data(), model, frustum_))
        return false;
    const Material& m = r.sharedMaterial();
    if (!m) {
        LogErrorOnce("MeshRenderer on '" + r.gameObject()->path() +
                     "' has no material; it is not drawn");
        return false;
    }
    const GpuCache::MeshEntry* gpu = cache_.Mesh(r.mesh);
    if (!gpu) {
        LogErrorOnce("MeshRenderer on '" + r.gameObject()->path() +
                     "' has no mesh (or an empty one); it is not drawn");
        return false;
    }
    GlProgram& p = m.shader() == ShaderKind::Lit ? lit_ : unlit_;
    p.Use();
    const glm::mat4 mvp = viewProj * model;
    p.Set("u_mvp", mvp);
    const Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    const Vector4 texST(scale.x, scale.y, offset.x, offset.y);
    p.Set("u_texST", texST);
    p.Set("u_color", m.color());
    if (&p == &lit_) {
        p.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
        p.Set("u_emission", Rgb(m.emission()));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture()));
    // A mirrored transform turns the winding around.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(gpu->vao);
    const auto [first, magnified, last] = MagnifiedRowsOf(*gpu, m, mvp, texST);
    if (magnified > first) {
        DrawElementsSplit(gpu->indexCount, magnified < last ? magnified : 0, m.mainTexture());
        stats.magnifiedRows += std::min(magnified, last) - first;
    } else {
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    return true;
}

SceneDrawer::MagnifiedSpan SceneDrawer::MagnifiedRowsOf(const GpuCache::MeshEntry& gpu,
                                                        const Material& m, const glm::mat4& mvp,
                                                        const Vector4& texST) const {
    // Opaque meshes only: the ground is what covers the screen, and every other combination of
    // blend and sampler would be one more shader variant for software GL to compile and keep.
    if (!magnifiedSplit_ || !gpu.planar || m.blend() != BlendMode::Opaque)
        return {};
    const TextureData* d = m.mainTexture().data();
    if (!d || d->pixels.empty() || !GpuCache::HasMipmaps(*d))
        return {};
    const auto [first, last] = PlaneRows(*gpu.planar, mvp, view_.height);
    if (first >= last)
        return {};
    // Drivers measure a pixel's texels a little differently (per 2 x 2 block, approximately):
    // the split stays where a pixel spans well under one texel.
    constexpr float kMaxTexels = 0.7f;
    const int magnified =
        MagnifiedRows(*gpu.planar, mvp, texST, Vector2(float(d->width), float(d->height)),
                      view_.width, view_.height, kMaxTexels);
    return {first, magnified, last};
}

void SceneDrawer::DrawElementsSplit(int indexCount, int splitRow, const Texture& texture) {
    const GLint wrap = texture.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_WRAP_T, wrap);
    if (splitRow > 0)
        ScissorRows(0, splitRow);
    glBindSampler(0, baseLevelSampler_);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindSampler(0, 0);
    if (splitRow <= 0)
        return;
    ScissorRows(splitRow, view_.height - splitRow);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    if (scissored_)
        ScissorRows(0, view_.height);
    else
        glDisable(GL_SCISSOR_TEST);
}

// Rows of the view from `from` up (the frame's own scissor, when it has one, is the view).
void SceneDrawer::ScissorRows(int from, int count) const {
    glEnable(GL_SCISSOR_TEST);
    glScissor(view_.x, view_.y + from, view_.width, count);
}

void SceneDrawer::DrawParticles(const ParticleSystem& ps, const Vector3& right, const Vector3& up) {
    const Texture& tex = ps.texture ? ps.texture : SoftDot();
    sprites_.SetState(cache_.Texture(tex), ps.blend);
    for (const Particle& p : ps.particles()) {
        const Vector3 c = ps.WorldPosition(p);
        const float half = ps.SizeOf(p) * 0.5f;
        const Color col = ps.ColorOf(p);
        const Vector3 r = right * half, u = up * half;
        sprites_.Quad({c - r - u, {0, 0}, col}, {c + r - u, {1, 0}, col}, {c + r + u, {1, 1}, col},
                      {c - r + u, {0, 1}, col});
    }
}

void SceneDrawer::DrawTrail(const TrailRenderer& trail, const Vector3& cameraPos) {
    // Kept from trail to trail and frame to frame: a frame full of bullets draws dozens.
    std::vector<TrailRenderer::Point>& pts = trailPoints_;
    pts.assign(trail.points().begin(), trail.points().end());
    const float now = Time::time;
    // The head is where the object is drawn, which for a body moved by physics lies between
    // its last two steps; the stored head is its pose at the last step.
    const Vector3 head = trail.emitting ? trail.transform()->position() : trail.headPosition();
    if (pts.empty() || glm::distance(pts.back().position, head) > 1e-5f) {
        if (trail.positionCount() > int(pts.size()))
            pts.push_back({head, now});
    }
    if (pts.size() < 2)
        return;
    sprites_.SetState(cache_.WhiteTexture(), trail.blend);
    const float life = std::max(trail.time, 1e-4f);
    SpriteVertex prevA{}, prevB{};
    bool havePrev = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector3 p = pts[i].position;
        const Vector3 tangent =
            pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        Vector3 side = glm::cross(tangent, cameraPos - p);
        const float len = glm::length(side);
        if (len < 1e-6f)
            continue;
        const float f = Mathf::Clamp01((now - pts[i].timeSec) / life);
        side *= Mathf::LerpUnclamped(trail.startWidth, trail.endWidth, f) * 0.5f / len;
        const Color col = Mathf::Lerp(trail.startColor, trail.endColor, f);
        const SpriteVertex a{p - side, {0, f}, col}, b{p + side, {1, f}, col};
        if (havePrev)
            sprites_.Quad(prevA, prevB, b, a);
        prevA = a;
        prevB = b;
        havePrev = true;
    }
}

}  // namespace orbit
