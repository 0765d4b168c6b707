/*
 * Converts colours by splitting the hue circle into six sectors, each with a fixed order of
 * largest, middle and smallest component. Both directions number the sectors alike, from red at 0,
 * so a hue survives the round trip.
 */
#include "platform/render/ColorUtil.h"

#include <algorithm>
#include <cmath>

namespace orbit {

void ColorUtil::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxC = std::max({rgb.r, rgb.g, rgb.b});
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0 ? delta / maxC : 0.0f;
    // Greys have no hue; returning here also avoids dividing by zero.
    if (delta <= 0) {
        h = 0;
        return;
    }
    float sixths;
    if (maxC == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
    } else if (maxC == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sixths / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, stored as 0.917.
    if (h < 0)
        h += 1.0f;
}

Color ColorUtil::HSVToRGB(float h, float s, float v, bool hdr) {
    // Wraps any hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    s = Mathf::Clamp01(s);
    const float sector = h * 6.0f;
    // A tiny negative hue can round up to exactly 1, making sector 6; the remainder brings it back
    // to red.
    const int i = int(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    Color c;
    switch (i) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    c.a = 1;
    return c;
}

}  // namespace orbit
