/*
 * Turns linear progress into eased progress, one formula per curve. EaseValue settles both ends
 * first, so the formulas only see t strictly between 0 and 1 and may be slightly off at the
 * limits. The power and bounce families share helpers: an out curve is its in curve turned half a
 * circle, and an in-out curve joins two half-size copies at t = 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace orbit {
namespace {

constexpr float kPi = Mathf::PI;
// Makes the back curves overshoot by about a tenth of the range.
constexpr float kBack = 1.70158f;
// The in-out halves are scaled down by two, so a larger constant is needed to keep their overshoot
// near a tenth.
constexpr float kBackInOut = kBack * 1.525f;
// One swing takes 3 units of 10t, a period of 0.3 in t; the in-out constant below gives 4.5 units
// of 20t, or 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float OutBounce(float t) {
    // This is 2.75 squared, so the first parabola reaches exactly 1 at t = 1 / 2.75. Each later
    // arc is the same parabola shifted and raised so that it meets its neighbour at 1; the second,
    // for example, dips to 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects n of at least 1; smaller values also return t.
float InPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}

float OutPow(float t, int n) {
    return 1.0f - InPow(1.0f - t, n);
}

float InOutPow(float t, int n) {
    // For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f)
        return InPow(2.0f * t, n) / 2.0f;
    return 1.0f - InPow(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

// A NaN progress fails the first comparison and gives 0.
float EaseValue(Ease ease, float t) {
    // Exact ends matter: a finished tween must land on its end value, not a rounding away.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // This tends to about 0.001 as t nears 0, not to 0, so the exact start depends on the
            // check above.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - InPow(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            // Both halves give 0.5 at the middle: here u = 1 leaves 1 / 2, and below v = -1 leaves
            // (-1 + 2) / 2.
            if (t < 0.5f)
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // The 10.75 shift puts the sine at -1 when t = 1, so the curve arrives at 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1 and both branches give 0.5, so the halves join.
            const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                            : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 OutBounce(0.5) is 0.765625, giving about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only when the value is none of the enumerators; it then eases linearly.
    return t;
}

}  // namespace orbit
