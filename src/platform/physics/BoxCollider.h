#pragma once
// A box collider: `size` on each local axis around `center`, scaled by the world scale.

#include "platform/physics/Collider.h"

namespace orbit {

class BoxCollider : public Collider {
    ORBIT_COMPONENT(BoxCollider)
public:
    ColliderSetting<Vector3> size{this, {1, 1, 1}};

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    void fields(FieldVisitor& v) override;
};

}  // namespace orbit
