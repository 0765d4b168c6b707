/*
 * Generates primitive shapes as vertex and index arrays, checks and stores triangles, and finds
 * meshes by name. Each shape fills a Builder, whose Done passes the arrays to Create and on to
 * SetTriangles, where indices are checked and the bounding sphere is worked out. Find looks in the
 * registry first, then builds a known shape and keeps it there, so repeated lookups share one
 * mesh. The JSON and text conversions carry just a name and rely on Find to turn it back into
 * triangles.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace orbit {
namespace {

constexpr float kTau = Mathf::PI * 2.0f;

std::map<std::string, Mesh>& Registry() {
    static std::map<std::string, Mesh> registry;
    return registry;
}

// Collects vertices and triangles. Triangles are turned so that the cross product of their
// edges points along the vertices' normals; in the left-handed view that is clockwise seen from
// outside, the front-face winding the renderer uses.
struct Builder {
    std::vector<MeshVertex> v;
    std::vector<uint32_t> i;

    // Returns the new vertex's index for use in Tri, so shapes need not count vertices themselves.
    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        v.push_back({p, n, uv});
        return uint32_t(v.size() - 1);
    }
    // Callers may give the corners in either order, but the normals must already point outward.
    // For the 10 by 10 plane, corners (-5,0,-5), (5,0,-5), (5,0,5) give a cross product of
    // (0,-100,0) against summed normals of (0,3,0); the dot product is -300, so b and c swap.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face =
            glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const Vector3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, normal) < 0)
            std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    // The corners must follow the outline, since the quad is split along a to c. In a crossed
    // order the two halves would overlap and leave part of it open.
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat face: centre, two half-extent axes, outward normal.
    void Face(const Vector3& c, const Vector3& u, const Vector3& w, const Vector3& n) {
        // Four vertices of its own per face keep the normals flat where faces meet at an edge. U
        // grows along `u` and V along `w`.
        const uint32_t a = Add(c - u - w, n, {0, 0});
        const uint32_t b = Add(c + u - w, n, {1, 0});
        const uint32_t d = Add(c + u + w, n, {1, 1});
        const uint32_t e = Add(c - u + w, n, {0, 1});
        QuadIdx(a, b, d, e);
    }
    // Moves the arrays out, so a Builder makes one mesh and is then spent.
    Mesh Done(const char* name) { return Mesh::Create(std::move(v), std::move(i), name); }
};

// Takes fractions of a full turn and of the way from the bottom pole to the top one: latitude 0 is
// straight down, 0.5 the equator, 1 straight up. (0.25, 0.5) gives about (0, 0, 1). The length is
// 1, so the result also serves as the normal.
Vector3 OnSphere(float lonFraction, float latFraction) {
    const float lon = lonFraction * kTau;
    const float lat = (latFraction - 0.5f) * Mathf::PI;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

// A latitude-longitude patch of the sphere, subdivided so that it stays round.
void SpherePatch(Builder& b, float radius, float lon0, float lon1, float lat0, float lat1,
                 int stepsLon, int stepsLat) {
    // Indices are counted from here, so a patch can be added to a builder that already holds
    // vertices.
    const uint32_t base = uint32_t(b.v.size());
    for (int y = 0; y <= stepsLat; ++y) {
        // One more column than there are steps. On a full sphere the first and last columns share
        // positions but have U 0 and 1; joining back to the first column would squeeze the whole
        // texture backwards into the last step.
        for (int x = 0; x <= stepsLon; ++x) {
            const float fu = float(x) / stepsLon, fv = float(y) / stepsLat;
            const Vector3 n = OnSphere(Mathf::LerpUnclamped(lon0, lon1, fu),
                                       Mathf::LerpUnclamped(lat0, lat1, fv));
            // The texture coordinates are fractions of the whole sphere, so a partial patch shows
            // its own part of the texture.
            b.Add(n * radius, n,
                  {Mathf::LerpUnclamped(lon0, lon1, fu), Mathf::LerpUnclamped(lat0, lat1, fv)});
        }
    }
    const uint32_t row = uint32_t(stepsLon + 1);
    for (int y = 0; y < stepsLat; ++y) {
        for (int x = 0; x < stepsLon; ++x) {
            // `a` is the quad's corner at the lower row and column. With 32 steps a row holds 33
            // vertices, so the first quad is 0, 1, 34, 33.
            const uint32_t a = base + y * row + x;
            b.QuadIdx(a, a + 1, a + row + 1, a + row);
        }
    }
}

// A fan around a centre vertex. The rim repeats its first point at the end so that the last
// triangle can use first + s + 1 without wrapping. The texture coordinates trace a circle inside
// the unit square.
void Disc(Builder& b, float radius, float y, const Vector3& n, int segments) {
    const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = uint32_t(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / segments * kTau;
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n,
              {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s)
        b.Tri(centre, first + s, first + s + 1);
}

}  // namespace

Mesh Mesh::Create(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
                  std::string name) {
    Mesh m;
    // The name is set before the triangles so that an error from SetTriangles can show it. If they
    // are refused, the returned mesh has data and a name but no triangles, and still tests true.
    m.data_ = std::make_shared<MeshData>();
    m.data_->name = std::move(name);
    m.SetTriangles(std::move(vertices), std::move(indices));
    return m;
}

Mesh Mesh::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // The signs of the first axis make U run to the right and V upward on the four sides as seen
    // from outside, so a texture is not mirrored on any of them.
    b.Face({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    b.Face({-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    b.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    b.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    b.Face({0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    b.Face({0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    return b.Done("Box");
}

Mesh Mesh::Plane(float size) {
    Builder b;
    b.Face({0, 0, 0}, {size * 0.5f, 0, 0}, {0, 0, size * 0.5f}, {0, 1, 0});
    return b.Done("Plane");
}

Mesh Mesh::Quad() {
    Builder b;
    b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return b.Done("Quad");
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    Builder b;
    // Fewer than 3 segments or 2 rings would enclose no volume. The defaults give 33 * 17 = 561
    // vertices.
    SpherePatch(b, radius, 0, 1, 0, 1, std::max(3, segments), std::max(2, rings));
    return b.Done("Sphere");
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / segments * kTau;
        const Vector3 n{std::cos(a), 0, std::sin(a)};
        b.Add(n * radius + Vector3(0, -h, 0), n, {float(s) / segments, 0});
        b.Add(n * radius + Vector3(0, h, 0), n, {float(s) / segments, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Each step adds a bottom and then a top vertex, so column s starts at 2s. This holds
        // because the side goes into an empty builder; the discs have to come after it.
        const uint32_t a = uint32_t(s * 2);
        b.QuadIdx(a, a + 2, a + 3, a + 1);
    }
    // The caps bring their own rim vertices, as their normals point along y and those of the side
    // point outward.
    Disc(b, radius, h, {0, 1, 0}, segments);
    Disc(b, radius, -h, {0, -1, 0}, segments);
    return b.Done("Cylinder");
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    // The normal's upward part before normalising. With radius 0.5 and height 1 it is 0.5: the
    // side runs along (-0.5, 1) and the normal along (1, 0.5), whose dot product is 0. The lower
    // limit avoids dividing by a zero height.
    const float slope = radius / std::max(height, 1e-6f);
    for (int s = 0; s < segments; ++s) {
        const float a0 = float(s) / segments * kTau, a1 = float(s + 1) / segments * kTau;
        const float am = (a0 + a1) * 0.5f;
        auto normalAt = [&](float a) {
            return glm::normalize(Vector3(std::cos(a), slope, std::sin(a)));
        };
        const uint32_t p0 = b.Add({std::cos(a0) * radius, 0, std::sin(a0) * radius}, normalAt(a0),
                                  {float(s) / segments, 0});
        const uint32_t p1 = b.Add({std::cos(a1) * radius, 0, std::sin(a1) * radius}, normalAt(a1),
                                  {float(s + 1) / segments, 0});
        // One tip vertex per segment, with the normal of the segment's middle angle, because a
        // single shared tip could not face all sides. Rim normals match between neighbours, which
        // keeps the shading smooth there.
        const uint32_t tip = b.Add({0, height, 0}, normalAt(am), {(s + 0.5f) / segments, 1});
        b.Tri(p0, p1, tip);
    }
    Disc(b, radius, 0, {0, -1, 0}, segments);
    return b.Done("Cone");
}

Mesh Mesh::Torus(float radius, float tube, int segments, int sides) {
    Builder b;
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / segments * kTau;
        // `ring` points from the axis to the middle of the tube at this angle. The inner loop
        // turns the normal from there through straight up: c = 0 is the outer edge and a quarter
        // turn the top.
        const Vector3 ring{std::cos(a), 0, std::sin(a)};
        for (int t = 0; t <= sides; ++t) {
            const float c = float(t) / sides * kTau;
            const Vector3 n = ring * std::cos(c) + Vector3(0, std::sin(c), 0);
            b.Add(ring * radius + n * tube, n, {float(s) / segments, float(t) / sides});
        }
    }
    const uint32_t row = uint32_t(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            // Each ring holds sides + 1 vertices, 17 by default, so adding `row` moves to the same
            // place on the next ring.
            const uint32_t a = s * row + t;
            b.QuadIdx(a, a + row, a + row + 1, a + 1);
        }
    }
    return b.Done("Torus");
}

Mesh Mesh::Octahedron(float radius) {
    Builder b;
    const Vector3 tips[2] = {{0, radius, 0}, {0, -radius, 0}};
    const Vector3 ring[4] = {{radius, 0, 0}, {0, 0, radius}, {-radius, 0, 0}, {0, 0, -radius}};
    for (const Vector3& tip : tips) {
        for (int k = 0; k < 4; ++k) {
            const Vector3& p = ring[k];
            const Vector3& q = ring[(k + 1) % 4];
            // The sum of the three corners points straight out of the face, since they lie at
            // equal distances along three axes. For the first face that is (1, 1, 1) scaled to
            // length 1.
            const Vector3 n = glm::normalize(p + q + tip);
            const uint32_t a = b.Add(p, n, {0, 0});
            const uint32_t c = b.Add(q, n, {1, 0});
            const uint32_t t = b.Add(tip, n, {0.5f, 1});
            // The same corner order winds opposite ways for the upper and lower tips; Tri turns
            // the ones that need it.
            b.Tri(a, c, t);
        }
    }
    return b.Done("Octahedron");
}

std::vector<Mesh> Mesh::SphereCells(float radius, int rows, int columns, float gap) {
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    // Halved because both neighbours give up a share. With 8 columns and a gap of 0.06, cell 0
    // ends at 0.97 / 8 and cell 1 starts at 1.03 / 8, leaving 0.06 of a cell open. The upper limit
    // leaves each cell at least a tenth of its width.
    gap = Mathf::Clamp(gap, 0.0f, 0.9f) * 0.5f;
    std::vector<Mesh> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Builder b;
            const float lon0 = (c + gap) / columns, lon1 = (c + 1 - gap) / columns;
            // The polar rows keep their pole closed so the sphere has no hole at the top.
            const float lat0 = r == 0 ? 0.0f : (r + gap) / rows;
            const float lat1 = r == rows - 1 ? 1.0f : (r + 1 - gap) / rows;
            // Shares out the default sphere's 32 by 16 steps: 8 columns and 4 rows get 4 by 4
            // steps each. At least 2 keeps small cells curved.
            SpherePatch(b, radius, lon0, lon1, lat0, lat1, std::max(2, 32 / columns),
                        std::max(2, 16 / rows));
            cells.push_back(
                b.Done(("SphereCell" + std::to_string(r) + "_" + std::to_string(c)).c_str()));
        }
    }
    return cells;
}

Mesh Mesh::Find(const std::string& name) {
    auto& registry = Registry();
    // The registry comes first, so a mesh registered as "Box" takes the place of the built-in one.
    if (auto it = registry.find(name); it != registry.end())
        return it->second;
    Mesh m;
    if (name == "Box") {
        m = Box();
    } else if (name == "Plane") {
        m = Plane();
    } else if (name == "Quad") {
        m = Quad();
    } else if (name == "Sphere") {
        m = Sphere();
    } else if (name == "Cylinder") {
        m = Cylinder();
    } else if (name == "Cone") {
        m = Cone();
    } else if (name == "Torus") {
        m = Torus();
    } else if (name == "Octahedron") {
        m = Octahedron();
    } else {
        // Unknown names are not stored, so a mesh registered later under that name is still found.
        return {};
    }
    // Later lookups return this same handle, so changing its triangles changes them for all who
    // found it by name. Calling Box() directly makes a separate mesh each time.
    registry[name] = m;
    return m;
}

// Replaces an earlier mesh of the same name; handles already given out keep the old one.
void Mesh::Register(const Mesh& mesh) {
    if (!mesh || mesh.name().empty()) {
        Log::Error("Mesh::Register: a mesh needs a name to be registered");
        return;
    }
    Registry()[mesh.name()] = mesh;
}

const std::string& Mesh::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}
int Mesh::vertexCount() const {
    return data_ ? int(data_->vertices.size()) : 0;
}
int Mesh::triangleCount() const {
    return data_ ? int(data_->indices.size() / 3) : 0;
}
const std::vector<MeshVertex>& Mesh::vertices() const {
    static const std::vector<MeshVertex> none;
    return data_ ? data_->vertices : none;
}
const std::vector<uint32_t>& Mesh::indices() const {
    static const std::vector<uint32_t> none;
    return data_ ? data_->indices : none;
}

bool Mesh::SetTriangles(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    // An empty handle gets data of its own here, but copies made from it while it was empty stay
    // empty.
    if (!data_)
        data_ = std::make_shared<MeshData>();
    // Both checks run before the stored triangles or bounds are touched, so a refused call leaves
    // the old mesh and its version as they were.
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + data_->name + "': " + std::to_string(indices.size()) +
                   " indices do not make whole triangles");
        return false;
    }
    for (uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("Mesh '" + data_->name + "': index " + std::to_string(index) +
                       " is past the last of " + std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    Vector3 lo(0), hi(0);
    // Starting from a real vertex matters: from zero, the box of a mesh far from the origin would
    // stretch back to it. With no vertices the centre and radius come out as 0.
    if (!vertices.empty())
        lo = hi = vertices[0].position;
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The centre is that of the bounding box and the radius reaches the farthest vertex. A unit
    // box gives a radius of about 0.866, half its diagonal.
    data_->boundsCenter = (lo + hi) * 0.5f;
    data_->boundsRadius = 0;
    for (const MeshVertex& v : vertices)
        data_->boundsRadius =
            std::max(data_->boundsRadius, glm::distance(v.position, data_->boundsCenter));
    // Moved only after the loops above have read them. Pointers into the old arrays are no longer
    // valid from here.
    data_->vertices = std::move(vertices);
    data_->indices = std::move(indices);
    // Builders grow their arrays as they go; a mesh lives as long as its scene, so it keeps only
    // what it uses.
    data_->vertices.shrink_to_fit();
    data_->indices.shrink_to_fit();
    // The data is shared, so the count tells any holder that what it took earlier is out of date.
    // It starts at 1, so a mesh fresh from Create has 2.
    ++data_->version;
    return true;
}

// ---- Field traits -----------------------------------------------------------------------

Json FieldTraits<Mesh>::ToJson(const Mesh& m) {
    // The triangles are not saved. A custom mesh has to be registered under its name again before
    // it can be read back.
    return m ? Json(m.name()) : Json(nullptr);
}

bool FieldTraits<Mesh>::FromJson(Mesh& m, const Json& j, std::string& e) {
    if (j.is_null()) {
        m = {};
        return true;
    }
    if (!j.is_string()) {
        e = "expected a mesh name or null";
        return false;
    }
    // Strings take the text path, so "null" and "" in JSON also give an empty mesh.
    return FromText(m, j.get<std::string>(), e);
}

std::string FieldTraits<Mesh>::ToText(const Mesh& m) {
    return m ? m.name() : "null";
}

bool FieldTraits<Mesh>::FromText(Mesh& m, std::string_view text, std::string& e) {
    if (text == "null" || text.empty()) {
        m = {};
        return true;
    }
    // This may build a primitive on its first use. `m` changes only if a mesh is found.
    Mesh found = Mesh::Find(std::string(text));
    if (!found) {
        e = "no mesh named '" + std::string(text) +
            "' (built in: Box, Plane, Quad, Sphere, Cylinder, Cone, Torus, Octahedron)";
        return false;
    }
    m = found;
    return true;
}

}  // namespace orbit
