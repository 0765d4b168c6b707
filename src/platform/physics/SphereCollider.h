#pragma once
// A sphere collider around `center`. A sphere stays round under a non-uniform scale: the radius
// grows with the largest scale axis.

#include "platform/physics/Collider.h"

namespace orbit {

class SphereCollider : public Collider {
    ORBIT_COMPONENT(SphereCollider)
public:
    ColliderSetting<float> radius{this, 0.5f};

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    void fields(FieldVisitor& v) override;
};

}  // namespace orbit
