/*
 * Builds a three by three wall of separate bricks plus a health label under one parent object, and
 * hands back the pieces a gate has to drive. All bricks share one mesh and one material, while
 * each has its own collider and body so it can move alone. The wall is switched off last, so the
 * caller must activate it.
 */
#include "app/prefabs/GateWallPrefab.h"

#include "app/BuildKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace gatewallprefab {

using namespace orbit;
using namespace kit;

Built Build(Transform* parent, float depth) {
    static const Material brickMaterial =
        kit::Glowing({0.75f, 0.55f, 0.35f, 1}, 0.1f, "Gate Wall Brick");
    Built built;
    GameObject* wall = GameObject::Create("Wall", parent);
    wall->transform()->SetLocalPosition({0, 0, -depth});
    built.wall = wall;
    const Vector3 size{0.82f, 1.02f, 0.35f};
    const Mesh brick = kit::SharedMesh(&Mesh::Box, size);
    int index = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Parts are numbered from the bottom row up. Columns sit at x -0.86, 0 and 0.86; with
            // bricks 0.82 wide that leaves gaps of 0.04, as does the row step of 1.06 against a
            // height of 1.02.
            GameObject* part = kit::MeshPart(
                "Part" + std::to_string(index++), wall->transform(), brick, brickMaterial,
                {(float(col) - 1) * 0.86f, 0.55f + float(row) * 1.06f, 0});
            auto* box = part->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = size;
            part->AddComponent<Rigidbody>()->isKinematic = true;
            built.parts.emplace_back(part);
        }
    }
    // At z -0.3 the plate stands clear of the brick faces, which end at -0.175.
    GameObject* health =
        kit::WorldCanvas("Health", wall->transform(), {0, 1.7f, -0.3f}, {1.4f, 1.0f});
    kit::AddImage(kit::UiObject("Plate", health->transform(), kit::kCentre, {0, 0}, {1.2f, 0.9f}),
                  {0.08f, 0.05f, 0.03f, 0.85f}, Sprite::RoundedRect, 0.012f);
    built.label =
        kit::AddText(kit::UiObject("Text", health->transform(), kit::kCentre, {0, 0}, {1.1f, 0.8f}),
                     "0", 0.75f, {1, 0.85f, 0.5f, 1}, kit::Lines::One);
    wall->SetActive(false);
    return built;
}

}  // namespace gatewallprefab
