/*
 * Appends shapes to an indexed mesh, numbering each one from the vertex count before it, so shapes
 * already added keep their indices.
 */
#include "platform/ui/UiMesh.h"

namespace orbit {

void UiMesh::AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin,
                     const Vector2& uvMax, const Color& color) {
    const auto base = uint32_t(vertices.size());
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    // Both triangles share the diagonal from lower left to upper right: after 4 earlier vertices
    // the indices are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

}  // namespace orbit
