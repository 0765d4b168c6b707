/*
 * Builds the capsule shape from the settings and the world scale, and lists the settings.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace orbit {

ColliderShape CapsuleCollider::ScaledShape(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    const int axis = std::clamp(int(direction.get()), 0, 2);
    // With axis 1 (Y) this takes the larger of z and x.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(radius.get()) * across;
    // Radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and height 3.
    shape.height = std::max(std::abs(height.get()) * s[axis], 2 * shape.radius);
    shape.center = center.get() * lossyScale;
    return shape;
}

void CapsuleCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v("radius", radius.field());
    v("height", height.field());
    v("direction", direction.field());
}

}  // namespace orbit
