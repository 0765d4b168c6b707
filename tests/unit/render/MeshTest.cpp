#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using orbit::Mesh;
using orbit::Vector3;

// Every triangle must face the way its normals do (the renderer culls back faces), and the
// shape must be closed where it should be: each edge shared by exactly two triangles.
void ExpectWellFormed(const Mesh& m, bool closed) {
    SCOPED_TRACE(m.name());
    ASSERT_GT(m.triangleCount(), 0);
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    using Key = std::array<long, 3>;
    std::map<std::pair<Key, Key>, int> edges;
    auto key = [&](uint32_t i) {
        // Vertices repeat at seams with other normals; weld by position for the edge count.
        const Vector3 p = glm::round(v[i].position * 1e4f);
        return Key{long(p.x), long(p.y), long(p.z)};
    };
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position,
                      c = v[idx[t + 2]].position;
        const Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f)
            continue;  // the poles of a sphere
        const Vector3 n = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
        EXPECT_GT(glm::dot(face, n), 0) << "triangle " << t / 3 << " faces inward";
        for (int e = 0; e < 3; ++e) {
            Key ka = key(idx[t + e]), kb = key(idx[t + (e + 1) % 3]);
            if (ka > kb)
                std::swap(ka, kb);
            ++edges[{ka, kb}];
        }
    }
    for (const auto& vert : v)
        EXPECT_NEAR(glm::length(vert.normal), 1.0f, 1e-4f);
    if (closed) {
        for (const auto& [edge, count] : edges)
            EXPECT_EQ(count, 2);
    }
}

TEST(MeshTest, BuildersMakeOutwardFacingShapes) {
    ExpectWellFormed(Mesh::Box(), true);
    ExpectWellFormed(Mesh::Sphere(), true);
    ExpectWellFormed(Mesh::Cylinder(), true);
    ExpectWellFormed(Mesh::Cone(), true);
    ExpectWellFormed(Mesh::Torus(), true);
    ExpectWellFormed(Mesh::Octahedron(), true);
    ExpectWellFormed(Mesh::Plane(), false);
    ExpectWellFormed(Mesh::Quad(), false);
    // The plane faces up and the quad faces a camera that looks down +z.
    EXPECT_EQ(Mesh::Plane().vertices()[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(Mesh::Quad().vertices()[0].normal, Vector3(0, 0, -1));
}

TEST(MeshTest, BuildersHaveTheUsualUnitSizes) {
    auto extent = [](const Mesh& m) {
        Vector3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return hi - lo;
    };
    auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-3f; };
    EXPECT_TRUE(near(extent(Mesh::Box()), {1, 1, 1}));
    EXPECT_TRUE(near(extent(Mesh::Sphere()), {1, 1, 1}));
    EXPECT_TRUE(near(extent(Mesh::Cylinder()), {1, 2, 1}));
    EXPECT_TRUE(near(extent(Mesh::Plane()), {10, 0, 10}));
    EXPECT_TRUE(near(extent(Mesh::Box({2, 3, 4})), {2, 3, 4}));
}

TEST(MeshTest, SphereCellsCoverTheSphereWithGaps) {
    const auto cells = Mesh::SphereCells(0.5f, 3, 6, 0.1f);
    ASSERT_EQ(cells.size(), 18u);
    for (const Mesh& c : cells) {
        ExpectWellFormed(c, false);
        for (const auto& v : c.vertices())
            EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
    }
    // Neighbouring cells of the middle row do not touch: the gap stays open (the polar cells
    // meet at the pole, so the sphere has no hole there).
    float closest = 1e9f;
    for (const auto& a : cells[6].vertices())
        for (const auto& b : cells[7].vertices())
            closest = std::min(closest, glm::distance(a.position, b.position));
    EXPECT_GT(closest, 1e-3f);
}

TEST(MeshTest, NamesFindBuildersAndBadTrianglesAreRefused) {
    for (const char* name :
         {"Box", "Plane", "Quad", "Sphere", "Cylinder", "Cone", "Torus", "Octahedron"}) {
        EXPECT_TRUE(Mesh::Find(name)) << name;
        EXPECT_TRUE(Mesh::Find(name) == Mesh::Find(name)) << "one shared copy of " << name;
    }
    EXPECT_FALSE(Mesh::Find("Teapot"));
    Mesh m = Mesh::Box();
    EXPECT_FALSE(m.SetTriangles({{}, {}}, {0, 1, 2}));
    EXPECT_FALSE(m.SetTriangles({{}, {}, {}}, {0, 1}));
    EXPECT_EQ(m.triangleCount(), 12) << "a refused change leaves the mesh as it was";
}

}  // namespace
