#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace orbit {
namespace {
uint64_t nextCreationOrder = 0;
}

Collider::Collider() : creationOrder_(nextCreationOrder++) {}

Collider::~Collider() {
    // Normally OnDisable has taken the collider out already; this covers a world that is
    // being torn down with the process.
    if (proxy_) {
        if (PhysicsWorld* world = PhysicsWorld::Existing())
            world->Remove(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_)
        return PhysicsWorld::Get().AttachedBody(*this);
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace orbit
