#pragma once
// The base of the box, sphere and capsule colliders.
//
// A collider is in the physics world while it is enabled and its object is active; disabling
// it, deactivating its object or destroying it takes it out, enabling it brings it back. Its
// size follows the object's world scale, and its pose the object's transform.
//
// A collider belongs to the nearest Rigidbody on its own object or its parents
// (attachedRigidbody). Solid colliders on the body's own object make up the body's shape.
// Triggers, and colliders on child objects of a body, follow their transforms as kinematic
// shapes: they push dynamic bodies but add nothing to their body's mass or motion.
//
// Trigger contacts. A pair is a trigger and another collider (solid or trigger) that overlap,
// where at least one of the two belongs to a Rigidbody (kinematic or not), and the two do not
// belong to the same Rigidbody. After each physics step every component of both objects that is
// enabled and active gets, in this order:
//   1. OnTriggerExit for pairs that ended because one of the two colliders left the world
//      (disabled, or its object deactivated) since the previous step;
//   2. OnTriggerEnter for pairs that began in this step;
//   3. OnTriggerStay for pairs that were already overlapping (every step, sleeping bodies too);
//   4. OnTriggerExit for pairs that stopped overlapping in this step.
// Within each group pairs go in the order the colliders were created (the trigger first). The
// trigger's object hears of the other collider, the other object of the trigger; when a
// collider sits on a child of its body, the body's object hears of the contact as well.
//
// Leaving the world ends a collider's pairs. A collider that is disabled or whose object is
// deactivated while inside a trigger gets its exit at the next step, on both sides, so a ship
// that loses a platform is told so; once out it takes part in no further enter or stay, even
// for contacts already found in the same step (a gate that closes in one handler is not entered
// by the next). A pair whose enter was never delivered ends without an exit. A destroyed
// collider ends its pairs silently: no exit is delivered for it, as there is no collider left to
// pass.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderSetting.h"
#include "platform/physics/ColliderShape.h"

namespace orbit {

class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports contacts and pushes nothing. May change at any time.
    ColliderSetting<bool> isTrigger{this, false};
    // The shape's centre in the object's local space.
    ColliderSetting<Vector3> center{this, {0, 0, 0}};

    // The body this collider belongs to, or nullptr for a static or transform-driven collider.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in contacts and queries.
    bool inWorld() const { return proxy_ != nullptr; }
    // Position in the order colliders were created; contacts are delivered in this order.
    uint64_t creationOrder() const { return creationOrder_; }

    // The shape with `lossyScale` applied.
    virtual ColliderShape ScaledShape(const Vector3& lossyScale) const = 0;

    void fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend void ColliderSettingChanged(Collider& collider);
    ColliderProxy* proxy_ = nullptr;
    uint64_t creationOrder_;
};

}  // namespace orbit
