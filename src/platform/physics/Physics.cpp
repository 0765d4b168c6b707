/*
 * Passes each static query on to the single PhysicsWorld, where rays and sphere casts share one
 * Cast that a radius of 0 turns into a ray test.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace orbit {

// Follows a plain pointer, so ask while the collider still exists.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Cast(origin, 0, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    // Negated so that NaN is refused too; Cast would run 0, -1 or NaN as a ray and might report a
    // hit.
    if (!(radius > 0)) {
        // Cast clears the hit when it fails, so this early return must too, or a reused hit keeps
        // its old collider.
        hit = RaycastHit{};
        return false;
    }
    return PhysicsWorld::Get().Cast(origin, radius, direction, hit, maxDistance, layerMask,
                                    triggers);
}

void Physics::SyncTransforms() {
    // Colliders read here stay listed, so the next step still counts them as moved.
    PhysicsWorld::Get().SyncTransforms();
}

void Physics::DrawColliders(PhysicsDebugDraw& draw) {
    PhysicsWorld::Get().DrawColliders(draw);
}

}  // namespace orbit
