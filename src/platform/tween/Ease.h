#pragma once
// The standard easing curves. Every curve maps 0 to 0 and 1 to 1; back and elastic curves
// overshoot in between.

#include <cstdint>

#include "platform/core/Field.h"

namespace orbit {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress at `t` in [0, 1]; t is clamped, and the ends are exact.
float EaseValue(Ease ease, float t);

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
                 "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
                 "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo",
                 "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack",
                 "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
