/*
 * Builds a sphere's collision shape from its settings and the transform's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace orbit {

ColliderShape SphereCollider::ScaledShape(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = std::abs(radius.get()) * std::max({s.x, s.y, s.z});
    // Keeps the scale's sign, so a mirrored axis also mirrors the centre.
    shape.center = center.get() * lossyScale;
    return shape;
}

void SphereCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v("radius", radius.field());
}

}  // namespace orbit
