#include "platform/render/MagnifiedRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Mesh.h"

namespace orbit {
namespace {

constexpr float kPlaneTolerance = 1e-4f;

// The plane coordinates (a, b) of a point in the plane: p - origin = a * e1 + b * e2.
Vector2 PlaneCoordinates(const PlanarUv& p, const Vector3& at) {
    const Vector3 d = at - p.origin;
    const float g11 = glm::dot(p.e1, p.e1), g12 = glm::dot(p.e1, p.e2), g22 = glm::dot(p.e2, p.e2);
    const float det = g11 * g22 - g12 * g12;
    const float r1 = glm::dot(d, p.e1), r2 = glm::dot(d, p.e2);
    return {(r1 * g22 - r2 * g12) / det, (r2 * g11 - r1 * g12) / det};
}

Vector2 UvAt(const PlanarUv& p, const Vector3& at) {
    const Vector2 ab = PlaneCoordinates(p, at);
    return p.uv0 + ab.x * p.du + ab.y * p.dv;
}

struct View {
    const PlanarUv& plane;
    glm::mat4 inverseMvp;
    Vector3 normal;
    Vector2 texelScale;  // texture coordinates to texels, with the material's scale
    int width, height;

    // The texel under a pixel position of the view (y up), or nothing where the plane is not in
    // front of the camera there.
    std::optional<Vector2> TexelAt(float x, float y) const {
        const float nx = 2 * x / float(width) - 1, ny = 2 * y / float(height) - 1;
        const glm::vec4 nearH = inverseMvp * glm::vec4(nx, ny, -1, 1);
        const glm::vec4 farH = inverseMvp * glm::vec4(nx, ny, 1, 1);
        if (std::abs(nearH.w) < 1e-12f || std::abs(farH.w) < 1e-12f)
            return std::nullopt;
        const Vector3 from = Vector3(nearH) / nearH.w, to = Vector3(farH) / farH.w;
        const float across = glm::dot(to - from, normal);
        if (std::abs(across) < 1e-12f)
            return std::nullopt;
        const float t = glm::dot(plane.origin - from, normal) / across;
        if (!(t > 0 && t <= 1))
            return std::nullopt;
        return UvAt(plane, from + t * (to - from)) * texelScale;
    }

    // Texels a pixel spans at a pixel position: the longer of its steps across and up, as the
    // driver measures it to choose a level.
    std::optional<float> Footprint(float x, float y) const {
        const auto here = TexelAt(x, y), right = TexelAt(x + 1, y), up = TexelAt(x, y + 1);
        if (!here || !right || !up)
            return std::nullopt;
        return std::max(glm::length(*right - *here), glm::length(*up - *here));
    }

    bool RowMagnified(int row, float maxTexels) const {
        const float y = float(row) + 0.5f;
        for (const float x : {0.5f, float(width) * 0.5f, float(width) - 1.5f}) {
            const auto texels = Footprint(x, y);
            if (!texels || *texels > maxTexels)
                return false;
        }
        return true;
    }
};

}  // namespace

std::optional<PlanarUv> FitPlanarUv(const std::vector<MeshVertex>& vertices) {
    if (vertices.size() < 3)
        return std::nullopt;
    PlanarUv p;
    p.origin = vertices[0].position;
    p.uv0 = vertices[0].uv;
    // A wide triangle to measure the others against: the corner farthest from the first, then
    // the one farthest off the line through both (two passes, so big meshes cost little).
    size_t far = 0, off = 0;
    float best = 0;
    for (size_t i = 1; i < vertices.size(); ++i) {
        const float d = glm::length(vertices[i].position - p.origin);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    p.e1 = vertices[far].position - p.origin;
    best = 0;
    for (size_t i = 1; i < vertices.size(); ++i) {
        const float area = glm::length(glm::cross(p.e1, vertices[i].position - p.origin));
        if (area > best) {
            best = area;
            off = i;
        }
    }
    p.e2 = vertices[off].position - p.origin;
    p.du = vertices[far].uv - p.uv0;
    p.dv = vertices[off].uv - p.uv0;
    if (best <= 1e-8f)
        return std::nullopt;
    const Vector3 normal = glm::normalize(glm::cross(p.e1, p.e2));
    const float size = std::max(glm::length(p.e1), glm::length(p.e2));
    p.low = Vector2(std::numeric_limits<float>::max());
    p.high = Vector2(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) {
        if (std::abs(glm::dot(v.position - p.origin, normal)) > kPlaneTolerance * size)
            return std::nullopt;
        if (glm::length(UvAt(p, v.position) - v.uv) > kPlaneTolerance)
            return std::nullopt;
        const Vector2 ab = PlaneCoordinates(p, v.position);
        p.low = glm::min(p.low, ab);
        p.high = glm::max(p.high, ab);
    }
    return p;
}

std::pair<int, int> PlaneRows(const PlanarUv& plane, const glm::mat4& mvp, int height) {
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Vector2 ab : {plane.low, plane.high, Vector2(plane.low.x, plane.high.y),
                             Vector2(plane.high.x, plane.low.y)}) {
        const glm::vec4 clip = mvp * glm::vec4(plane.origin + ab.x * plane.e1 + ab.y * plane.e2, 1);
        if (clip.w <= 1e-6f)
            return {0, height};
        const float row = (clip.y / clip.w * 0.5f + 0.5f) * float(height);
        low = std::min(low, row);
        high = std::max(high, row);
    }
    return {std::clamp(int(std::floor(low)), 0, height),
            std::clamp(int(std::ceil(high)), 0, height)};
}

int MagnifiedRows(const PlanarUv& plane, const glm::mat4& mvp, const Vector4& texST,
                  const Vector2& texels, int width, int height, float maxTexels) {
    if (width <= 0 || height <= 0)
        return 0;
    const View view{plane,
                    glm::inverse(mvp),
                    glm::normalize(glm::cross(plane.e1, plane.e2)),
                    Vector2(texST.x, texST.y) * texels,
                    width,
                    height};
    // The first row that is not magnified, by halving: the rows below it all are.
    int lo = 0, hi = height;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (view.RowMagnified(mid, maxTexels))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace orbit
