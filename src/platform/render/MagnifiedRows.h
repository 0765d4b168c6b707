#pragma once
// Where a flat mesh's texture is magnified on screen. There a GPU samples the base level only,
// whatever the mipmaps, so those rows can be drawn with a sampler that has none: the same
// pixels, and cheaper on software GL, which then works out no level of detail for them.
// Over a plane the depth grows steadily toward the horizon, so the magnified rows are the ones
// from the bottom of the view up to where the texels first come smaller than the pixels.

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace orbit {

struct MeshVertex;

// A mesh whose corners all lie in one plane, with texture coordinates that follow the position
// there linearly: the point origin + a * e1 + b * e2 (in the mesh's space) has the texture
// coordinate uv0 + a * du + b * dv.
struct PlanarUv {
    Vector3 origin{0};
    Vector3 e1{0}, e2{0};
    Vector2 uv0{0}, du{0}, dv{0};
    Vector2 low{0}, high{0};  // the corners' least and greatest (a, b)
};

// The plane and its texture mapping, or nothing for a mesh that is not such a plane.
std::optional<PlanarUv> FitPlanarUv(const std::vector<MeshVertex>& vertices);

// The rows of a view `height` rows tall, [first, last) from its bottom, that the plane's corners
// span; the whole view when a corner is behind the camera.
std::pair<int, int> PlaneRows(const PlanarUv& plane, const glm::mat4& mvp, int height);

// How many rows of a `width` x `height` view, counted from its bottom, show the plane with each
// pixel covering at most `maxTexels` texels of a `texels`-sized texture along either screen axis.
// `mvp` takes the mesh's space to clip space; `texST` scales and offsets its texture coordinates
// as the material does. Rows where the plane is edge-on or behind the camera end the count.
int MagnifiedRows(const PlanarUv& plane, const glm::mat4& mvp, const Vector4& texST,
                  const Vector2& texels, int width, int height, float maxTexels);

}  // namespace orbit
