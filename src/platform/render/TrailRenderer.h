#pragma once
// A trail behind a moving object: the positions it passed in the last `time` seconds, drawn as
// a camera-facing ribbon from startWidth/startColor at the object to endWidth/endColor at the
// tail. Points are recorded in LateUpdate (after the frame's movement), so the trail also runs
// headless. A shorter `time` drops the older points on the next frame.

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace orbit {

class TrailRenderer : public Component {
    ORBIT_COMPONENT(TrailRenderer)
public:
    void fields(FieldVisitor& v) override;
    void methods(MethodVisitor& m) override;

    float time = 5.0f;  // seconds a point stays
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    // A new point is kept once the object is this far from the last one.
    float minVertexDistance = 0.1f;
    bool emitting = true;
    BlendMode blend = BlendMode::Alpha;

    struct Point {
        Vector3 position;
        float timeSec;  // Time::time when recorded
    };

    void Clear();
    // Recorded points, oldest first; the object's current position follows the last of them.
    std::span<const Point> points() const {
        return {points_.data() + first_, points_.size() - first_};
    }
    // The recorded points plus the live head at the object.
    int positionCount() const;
    Vector3 headPosition() const { return head_; }

    // Room for the points of `time` seconds at 60 frames per second (from a few dozen up to a few
    // hundred).
    void Reserve() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Points before `first_` have expired; they are dropped in bulk, so that a steady trail
    // records and forgets without allocating.
    std::vector<Point> points_;
    size_t first_ = 0;
    Vector3 head_{0, 0, 0};
    bool hasHead_ = false;
};

}  // namespace orbit
