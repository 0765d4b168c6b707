/*
 * Sorts colour keys by time once, in the constructor, and blends between neighbours in Evaluate,
 * which relies on that order. Reading JSON ends in the same constructor, so keys may be stored in
 * any order, and bad input throws before the target gradient is changed.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include <stdexcept>

namespace orbit {

Gradient::Gradient(std::vector<GradientColorKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and form a hard step: Evaluate gives
    // the first one's colour at that time and blends from the last one just after it.
    std::stable_sort(
        keys_.begin(), keys_.end(),
        [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty())
        return Color::white();
    if (time <= keys_.front().time)
        return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const GradientColorKey& next = keys_[i];
        if (time <= next.time) {
            const GradientColorKey& prev = keys_[i - 1];
            const float span = next.time - prev.time;
            // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4, a quarter of the way.
            return Mathf::Lerp(prev.color, next.color, span > 0 ? (time - prev.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

bool Gradient::operator==(const Gradient& o) const {
    if (keys_.size() != o.keys_.size())
        return false;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].time != o.keys_[i].time || !(keys_[i].color == o.keys_[i].color))
            return false;
    }
    return true;
}

void to_json(Json& j, const Gradient& gradient) {
    j = Json::array();
    for (const GradientColorKey& k : gradient.colorKeys())
        j.push_back({{"time", k.time}, {"color", {k.color.r, k.color.g, k.color.b, k.color.a}}});
}

namespace {

// `first` skips the time in the flat form: from 1, arrays of 4 or 5 numbers pass. A missing alpha
// becomes 1.
Color ColorFrom(const Json& j, size_t first) {
    if (!j.is_array() || j.size() < first + 3 || j.size() > first + 4)
        throw std::invalid_argument("a gradient colour needs 3 or 4 numbers");
    return {j[first].get<float>(), j[first + 1].get<float>(), j[first + 2].get<float>(),
            j.size() == first + 4 ? j[first + 3].get<float>() : 1.0f};
}

}  // namespace

void from_json(const Json& j, Gradient& gradient) {
    if (!j.is_array())
        throw std::invalid_argument("a gradient is an array of colour keys");
    std::vector<GradientColorKey> keys;
    for (const Json& k : j) {
        GradientColorKey key;
        if (k.is_object()) {
            key.time = k.at("time").get<float>();
            key.color = ColorFrom(k.at("color"), 0);
        } else if (k.is_array() && !k.empty()) {
            key.time = k[0].get<float>();
            key.color = ColorFrom(k, 1);
        } else {
            throw std::invalid_argument(
                "a gradient key is { \"time\", \"color\" } or [t, r, g, b]");
        }
        keys.push_back(key);
    }
    gradient = Gradient(std::move(keys));
}

}  // namespace orbit
