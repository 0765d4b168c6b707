#pragma once
// A capsule collider: a cylinder with round caps along `direction`, `height` long in all (caps
// included) and `radius` wide. The height scales with the world scale of its axis, the radius
// with the larger of the other two; a height below twice the radius gives a sphere.

#include "platform/physics/Collider.h"

namespace orbit {

enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
    ORBIT_COMPONENT(CapsuleCollider)
public:
    ColliderSetting<float> radius{this, 0.5f};
    ColliderSetting<float> height{this, 2.0f};
    ColliderSetting<CapsuleDirection> direction{this, CapsuleDirection::Y};

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    void fields(FieldVisitor& v) override;
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::CapsuleDirection, "X", "Y", "Z");
