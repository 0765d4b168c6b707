// Fuel gate prefab "FuelGate": an amber frame with the gate's level, the next level and its
// experience bar, the fuel canisters hanging in it, and an optional brick wall in front.
//
// Child paths from the gate:
//   Frame                              the amber frame
//   Canvas                             BG, Title ("FUEL"), Level (CurrentLevelText),
//                                      NextIcon, Next (NextLevelText), BarBG, Bar (BarSlider)
//   Fuel/Fuel1 .. Fuel/Fuel3           FuelParents: one, two or three canisters (Can0 ..)
//   Wall                               WallParent: Part0 .. Part8 (WallParts), Health/Text
// The trigger box on the root takes both the ship and the bullets.

#include "app/BuildKit.h"
#include "app/prefabs/GateWallPrefab.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "track/FuelGate.h"

namespace {

using namespace orbit;
using namespace kit;

constexpr float kWidth = 2.9f;
constexpr float kHeight = 3.6f;
constexpr float kCorner = 0.012f;
constexpr int kGroups = 3;

const Material& FrameMaterial() {
    static const Material m = Glowing({1.0f, 0.55f, 0.1f, 1}, 0.5f, "Fuel Gate Frame");
    return m;
}

void BuildFrame(Transform* parent) {
    const float post = 0.25f;
    const float x = kWidth / 2 - post / 2;
    const Mesh frame = kit::MergedBoxes({{{-x, kHeight / 2, 0}, {post, kHeight, 0.35f}},
                                         {{x, kHeight / 2, 0}, {post, kHeight, 0.35f}},
                                         {{0, kHeight - 0.14f, 0}, {kWidth, 0.28f, 0.35f}},
                                         {{0, 0.06f, 0}, {kWidth, 0.12f, 0.35f}}},
                                        "Fuel Gate Frame");
    MeshPart("Frame", parent, frame, FrameMaterial());
}

void BuildCanvas(FuelGate& gate, Transform* parent) {
    GameObject* canvas = WorldCanvas("Canvas", parent, {0, 2.55f, -0.05f}, {2.35f, 1.75f});
    Transform* c = canvas->transform();
    AddImage(UiObject("BG", c, kCentre, {0, 0}, {2.35f, 1.75f}), {0.35f, 0.16f, 0.02f, 0.6f},
             Sprite::RoundedRect, kCorner);
    AddText(UiObject("Title", c, kCentre, {0, 0.62f}, {2.2f, 0.4f}), "FUEL", 0.32f,
            {1, 0.85f, 0.5f, 1}, Lines::One);
    gate.CurrentLevelText = AddText(UiObject("Level", c, kCentre, {-0.45f, 0.05f}, {1.1f, 0.85f}),
                                    "1", 0.8f, Color::white(), Lines::One);
    AddImage(UiObject("NextIcon", c, kCentre, {0.3f, 0.05f}, {0.3f, 0.3f}), {1, 0.85f, 0.5f, 1},
             Sprite::ArrowRight);
    gate.NextLevelText = AddText(UiObject("Next", c, kCentre, {0.75f, 0.05f}, {0.6f, 0.55f}), "2",
                                 0.45f, {1, 0.85f, 0.5f, 1}, Lines::One);
    AddImage(UiObject("BarBG", c, kCentre, {0, -0.6f}, {2.0f, 0.3f}), {0.05f, 0.05f, 0.07f, 0.9f},
             Sprite::None);
    Image* bar = AddImage(UiObject("Bar", c, kCentre, {0, -0.6f}, {1.9f, 0.2f}), Color::white(),
                          Sprite::None);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    gate.BarSlider = bar;
}

// One mesh for a canister and its cap: every active object under a fuel group is an item, so a
// canister must not carry children of its own.
Mesh CanMesh() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const std::pair<Mesh, float> pieces[] = {
        {kit::SharedMesh(&Mesh::Cylinder, 0.2f, 0.55f, 20), 0.0f},
        {kit::SharedMesh(&Mesh::Cylinder, 0.08f, 0.14f, 12), 0.34f}};
    for (const auto& [mesh, y] : pieces) {
        const uint32_t base = uint32_t(vertices.size());
        for (MeshVertex v : mesh.vertices()) {
            v.position.y += y;
            vertices.push_back(v);
        }
        for (uint32_t i : mesh.indices())
            indices.push_back(base + i);
    }
    return Mesh::Create(std::move(vertices), std::move(indices), "Fuel Can");
}

void BuildFuel(FuelGate& gate, Transform* parent) {
    static const Material can = Glowing({0.25f, 0.95f, 0.35f, 1}, 0.45f, "Fuel Can");
    const Mesh body = CanMesh();
    GameObject* fuel = GameObject::Create("Fuel", parent);
    fuel->transform()->SetLocalPosition({0, 0.95f, 0});
    for (int count = 1; count <= kGroups; ++count) {
        GameObject* group = GameObject::Create("Fuel" + std::to_string(count), fuel->transform());
        for (int i = 0; i < count; ++i) {
            const float x = (float(i) - float(count - 1) / 2) * 0.62f;
            MeshPart("Can" + std::to_string(i), group->transform(), body, can, {x, 0, 0});
        }
        gate.FuelParents.emplace_back(group);
    }
}

GameObject* BuildFuelGate(Transform* parent) {
    GameObject* root = GameObject::Create("FuelGate", parent);
    auto* collider = root->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    collider->size = {kWidth, kHeight, 1.6f};
    collider->center = {0, kHeight / 2, -0.4f};
    auto* gate = root->AddComponent<FuelGate>();
    gate->CurrentLevel = 1;
    gate->FuelCount = kGroups;
    gate->ReqXpList = {4, 6, 9, 13, 18, 24};
    gate->BarGradient = Gradient(
        {{{0.95f, 0.25f, 0.2f, 1}, 0}, {{1.0f, 0.85f, 0.2f, 1}, 0.5f}, {{0.3f, 1.0f, 0.4f, 1}, 1}});
    gate->WallHealth = 3;
    BuildFrame(root->transform());
    ContactShadow(root->transform(), {kWidth * 1.15f, 1.8f}, 0.48f);
    BuildCanvas(*gate, root->transform());
    BuildFuel(*gate, root->transform());
    gatewallprefab::Built wall = gatewallprefab::Build(root->transform(), 0.9f);
    gate->WallParent = wall.wall;
    gate->WallParts = wall.parts;
    gate->WallHealthText = wall.label;
    return root;
}

const bool kRegistered = [] {
    Prefabs::Register("FuelGate", BuildFuelGate);
    return true;
}();

}  // namespace
