#pragma once
// A plain smoothed follower: each physics step closes a fixed fraction of the distance.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class CameraFollow : public orbit::Component {
    ORBIT_COMPONENT(CameraFollow)
public:
    orbit::Ref<orbit::Transform> target;
    float smoothedSpeed = 0.125f;

    void FixedUpdate() override {
        if (!target)
            return;
        const orbit::Vector3 p = transform()->position();
        transform()->SetPosition(p +
                                 (target->position() - p) * orbit::Mathf::Clamp01(smoothedSpeed));
    }
    void fields(orbit::FieldVisitor& v) override {
        v("target", target);
        v("smoothedSpeed", smoothedSpeed);
    }
};
