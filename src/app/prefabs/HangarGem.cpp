// The "Gem" prefab: a faceted crystal per level whose cut and colour both change with the level,
// the level number on a small label above it, a body that falls and settles in the pool (it
// stays upright, so the label stays readable) and a collider on the "Gem" layer.
//
// Hierarchy (child paths from the gem):
//   Model/Level1 .. Level10   GemList, one crystal per level (the model floats while dragged)
//   LabelCanvas/Label         GemHealthText (world canvas, turned to the camera by the gem)

#include <cmath>

#include "app/BuildKit.h"
#include "hangar/Gem.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace orbit;

constexpr int kGemLevels = 10;

// Level n: a cut with 3 + n sides, a crown that grows taller and a table that narrows.
struct GemCut {
    Color color;
    int sides;
    float crown;  // height of the crown above the girdle
    float table;  // radius of the flat top, as a share of the girdle
};
constexpr GemCut kCuts[kGemLevels] = {
    {{0.35f, 0.85f, 0.35f, 1}, 4, 0.25f, 0.55f}, {{0.2f, 0.6f, 1.0f, 1}, 5, 0.28f, 0.5f},
    {{0.75f, 0.35f, 1.0f, 1}, 6, 0.3f, 0.5f},    {{1.0f, 0.3f, 0.35f, 1}, 7, 0.32f, 0.45f},
    {{1.0f, 0.6f, 0.15f, 1}, 8, 0.34f, 0.45f},   {{1.0f, 0.9f, 0.2f, 1}, 9, 0.36f, 0.4f},
    {{0.2f, 0.95f, 0.85f, 1}, 10, 0.38f, 0.4f},  {{1.0f, 0.45f, 0.8f, 1}, 11, 0.4f, 0.35f},
    {{0.95f, 0.95f, 1.0f, 1}, 12, 0.42f, 0.3f},  {{0.55f, 0.2f, 0.95f, 1}, 14, 0.46f, 0.25f},
};
constexpr float kGirdle = 0.55f;    // radius at the widest ring
constexpr float kPavilion = 0.55f;  // depth of the point below the girdle

// One flat-shaded triangle, wound so that it faces away from the crystal's centre.
void Facet(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vector3 a, Vector3 b,
           Vector3 c) {
    Vector3 n = glm::normalize(glm::cross(b - a, c - a));
    const Vector3 centre = (a + b + c) / 3.0f;
    // The renderer wants triangles clockwise seen from the side the normal faces.
    if (glm::dot(n, centre) > 0) {
        std::swap(b, c);
    } else {
        n = -n;
    }
    const auto base = uint32_t(v.size());
    v.push_back({a, n, {0, 0}});
    v.push_back({b, n, {1, 0}});
    v.push_back({c, n, {0.5f, 1}});
    idx.insert(idx.end(), {base, base + 1, base + 2});
}

Mesh CrystalMesh(const GemCut& cut, int level) {
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    const float y0 = 0.1f;  // the girdle sits a little above the centre
    const Vector3 tip(0, y0 - kPavilion, 0);
    const Vector3 tableCentre(0, y0 + cut.crown, 0);
    for (int k = 0; k < cut.sides; ++k) {
        const float a0 = 2 * 3.14159265f * float(k) / float(cut.sides);
        const float a1 = 2 * 3.14159265f * float(k + 1) / float(cut.sides);
        const Vector3 g0(kGirdle * std::cos(a0), y0, kGirdle * std::sin(a0));
        const Vector3 g1(kGirdle * std::cos(a1), y0, kGirdle * std::sin(a1));
        const float t = kGirdle * cut.table;
        const Vector3 t0(t * std::cos(a0), y0 + cut.crown, t * std::sin(a0));
        const Vector3 t1(t * std::cos(a1), y0 + cut.crown, t * std::sin(a1));
        Facet(v, idx, g0, g1, tip);  // pavilion
        Facet(v, idx, g0, g1, t1);   // crown
        Facet(v, idx, g0, t1, t0);
        Facet(v, idx, t0, t1, tableCentre);  // table
    }
    return Mesh::Create(std::move(v), std::move(idx), "Gem Crystal " + std::to_string(level));
}

GameObject* BuildGem(Transform* parent) {
    GameObject* gem = GameObject::Create("Gem", parent);
    gem->layer = LayerMask::NameToLayer("Gem");
    gem->transform()->SetLocalScale(Vector3(0.4f));
    auto* body = gem->AddComponent<Rigidbody>();
    body->mass = 1;
    body->drag = 0.5f;
    body->angularDrag = 2;
    body->constraints =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    auto* box = gem->AddComponent<BoxCollider>();
    box->size = {2 * kGirdle, 1.0f, 2 * kGirdle};
    auto* component = gem->AddComponent<Gem>();

    GameObject* model = GameObject::Create("Model", gem->transform());
    for (int i = 0; i < kGemLevels; ++i) {
        const GemCut& cut = kCuts[i];
        GameObject* visual = kit::MeshPart(
            "Level" + std::to_string(i + 1), model->transform(), CrystalMesh(cut, i + 1),
            kit::Glowing(cut.color, 0.35f, "Gem " + std::to_string(i + 1)));
        visual->SetActive(i == 0);
        component->GemList.emplace_back(visual);
    }

    GameObject* canvas =
        kit::WorldCanvas("LabelCanvas", gem->transform(), {0, 1.05f, 0}, {1.2f, 0.8f});
    GameObject* backing =
        kit::UiObject("Backing", canvas->transform(), kit::kCentre, {0, 0}, {0.9f, 0.7f});
    kit::AddImage(backing, {0.05f, 0.05f, 0.1f, 0.7f}, Sprite::RoundedRect, 0.01f);
    GameObject* label =
        kit::UiObject("Label", canvas->transform(), kit::kCentre, {0, 0}, {1.2f, 0.8f});
    component->GemHealthText = kit::AddText(label, "1", 0.6f, Color::white(), kit::Lines::One);
    return gem;
}

const bool kRegistered = [] {
    Prefabs::Register("Gem", BuildGem);
    return true;
}();

}  // namespace
