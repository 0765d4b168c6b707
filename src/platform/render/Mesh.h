#pragma once
// A triangle mesh on the CPU, uploaded by the renderer when first drawn and again after a
// change. Mesh is a shared handle (copies draw the same triangles); a default-constructed one is
// empty and draws nothing. Builders make the game's shapes in the sizes of common unit
// primitives: a box of 1, a sphere of diameter 1, a cylinder of height 2, a plane of 10 by 10.
// Triangles wind clockwise seen from outside, which the left-handed view draws as front faces.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Field.h"
#include "platform/core/Math.h"

namespace orbit {

struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    // A sphere around every vertex, for skipping meshes outside the view.
    Vector3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
    uint32_t version = 1;
};

class Mesh {
public:
    Mesh() = default;
    // Takes triangles as given; they must wind clockwise seen from the side the normals face.
    static Mesh Create(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
                       std::string name = "");

    static Mesh Box(const Vector3& size = {1, 1, 1});
    // A flat square in the xz plane facing +y; v runs along +z.
    static Mesh Plane(float size = 10.0f);
    // A unit square in the xy plane facing -z (toward a camera that looks down +z).
    static Mesh Quad();
    static Mesh Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
    // Base on y = 0, tip at y = height.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 32);
    // Around the y axis.
    static Mesh Torus(float radius = 0.5f, float tube = 0.15f, int segments = 48, int sides = 16);
    static Mesh Octahedron(float radius = 0.5f);
    // A sphere cut into rows × columns patches along latitude and longitude, with `gap` (a
    // fraction of a cell) left open between neighbours. Every patch keeps the sphere's centre as
    // its origin, so a scaled patch shrinks toward the centre.
    static std::vector<Mesh> SphereCells(float radius = 0.5f, int rows = 4, int columns = 8,
                                         float gap = 0.06f);
    // A builder by name ("Box", "Plane", "Quad", "Sphere", "Cylinder", "Cone", "Torus",
    // "Octahedron") or a mesh registered with Register; empty when unknown.
    static Mesh Find(const std::string& name);
    static void Register(const Mesh& mesh);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Mesh& o) const { return data_ == o.data_; }

    const std::string& name() const;
    int vertexCount() const;
    int triangleCount() const;
    const std::vector<MeshVertex>& vertices() const;
    const std::vector<uint32_t>& indices() const;
    // Replaces the triangles; false (with a log line) when an index is out of range.
    bool SetTriangles(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const MeshData* data() const { return data_.get(); }
    std::weak_ptr<const MeshData> weak() const { return data_; }

private:
    std::shared_ptr<MeshData> data_;
};

template <>
struct FieldTraits<Mesh> {
    // A mesh reads and prints as its builder or registered name.
    static constexpr const char* name = "Mesh";
    static Json ToJson(const Mesh& m);
    static bool FromJson(Mesh& m, const Json& j, std::string& e);
    static std::string ToText(const Mesh& m);
    static bool FromText(Mesh& m, std::string_view text, std::string& e);
};

}  // namespace orbit
