// The "Bullet" prefab: a pooled bullet template facing +z, with a trigger box, a body without
// gravity and one look per ship index ("Look 0" .. "Look 4", BulletList), bigger and brighter
// with each ship.

#include "app/BuildKit.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "runner/BulletBehaviour.h"

namespace {

using namespace orbit;
using namespace kit;

struct BulletLook {
    Color core;
    Color glow;
    // Width of the core in the bullet's local units; the other parts scale from it.
    float size;
};
constexpr BulletLook kLooks[] = {
    {{1.0f, 0.95f, 0.55f, 1}, {1.0f, 0.7f, 0.2f, 0.8f}, 0.22f},
    {{0.7f, 1.0f, 0.95f, 1}, {0.2f, 0.9f, 0.85f, 0.8f}, 0.24f},
    {{1.0f, 0.8f, 0.55f, 1}, {1.0f, 0.45f, 0.15f, 0.8f}, 0.26f},
    {{0.95f, 0.75f, 1.0f, 1}, {0.6f, 0.3f, 1.0f, 0.8f}, 0.29f},
    {{1.0f, 1.0f, 0.8f, 1}, {1.0f, 0.3f, 0.5f, 0.85f}, 0.33f},
};

// Builds one look as a child of the bullet. The index must be a valid row of kLooks, and it also
// decides which extra parts are added.
GameObject* BuildLook(int index, Transform* parent) {
    const BulletLook& look = kLooks[index];
    GameObject* go = GameObject::Create("Look" + std::to_string(index), parent);
    const Material core = Unlit(look.core, "Bullet Core " + std::to_string(index));
    Material glow = Unlit(look.glow, "Bullet Glow " + std::to_string(index));
    // Added light, so a bullet brightens what it passes over instead of dimming it.
    glow.SetBlend(BlendMode::Additive);
    // The sphere is 1 unit across, so the scale is the final size: look 0 has a core 0.22 wide and
    // 0.66 long, stretched along the flight direction.
    MeshPart("Core", go->transform(), kit::SharedMesh(&Mesh::Sphere, 0.5f, 12, 8), core, {0, 0, 0},
             {0, 0, 0}, {look.size, look.size, look.size * 3});
    // Larger than the core and shifted back by 0.1, so more of the glow shows behind the bullet
    // than ahead of it.
    MeshPart("Glow", go->transform(), kit::SharedMesh(&Mesh::Sphere, 0.5f, 12, 8), glow,
             {0, 0, -0.1f}, {0, 0, 0}, {look.size * 1.8f, look.size * 1.8f, look.size * 4.5f});
    // Looks 3 and 4 get the ring; look 4 alone also gets the spark below.
    if (index >= 3)
        MeshPart("Ring", go->transform(), kit::SharedMesh(&Mesh::Torus, 0.5f, 0.08f, 20, 6), glow,
                 {0, 0, 0.1f}, {90, 0, 0}, Vector3(look.size * 1.6f));
    if (index >= 4)
        MeshPart("Spark", go->transform(), kit::SharedMesh(&Mesh::Octahedron, 0.5f), core,
                 {0, 0, 0.35f}, {0, 0, 45}, Vector3(look.size * 1.2f));
    // Only the first look starts visible, so a new bullet never shows several at once.
    go->SetActive(index == 0);
    return go;
}

GameObject* BuildBullet(Transform* parent) {
    GameObject* bullet = GameObject::Create("Bullet", parent);
    auto* body = bullet->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 0.1f;
    // Smooths the drawn position between physics steps, which matters for something this fast.
    body->SetInterpolate(true);
    // Contacts can't turn the bullet, so it keeps the heading it was given.
    body->constraints = RigidbodyConstraints::FreezeRotation;
    auto* collider = bullet->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    // One box serves every look, so a bigger look doesn't widen the hit area.
    collider->size = {0.4f, 0.4f, 0.9f};
    auto* behaviour = bullet->AddComponent<BulletBehaviour>();
    behaviour->bulletSpeed = 40;
    behaviour->bulletCollider = collider;
    // Appended in table order, so a position in BulletList is also the row in kLooks.
    for (int i = 0; i < int(std::size(kLooks)); ++i)
        behaviour->BulletList.emplace_back(BuildLook(i, bullet->transform()));
    auto* trail = bullet->AddComponent<TrailRenderer>();
    // Tapers the trail to a point at its tail.
    trail->endWidth = 0;
    trail->blend = BlendMode::Additive;
    behaviour->bulletTrail = trail;
    return bullet;
}

// Initialising this constant registers the builder before main runs; the value itself carries no
// meaning.
const bool kRegistered = [] {
    Prefabs::Register("Bullet", BuildBullet);
    return true;
}();

}  // namespace
