// Cargo planet prefab "Planet": a trigger sphere with PlanetBehaviour on the root, three shapes
// (one per planet index) and a health plate above them.
//
// Child paths from the planet:
//   Shapes/Shape0   blue core with cube cells (Cell0 ..)
//   Shapes/Shape1   violet core with round cells
//   Shapes/Shape2   teal core with crystal cells
//   Health          the plate: Icon, Text (HealthText); hidden when the planet bursts
// Each cell has a kinematic body, so it can be knocked off and fly into the ship's hold.

#include <cmath>

#include "app/BuildKit.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "track/PlanetBehaviour.h"

namespace {

using namespace orbit;
using namespace kit;

constexpr float kCore = 1.1f;         // radius of the planet's core
constexpr float kHeight = 2.2f;       // height of the planet's centre above the track
constexpr float kTrackBelow = 0.48f;  // the track's surface under a piece's origin
constexpr int kRings = 3;             // rings of cells from pole to pole
constexpr int kPerRing = 6;

struct ShapeLook {
    const char* name;
    Color core;
    Color cell;
    Mesh cellMesh;
};

const std::vector<ShapeLook>& Looks() {
    static const std::vector<ShapeLook> looks = {
        {"Shape0",
         {0.2f, 0.45f, 0.95f, 1},
         {0.55f, 0.8f, 1.0f, 1},
         kit::SharedMesh(&Mesh::Box, {0.5f, 0.5f, 0.5f})},
        {"Shape1",
         {0.55f, 0.25f, 0.85f, 1},
         {0.95f, 0.6f, 1.0f, 1},
         kit::SharedMesh(&Mesh::Sphere, 0.3f, 16, 8)},
        {"Shape2",
         {0.1f, 0.6f, 0.55f, 1},
         {0.5f, 1.0f, 0.85f, 1},
         kit::SharedMesh(&Mesh::Octahedron, 0.38f)},
    };
    return looks;
}

Planet BuildShape(const ShapeLook& look, Transform* parent) {
    Planet shape;
    GameObject* core = MeshPart(look.name, parent, kit::SharedMesh(&Mesh::Sphere, kCore, 32, 16),
                                Glowing(look.core, 0.25f, std::string("Planet ") + look.name));
    shape.ShapeParent = core;
    ContactShadow(core->transform(), {kCore * 2.8f, kCore * 2.8f}, kHeight + kTrackBelow);
    const Material cell = Glowing(look.cell, 0.35f, std::string("Planet Cell ") + look.name);
    int index = 0;
    for (int ring = 0; ring < kRings; ++ring) {
        const float lat = (float(ring) - float(kRings - 1) / 2) * 0.75f;
        for (int i = 0; i < kPerRing; ++i) {
            const float lon = (float(i) + 0.5f * float(ring % 2)) / kPerRing * 6.2831853f;
            const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat),
                            std::cos(lat) * std::sin(lon)};
            GameObject* part =
                MeshPart("Cell" + std::to_string(index++), core->transform(), look.cellMesh, cell,
                         n * kCore, {0, -glm::degrees(lon), glm::degrees(lat)});
            part->AddComponent<Rigidbody>()->isKinematic = true;
            shape.ShapeParts.emplace_back(part);
        }
    }
    return shape;
}

GameObject* BuildPlanet(Transform* parent) {
    GameObject* root = GameObject::Create("Planet", parent);
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kCore + 0.35f;
    trigger->center = {0, kHeight, 0};
    auto* planet = root->AddComponent<PlanetBehaviour>();
    planet->Health = 8;

    GameObject* shapes = GameObject::Create("Shapes", root->transform());
    shapes->transform()->SetLocalPosition({0, kHeight, 0});
    for (const ShapeLook& look : Looks())
        planet->ShapeList.push_back(BuildShape(look, shapes->transform()));

    GameObject* health =
        WorldCanvas("Health", root->transform(), {0, kHeight + kCore + 0.75f, 0}, {1.9f, 0.8f});
    AddImage(UiObject("Plate", health->transform(), kCentre, {0, 0}, {1.9f, 0.8f}),
             {0.05f, 0.06f, 0.12f, 0.85f}, Sprite::RoundedRect, 0.012f);
    AddImage(UiObject("Icon", health->transform(), kCentre, {-0.6f, 0}, {0.5f, 0.5f}),
             {1, 0.35f, 0.3f, 1}, Sprite::Heart);
    planet->HealthText =
        AddText(UiObject("Text", health->transform(), kCentre, {0.25f, 0}, {1.2f, 0.65f}), "0",
                0.55f, Color::white(), Lines::One);
    return root;
}

const bool kRegistered = [] {
    Prefabs::Register("Planet", BuildPlanet);
    return true;
}();

}  // namespace
