#pragma once
// Conversions between RGB and hue/saturation/value. Hue and saturation lie in [0, 1]; value is
// the largest component, so an HDR colour (components above 1) keeps its brightness.

#include "platform/core/Math.h"

namespace orbit {

struct ColorUtil {
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Alpha is 1. Without `hdr` the result is clamped to [0, 1]; with it a value above 1 gives
    // components above 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

}  // namespace orbit
