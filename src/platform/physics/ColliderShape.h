#pragma once
// The size of a collider as the physics world builds it: the collider's own values with the
// object's world scale applied.

#include "platform/core/Math.h"

namespace orbit {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    // Box: half the size on each axis.
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    // Sphere and capsule.
    float radius = 0.5f;
    // Capsule: the whole length, caps included, along `axis` (0 x, 1 y, 2 z).
    float height = 2.0f;
    int axis = 1;
    // The shape's centre in the object's frame, scaled but not rotated.
    Vector3 center{0, 0, 0};

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace orbit
