#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneList.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace orbit {

void TrailRenderer::fields(FieldVisitor& v) {
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
    v("blend", blend);
}

void TrailRenderer::methods(MethodVisitor& m) {
    m("Clear", this, &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
    points_.clear();
    first_ = 0;
    hasHead_ = false;
}

int TrailRenderer::positionCount() const {
    return int(points().size()) + (hasHead_ ? 1 : 0);
}

void TrailRenderer::OnDisable() {
    SceneList<TrailRenderer>::Remove(this);
}

namespace {

// The points `seconds` of trail may hold: one a frame, and as many again before the expired ones
// are dropped in bulk. At least a short trail's worth, as `time` may grow after the reserve (a
// bullet's trail lengthens with its power).
size_t RoomFor(float seconds) {
    constexpr float kFramesPerSecond = 60;
    constexpr size_t kLeastReserved = 32;
    constexpr size_t kMostReserved = 256;
    const float frames = std::clamp(seconds * kFramesPerSecond, 0.0f, float(kMostReserved));
    return std::clamp(2 * (size_t(std::ceil(frames)) + 2), kLeastReserved, kMostReserved);
}

}  // namespace

void TrailRenderer::Reserve() {
    points_.reserve(RoomFor(time));
}

void TrailRenderer::OnEnable() {
    SceneList<TrailRenderer>::Add(this);
    // A pooled or re-shown object starts a new trail instead of a streak from where it was.
    Clear();
    // Its points then come and go without allocating.
    Reserve();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time;
    while (first_ < points_.size() && now - points_[first_].timeSec > time)
        ++first_;
    if (first_ > 0 && first_ * 2 >= points_.size()) {
        points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(first_));
        first_ = 0;
    }
    if (!emitting) {
        hasHead_ = false;
        return;
    }
    head_ = transform()->position();
    hasHead_ = true;
    if (first_ == points_.size() ||
        glm::distance(points_.back().position, head_) >= std::max(minVertexDistance, 1e-4f)) {
        points_.push_back({head_, now});
    }
}

}  // namespace orbit
