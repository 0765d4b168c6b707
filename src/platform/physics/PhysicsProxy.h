#pragma once
// The physics world's Bullet-side records of colliders and bodies. Only the physics module's
// sources include this header; nothing above the platform sees Bullet.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace orbit {

class Collider;
class Rigidbody;
struct BodyProxy;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet object's user pointer points at (its user index says which).
enum ProxyTag : int { kColliderTag = 1, kBodyTag = 2 };

// Broadphase groups. Triggers pair with nothing in the solver (their contacts come from
// contact tests); a body without solid colliders collides with nothing.
enum FilterGroup : int { kNoGroup = 0, kSolidGroup = 1, kTriggerGroup = 2 };

struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    // The leaf shape; its user pointer is this proxy.
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape built;
    bool trigger = false;
    BodyProxy* owner = nullptr;
    // Part of the owner's compound shape; otherwise `object` carries the shape.
    bool inCompound = false;
    std::unique_ptr<btRigidBody> object;
    size_t chainKey = 0;
    // The transform's pose as last given to Bullet, and as it was at the last step.
    Pose synced, stepped;
    // Counts as moved at the next step, so that it wakes what it touches.
    bool wake = true;
    // Its transform or one above it changed: pose, scale and owner are read again.
    bool stale = true;
    // The world scale the shape was built for.
    Vector3 scale{1, 1, 1};
    // Its object may be awake: it moved at the last step or just came into the world.
    bool awake = true;
    // Its settings were written since the world last read them.
    bool settingsChanged = false;
    // On the world's list of colliders to look at in the next step.
    bool listed = false;
    // Kept in the world of far pieces, out of the steps, while nothing that can make a pair
    // with it is within reach; queries still find it there.
    bool parked = false;
};

struct BodyProxy {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    // Solid colliders of the body's own object, in creation order.
    std::vector<ColliderProxy*> parts;
    // Settings as taken up from the component.
    bool kinematic = false;
    float requestedMass = 1.0f;
    float mass = 1.0f;
    bool gravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // For a dynamic body, the transform's pose after the body last wrote it (a different pose
    // means code moved it); for a kinematic one, as for colliders.
    Pose synced, stepped;
    bool wake = true;
    btTransform beforeStep;
};

}  // namespace orbit
