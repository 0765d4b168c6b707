// The "Ship" prefab: the ship's body with its collider, the model holder that tilts and shakes,
// one procedural model per ship index (growing in size and detail), the muzzle, the world
// canvas for floating messages with its message template, and the ship's stats.
//
// Hierarchy (child paths from the ship):
//   ModelHolder/Ship0 .. Ship4       ShipList; each model: Trails/TrailL, Trails/TrailR
//                                    (child 0, two trails), Exhaust (child 1, the effects anchor
//                                    with the exhaust particles), then its meshes
//   Muzzle                           BulletSpawnPos
//   MessageCanvas                    CanvasT (world canvas)
//   Templates/AlertMessage           AlertMessageTemplate (switched off), label under "Label"

#include "app/BuildKit.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"

namespace {

using namespace orbit;
using namespace kit;

constexpr int kShipModels = 5;

// The look of one ship index: hull and trim colours, size, and how much is bolted on.
struct ShipLook {
    Color hull;
    Color trim;
    float scale;
};
constexpr ShipLook kLooks[kShipModels] = {
    {{0.85f, 0.88f, 0.92f, 1}, {0.25f, 0.6f, 1.0f, 1}, 0.85f},
    {{0.3f, 0.85f, 0.8f, 1}, {0.95f, 0.95f, 1.0f, 1}, 0.95f},
    {{1.0f, 0.55f, 0.2f, 1}, {0.3f, 0.2f, 0.15f, 1}, 1.05f},
    {{0.65f, 0.35f, 0.95f, 1}, {0.2f, 0.95f, 1.0f, 1}, 1.15f},
    {{1.0f, 0.8f, 0.2f, 1}, {1.0f, 0.3f, 0.45f, 1}, 1.3f},
};

void AddTrail(const std::string& name, Transform* parent, const Vector3& at, const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.05f;
    trail->startWidth = 0.12f;
    trail->endWidth = 0;
    trail->startColor = {color.r, color.g, color.b, 0.8f};
    trail->endColor = {color.r, color.g, color.b, 0};
    trail->blend = BlendMode::Additive;
}

void AddExhaust(Transform* model, const Color& color) {
    GameObject* go = GameObject::Create("Exhaust", model);
    go->transform()->SetLocalPosition({0, 0, -0.95f});
    go->transform()->SetLocalEulerAngles({0, 180, 0});  // emits backward
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;  // the level-end climb opens it
    ps->startLifetime = 0.35f;
    ps->startSpeed = 6;
    ps->startSize = 0.35f;
    ps->variation = 0.3f;
    ps->sizeOverLife = {1, 0.1f};
    ps->startColor = {1, 0.85f, 0.4f, 1};
    ps->endColor = {color.r, color.g * 0.4f, 0.1f, 0};
    ps->shapeAngle = 12;
    ps->shapeRadius = 0.12f;
    ps->simulationSpace = ParticleSpace::World;
    ps->blend = BlendMode::Additive;
}

// Ship `index`: each one keeps what the one before had and adds a part.
GameObject* BuildModel(int index, Transform* holder) {
    const ShipLook& look = kLooks[index];
    GameObject* model = GameObject::Create("Ship" + std::to_string(index), holder);
    model->transform()->SetLocalScale(Vector3(look.scale));
    const Material hull = Glowing(look.hull, 0.15f, "Ship Hull " + std::to_string(index));
    const Material trim = Glowing(look.trim, 0.45f, "Ship Trim " + std::to_string(index));
    const float span = 0.7f + 0.08f * float(index);

    GameObject* trails = GameObject::Create("Trails", model->transform());
    AddTrail("TrailL", trails->transform(), {-span, 0, -0.3f}, look.trim);
    AddTrail("TrailR", trails->transform(), {span, 0, -0.3f}, look.trim);
    AddExhaust(model->transform(), look.trim);

    // The hull: a cone pointing down +z, with an engine block behind it.
    MeshPart("Hull", model->transform(), kit::SharedMesh(&Mesh::Cone, 0.36f, 1.7f, 24), hull,
             {0, 0, -0.75f}, {90, 0, 0});
    MeshPart("Engine", model->transform(), kit::SharedMesh(&Mesh::Cylinder, 0.3f, 0.3f, 20), trim,
             {0, 0, -0.85f}, {90, 0, 0});
    std::vector<BoxSpec> wings = {{{0, 0, -0.25f}, {2 * span, 0.07f, 0.5f}}};
    if (index >= 2)
        wings.push_back({{0, 0.02f, 0.25f}, {1.3f * span, 0.06f, 0.3f}});
    MeshPart("Wings", model->transform(), MergedBoxes(wings, "Ship Wings"), hull);
    MeshPart("WingTips", model->transform(),
             MergedBoxes({{{-span, 0, -0.3f}, {0.08f, 0.16f, 0.55f}},
                          {{span, 0, -0.3f}, {0.08f, 0.16f, 0.55f}}},
                         "Ship Wing Tips"),
             trim);
    if (index >= 1)
        MeshPart("TailFin", model->transform(), kit::SharedMesh(&Mesh::Box, {0.06f, 0.45f, 0.4f}),
                 trim, {0, 0.3f, -0.7f});
    if (index >= 2)
        MeshPart("Cockpit", model->transform(), kit::SharedMesh(&Mesh::Sphere, 0.22f, 20, 10),
                 Glowing({0.4f, 0.85f, 1, 1}, 0.6f, "Ship Cockpit"), {0, 0.2f, 0.05f}, {0, 0, 0},
                 {1, 0.8f, 1.6f});
    if (index >= 3) {
        for (float side : {-1.0f, 1.0f})
            MeshPart(side < 0 ? "PodL" : "PodR", model->transform(),
                     kit::SharedMesh(&Mesh::Cylinder, 0.13f, 0.8f, 16), trim,
                     {side * 0.55f * span, -0.1f, -0.2f}, {90, 0, 0});
    }
    if (index >= 4) {
        MeshPart("Halo", model->transform(), kit::SharedMesh(&Mesh::Torus, 0.55f, 0.05f, 40, 10),
                 Glowing(look.trim, 0.8f, "Ship Halo"), {0, 0, -0.5f}, {90, 0, 0});
        MeshPart("Antenna", model->transform(), kit::SharedMesh(&Mesh::Cylinder, 0.025f, 0.5f, 8),
                 trim, {0, 0.45f, -0.55f});
    }
    model->SetActive(index == 0);
    return model;
}

GameObject* BuildAlertTemplate(Transform* parent) {
    GameObject* message =
        GameObject::Create("AlertMessage", parent, std::make_unique<RectTransform>());
    message->rectTransform()->SetSizeDelta({3, 0.6f});
    // The canvas is turned to look at the camera, so its front faces away: the label turns back.
    GameObject* label = UiObject("Label", message->transform(), kCentre, {0, 0}, {3, 0.6f});
    label->transform()->SetLocalEulerAngles({0, 180, 0});
    AddText(label, "", 0.45f, Color::red(), Lines::One);
    message->SetActive(false);
    return message;
}

// A short bright puff at the muzzle: a shot reads even when its bullet is lost in the track.
ParticleSystem* BuildMuzzleFlash(Transform* muzzle) {
    GameObject* go = GameObject::Create("MuzzleFlash", muzzle);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startLifetime = 0.09f;
    ps->startSpeed = 3;
    ps->startSize = 0.7f;
    ps->variation = 0.3f;
    ps->sizeOverLife = {1, 0.3f};
    ps->startColor = {1, 0.95f, 0.75f, 1};
    ps->endColor = {0.3f, 0.65f, 1, 0};
    ps->shapeAngle = 20;
    ps->shapeRadius = 0.05f;
    ps->simulationSpace = ParticleSpace::Local;
    ps->blend = BlendMode::Additive;
    return ps;
}

Material ShadowMaterial() {
    Material m = Unlit({0.02f, 0.02f, 0.08f, 0.55f}, "Ship Shadow");
    m.SetMainTexture(kit::SharedTexture(&Texture::SoftDot, 64));
    return m;
}

// Keys without tangents get smooth ones, as in scene data.
AnimationCurve Curve(const char* keys) {
    return ParseJson(keys).get<AnimationCurve>();
}

void SetCurves(PlayerStatManager& stats) {
    // Bonus shots per second over the fire-rate gate total: quick gains early, slower later.
    stats.FireRateCurve =
        Curve("[[0, 0], [25, 1.6], [60, 3.0], [150, 4.6], [400, 6.8], [1000, 9.5], [2000, 12]]");
    // Bonus seconds of bullet flight over the range gate total.
    stats.BulletRangeCurve =
        Curve("[[0, 0], [25, 0.25], [60, 0.5], [150, 0.8], [400, 1.1], [2000, 1.6]]");
}

GameObject* BuildShip(Transform* parent) {
    GameObject* ship = GameObject::Create("Ship", parent);
    ship->transform()->SetLocalPosition({0, 1, 0});
    auto* body = ship->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetInterpolate(true);
    // The run keeps the ship on its flying height and upright; the climb frees the height.
    body->constraints =
        RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    auto* collider = ship->AddComponent<BoxCollider>();
    collider->size = {1.4f, 0.9f, 2.0f};
    auto* player = ship->AddComponent<PlayerController>();
    SetCurves(*ship->AddComponent<PlayerStatManager>());

    GameObject* holder = GameObject::Create("ModelHolder", ship->transform());
    for (int i = 0; i < kShipModels; ++i)
        player->ShipList.emplace_back(BuildModel(i, holder->transform()));

    // A soft shadow on the track, which fades as the climb lifts the ship off it.
    GameObject* shadow = MeshPart("Shadow", ship->transform(), kit::SharedMesh(&Mesh::Plane, 1),
                                  ShadowMaterial(), {0, -1.48f, 0}, {0, 0, 0}, {2.2f, 1, 2.6f});
    auto* blob = shadow->AddComponent<BlobShadow>();
    blob->groundY = -0.5f;
    blob->restHeight = 1.5f;
    blob->opacity = 0.55f;

    GameObject* muzzle = GameObject::Create("Muzzle", ship->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 1.2f});
    player->BulletSpawnPos = muzzle;
    player->MuzzleFlash = BuildMuzzleFlash(muzzle->transform());

    GameObject* canvas = WorldCanvas("MessageCanvas", ship->transform(), {0, 2.2f, 0}, {4, 2});
    player->CanvasT = canvas;
    GameObject* templates = GameObject::Create("Templates", ship->transform());
    player->AlertMessageTemplate = BuildAlertTemplate(templates->transform());
    return ship;
}

const bool kRegistered = [] {
    Prefabs::Register("Ship", BuildShip);
    return true;
}();

}  // namespace
