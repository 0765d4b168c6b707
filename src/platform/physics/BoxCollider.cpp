/*
 * Builds the box shape from the settings and the world scale.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace orbit {

ColliderShape BoxCollider::ScaledShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // A mirrored scale still gives positive extents: size 2 at scale -3 gives 3.
    s.halfExtents = 0.5f * glm::abs(size.get() * lossyScale);
    s.center = center.get() * lossyScale;
    return s;
}

void BoxCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v("size", size.field());
}

}  // namespace orbit
