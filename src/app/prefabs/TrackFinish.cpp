// Finish prefabs:
//   "FinishWall"  a shootable wall across the lane (FinWall on the root, with its trigger box):
//                 Wall (the body, shaken on contact), Armor (side plates), Health/Text
//                 (WallHealthText) and Money (WallMoney, a coin stack released when it falls: a
//                 MoneyPickup tagged "MoneyPickup" whose trigger wakes once it lies on the track,
//                 so it never touches the level-end pickups' flags).
//   "Finish"      the end of the track: Line (the trigger tagged "Finish" across the lane),
//                 LaunchPad/LaunchPoint (where the ship is parked nose-up), the arch over the line
//                 and LevelEnd (the "LevelEnd" prefab of the flight, its PlayerPos the launch
//                 point).
//   "EndMoney"    a money pickup of the level-end flight: tagged "EndMoney", with its EndMoney
//                 data and a trigger sphere.

#include "app/BuildKit.h"
#include "framework/EndMoney.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "track/FinWall.h"
#include "track/MoneyPickup.h"

namespace {

using namespace orbit;
using namespace kit;

constexpr float kLaneWidth = 10.4f;  // spans the lane and the ship's half-width on each side
constexpr float kCorner = 0.012f;

const Material& Gold() {
    static const Material gold = Glowing({1.0f, 0.78f, 0.15f, 1}, 0.35f, "Gold");
    return gold;
}

GameObject* CoinStack(Transform* parent, const Vector3& at) {
    GameObject* stack = GameObject::Create("Money", parent);
    stack->transform()->SetLocalPosition(at);
    const Mesh coin = kit::SharedMesh(&Mesh::Cylinder, 0.45f, 0.12f, 24);
    for (int i = 0; i < 4; ++i)
        MeshPart("Coin" + std::to_string(i), stack->transform(), coin, Gold(),
                 {0.06f * float(i % 2), 0.13f * float(i), 0}, {0, float(i) * 20, 0});
    MeshPart("TopCoin", stack->transform(), coin, Gold(), {0, 0.75f, 0}, {75, 0, 0});
    stack->tag = "MoneyPickup";
    stack->AddComponent<MoneyPickup>();
    auto* trigger = stack->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.4f, 2.0f, 1.5f};
    trigger->center = {0, 0.4f, 0};
    trigger->SetEnabled(false);
    return stack;
}

GameObject* BuildFinishWall(Transform* parent) {
    GameObject* root = GameObject::Create("FinishWall", parent);
    auto* collider = root->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    collider->size = {kLaneWidth, 3.6f, 1.0f};
    collider->center = {0, 1.8f, 0};
    auto* wall = root->AddComponent<FinWall>();
    wall->_wallHealth = 5;

    Material body = Material::Create(ShaderKind::Lit, {0.55f, 0.6f, 0.72f, 1}, "Finish Wall");
    body.SetMainTexture(kit::SharedTexture(&Texture::Stripes, 64, 6, {0.62f, 0.68f, 0.8f, 1},
                                           {0.42f, 0.46f, 0.56f, 1}, false));
    body.SetMainTextureScale({4, 1});
    GameObject* visible =
        MeshPart("Wall", root->transform(), kit::SharedMesh(&Mesh::Box, {kLaneWidth, 3.4f, 0.8f}),
                 body, {0, 1.7f, 0});
    wall->Wall = visible->transform();
    // Cracks on the face the ship sees, dark and thin, each at its own slant; they ride with the
    // body when it shakes.
    const Material crack = Material::Create(ShaderKind::Unlit, {0.08f, 0.09f, 0.12f, 1}, "Crack");
    const struct {
        Vector3 at;
        float length, angle;
    } cracks[] = {{{-1.2f, 0.4f, -0.41f}, 1.6f, 35},   {{1.0f, -0.3f, -0.41f}, 1.8f, -50},
                  {{-0.2f, 0.9f, -0.41f}, 1.3f, -15},  {{0.4f, -0.9f, -0.41f}, 1.5f, 70},
                  {{-1.9f, -0.6f, -0.41f}, 1.1f, -70}, {{1.8f, 0.7f, -0.41f}, 1.2f, 20}};
    for (const auto& c : cracks) {
        GameObject* part =
            MeshPart("Crack", visible->transform(),
                     kit::SharedMesh(&Mesh::Box, {c.length, 0.11f, 0.02f}), crack, c.at);
        part->transform()->SetLocalRotation(Mathf::Euler(0, 0, c.angle));
        part->SetActive(false);
        wall->Cracks.emplace_back(part);
    }

    GameObject* armor = GameObject::Create("Armor", root->transform());
    const Material plate = Glowing({0.95f, 0.55f, 0.1f, 1}, 0.3f, "Finish Wall Armor");
    for (float side : {-1.0f, 1.0f})
        MeshPart(side < 0 ? "PlateL" : "PlateR", armor->transform(),
                 kit::SharedMesh(&Mesh::Box, {0.5f, 3.8f, 1.1f}), plate,
                 {side * (kLaneWidth / 2 - 0.25f), 1.9f, 0});
    wall->Armor = armor;

    GameObject* health = WorldCanvas("Health", root->transform(), {0, 1.8f, -0.45f}, {3.4f, 1.4f});
    AddImage(UiObject("Plate", health->transform(), kCentre, {0, 0}, {3.2f, 1.3f}),
             {0.06f, 0.07f, 0.1f, 0.85f}, Sprite::RoundedRect, kCorner);
    AddImage(UiObject("Icon", health->transform(), kCentre, {-1.1f, 0}, {0.8f, 0.8f}),
             {1, 0.35f, 0.3f, 1}, Sprite::Heart);
    wall->WallHealthText =
        AddText(UiObject("Text", health->transform(), kCentre, {0.35f, 0}, {2.2f, 1.1f}), "5", 0.9f,
                Color::white(), Lines::One);

    wall->WallMoney = CoinStack(root->transform(), {0, 3.45f, 0});
    return root;
}

GameObject* BuildFinish(Transform* parent) {
    GameObject* root = GameObject::Create("Finish", parent);
    GameObject* line = GameObject::Create("Line", root->transform());
    line->tag = "Finish";
    auto* trigger = line->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {kLaneWidth + 2, 6, 1};
    trigger->center = {0, 3, 0};
    Material checker = Material::Create(ShaderKind::Unlit, Color::white(), "Finish Checker");
    checker.SetMainTexture(kit::SharedTexture(&Texture::Stripes, 64, 8, Color::white(),
                                              {0.1f, 0.1f, 0.12f, 1}, false));
    checker.SetMainTextureScale({6, 1});
    MeshPart("Checker", line->transform(),
             kit::SharedMesh(&Mesh::Box, {kLaneWidth + 2, 0.05f, 1.5f}), checker, {0, -0.45f, 0});

    const Material arch = Glowing({0.3f, 1.0f, 0.6f, 1}, 0.6f, "Finish Arch");
    for (float side : {-1.0f, 1.0f})
        MeshPart(side < 0 ? "PillarL" : "PillarR", root->transform(),
                 kit::SharedMesh(&Mesh::Cylinder, 0.25f, 6, 16), arch,
                 {side * (kLaneWidth / 2 + 0.8f), 2.5f, 0});
    GameObject* banner = WorldCanvas("Banner", root->transform(), {0, 5.6f, 0}, {8, 1.2f});
    AddImage(UiObject("Plate", banner->transform(), kCentre, {0, 0}, {8, 1.2f}),
             {0.05f, 0.3f, 0.15f, 0.9f}, Sprite::RoundedRect, kCorner);
    AddText(UiObject("Text", banner->transform(), kCentre, {0, 0}, {7.6f, 1.0f}), "FINISH", 0.85f,
            Color::white(), Lines::One);

    GameObject* pad =
        MeshPart("LaunchPad", root->transform(), kit::SharedMesh(&Mesh::Cylinder, 2.2f, 0.2f, 32),
                 Glowing({0.3f, 0.35f, 0.45f, 1}, 0.1f, "Launch Pad"), {0, -0.4f, 14});
    MeshPart("Ring", pad->transform(), kit::SharedMesh(&Mesh::Torus, 2.2f, 0.12f, 40, 8), arch,
             {0, 0.15f, 0});
    GameObject* launch = GameObject::Create("LaunchPoint", pad->transform());
    launch->transform()->SetLocalPosition({0, 2.4f, 0});
    // The flight's origin stands 3 behind the launch column, where its pickups rise.
    GameObject* flight = Prefabs::Create("LevelEnd", root->transform());
    flight->transform()->SetLocalPosition({0, 0, 11});
    flight->GetComponent<LevelEnd>()->PlayerPos = launch->transform();
    return root;
}

GameObject* BuildEndMoney(Transform* parent) {
    GameObject* root = GameObject::Create("EndMoney", parent);
    root->tag = "EndMoney";
    root->AddComponent<EndMoney>();
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 1.5f;
    MeshPart("Coin", root->transform(), kit::SharedMesh(&Mesh::Cylinder, 1.0f, 0.2f, 32), Gold(),
             {0, 0, 0}, {90, 0, 0});
    GameObject* label = WorldCanvas("Sign", root->transform(), {0, 0, -0.15f}, {1.4f, 1.4f});
    AddText(UiObject("Text", label->transform(), kCentre, {0, 0}, {1.3f, 1.3f}), "$", 1.2f,
            {0.55f, 0.35f, 0.05f, 1}, Lines::One);
    return root;
}

const bool kRegistered = [] {
    Prefabs::Register("FinishWall", BuildFinishWall);
    Prefabs::Register("Finish", BuildFinish);
    Prefabs::Register("EndMoney", BuildEndMoney);
    return true;
}();

}  // namespace
