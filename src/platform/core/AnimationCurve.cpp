/*
 * Builds, evaluates and serialises keyframed curves. The constructor sorts the keys by time and
 * AddKey inserts in place, and Evaluate relies on that order for its binary search. Reading JSON
 * fills in missing tangents and then goes through the constructor, while writing emits the
 * four-number form, so tangents are not worked out afresh on the next read.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace orbit {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; that order decides which value a jump
    // leaves and which it lands on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope the Hermite form reduces to a straight line: Linear(0,
    // 0, 2, 10) has slope 5 and gives 2.5 at 0.5. Equal times get slope 0 instead of a division by
    // zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // A key goes after those already at the same time, as the constructor's stable sort would
    // place it.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

bool AnimationCurve::operator==(const AnimationCurve& o) const {
    if (keys_.size() != o.keys_.size())
        return false;
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Keyframe &a = keys_[i], &b = o.keys_[i];
        if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent ||
            a.outTangent != b.outTangent) {
            return false;
        }
    }
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // For a time strictly between the first and last key, the search ends at neither begin nor
    // end, so both hi and hi - 1 exist.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0)
        return k1.value;
    // An infinite tangent marks a step: the earlier value holds until the next key. Put through
    // the polynomial it would give infinity or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;  // stepped
    // s runs from 0 to 1 across the segment, but tangents are value per unit of time, hence the
    // factor dt on h10 and h11.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void to_json(Json& j, const AnimationCurve& curve) {
    j = Json::array();
    for (const Keyframe& k : curve.keys()) {
        j.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    }
}

// The curve is assigned only at the end, so a throw on bad data leaves it as it was.
void from_json(const Json& j, AnimationCurve& curve) {
    if (!j.is_array())
        throw std::runtime_error("a curve is an array of keys");
    std::vector<Keyframe> keys;
    std::vector<bool> hasTangents;
    for (const Json& k : j) {
        Keyframe key;
        bool tangents = false;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
                tangents = true;
            }
        } else if (k.is_object()) {
            key.time = k.at("time").get<float>();
            key.value = k.at("value").get<float>();
            // One tangent is enough to count as given; the other then stays 0 and no slope is
            // computed.
            tangents = k.contains("inTangent") || k.contains("outTangent");
            key.inTangent = k.value("inTangent", 0.0f);
            key.outTangent = k.value("outTangent", 0.0f);
        } else {
            throw std::runtime_error("a key is [time, value], [time, value, in, out] or an object");
        }
        keys.push_back(key);
        hasTangents.push_back(tangents);
    }
    // Checked before the constructor could sort, because the slopes below take neighbours by
    // index. Equal times pass.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time)
            throw std::runtime_error("keys must be in time order");
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (hasTangents[i] || keys.size() < 2)
            continue;
        // An end key stands in for its own missing neighbour, giving a one-sided slope. Keys
        // (0,0), (1,2), (3,3) get slopes 2, 1 and 0.5.
        const Keyframe& a = keys[i == 0 ? 0 : i - 1];
        const Keyframe& b = keys[i + 1 == keys.size() ? i : i + 1];
        const float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    curve = AnimationCurve(std::move(keys));
}

}  // namespace orbit
