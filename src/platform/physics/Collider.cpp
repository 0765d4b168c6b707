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

void ColliderSettingChanged(Collider& collider) {
    if (collider.proxy_)
        PhysicsWorld::Get().SettingsChanged(collider);
}

void Collider::fields(FieldVisitor& v) {
    v("isTrigger", isTrigger.field());
    v("center", center.field());
    // Loaders, copies and the console write through the listed fields right after listing
    // them, before the next step reads the settings.
    ColliderSettingChanged(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace orbit
