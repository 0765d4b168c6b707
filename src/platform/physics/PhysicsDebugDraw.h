#pragma once
// What the physics world needs from a renderer to show colliders as wireframes.

#include "platform/core/Math.h"

namespace orbit {

class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw() = default;
    virtual void DrawLine(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

}  // namespace orbit
