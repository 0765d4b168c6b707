#pragma once
// A half-line in world space: the ray through a screen point, for picking and casts.

#include "platform/core/Math.h"

namespace orbit {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace orbit
