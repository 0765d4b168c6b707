#pragma once
// The physics world: Bullet behind the colliders and bodies of the scene. It installs itself as
// an engine system the first time a collider or body is used.
//
// Each fixed step: settings and transforms are taken up (kinematic shapes follow their
// transforms, a dynamic body whose transform was written is moved there), Bullet takes one step
// of Time::fixedDeltaTime, dynamic bodies write their poses to their transforms, and trigger
// contacts are found and delivered (see Collider.h). Each scene starts with a fresh Bullet
// world, so that the same scene and inputs give the same motion.
//
// A step costs what is near the bodies, not what the scene holds: it looks only at colliders
// whose settings or transforms changed, and colliders without a body wait outside Bullet's
// step, where queries still find them, until a body comes within reach of them; they come in
// before the step that could bring the two together.

#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace orbit {

class Collider;
class Rigidbody;
class PhysicsDebugDraw;
struct BodyProxy;

class PhysicsWorld : public EngineSystem {
public:
    static PhysicsWorld& Get();
    // The world if it has been created, else nullptr.
    static PhysicsWorld* Existing();
    ~PhysicsWorld() override;

    void FixedStep() override;
    void OnSceneUnloaded() override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider's size, centre or trigger flag may have changed: the next step reads them.
    void SettingsChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    Rigidbody* AttachedBody(const Collider& collider) const;
    // Takes up the body's changed settings (kinematic, mass, gravity, constraints).
    void ApplySettings(BodyProxy& body);

    void SyncTransforms();
    bool Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
              float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    void DrawColliders(PhysicsDebugDraw& draw);

    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t triggerPairCount() const;

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orbit
