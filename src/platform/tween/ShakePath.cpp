/*
 * Walks the path one segment at a time, holding only the waypoints at the current segment's two
 * ends. Sample steps forward to the segment containing p, drawing waypoints in order, and blends
 * linearly between them. An earlier segment restarts the generator from the seed, so the same
 * progress gives the same offset again.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace orbit {

void ShakePath::Init(uint32_t seed, int segments, const Vector3& strength, float randomness,
                     bool fadeOut) {
    // xorshift never leaves zero, so zero cannot be a seed.
    seed_ = seed ? seed : 0x9e3779b9u;
    // With a single segment both ends are zero and nothing moves.
    segments_ = std::max(1, segments);
    strength_ = strength;
    randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    fadeOut_ = fadeOut;
    Rewind();
}

void ShakePath::Rewind() {
    rng_ = seed_;
    segment_ = 0;
    direction_ = Vector3(0);
    from_ = Vector3(0);
    to_ = NextWaypoint(1);
}

void ShakePath::Advance() {
    ++segment_;
    from_ = to_;
    to_ = NextWaypoint(segment_ + 1);
}

Vector3 ShakePath::Sample(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    const float scaled = p * float(segments_);
    // At p = 1 the cap keeps the last segment with f = 1, which lands on its zero end.
    const int segment = std::min(int(scaled), segments_ - 1);
    if (segment < segment_)
        Rewind();
    while (segment_ < segment)
        Advance();
    const float f = scaled - float(segment);
    return from_ * (1.0f - f) + to_ * f;
}

Vector3 ShakePath::NextWaypoint(int index) {
    if (index >= segments_)
        return Vector3(0);
    if (index == 1) {
        direction_ = NextUnitVector();
    } else {
        // Turn the reversed direction about an axis square to it, by at most the randomness.
        const Vector3 back = -direction_;
        Vector3 axis = glm::cross(back, NextUnitVector());
        // Nearly parallel vectors give no usable axis, so a coordinate axis well away from the
        // direction is crossed instead.
        if (glm::length(axis) < 1e-4f)
            axis = glm::cross(back, std::fabs(back.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
        const float angle = (NextFloat() * 2.0f - 1.0f) * randomness_;
        direction_ = glm::normalize(Mathf::AngleAxis(angle, axis) * back);
    }
    // With 5 segments, waypoint 1 gets 0.8 of the strength and waypoint 4 gets 0.2.
    const float fade = fadeOut_ ? float(segments_ - index) / float(segments_) : 1.0f;
    return direction_ * strength_ * fade;
}

float ShakePath::NextFloat() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

Vector3 ShakePath::NextUnitVector() {
    // A uniform height and a uniform angle spread directions evenly over the sphere.
    const float z = NextFloat() * 2.0f - 1.0f;
    const float a = NextFloat() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace orbit
