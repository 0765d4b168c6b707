#pragma once
// The geometry a UI graphic hands to the renderer: triangles in the graphic's local rect space
// (canvas units, the pivot at the origin), each vertex with a texture coordinate into one of the
// two 8-bit alpha atlases and a colour. The renderer draws colour * (1, 1, 1, atlas alpha).

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace orbit {

// Which atlas the texture coordinates point into.
enum class UiTexture { Sprites, Font };

struct UiVertex {
    Vector2 position;
    Vector2 uv;  // 0..1, v = 0 at the first row of the atlas bitmap
    Color color;
};

struct UiMesh {
    UiTexture texture = UiTexture::Sprites;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Adds a quad from its lower left and upper right corners.
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 const Color& color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace orbit
