/*
 * Checks the conversion between RGB and hue, saturation and value, with hue counted in whole turns
 * from 0 to 1. Known colours pin down the forward direction, and round trips then check the way
 * back against it. Components above 1 are valid input, and the last argument of HSVToRGB decides
 * whether they survive.
 */
#include "platform/render/ColorUtil.h"

#include <gtest/gtest.h>

namespace {

using orbit::Color;
using orbit::ColorUtil;

TEST(ColorUtilTest, KnownColoursGiveTheirHueSaturationAndValue) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {{1, 0, 0}, 0, 1, 1},
        {{0, 1, 0}, 1.0f / 3, 1, 1},
        {{0, 0, 1}, 2.0f / 3, 1, 1},
        {{1, 0, 1}, 5.0f / 6, 1, 1},
        {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {{0, 0, 0}, 0, 0, 0},
        // HDR: the value is the largest component, not clamped.
        {{3, 1.5f, 1.5f}, 0, 0.5f, 3},
    };
    for (const Case& c : cases) {
        // No expected value is negative, so an output the function forgets to write fails the
        // check.
        float h = -1, s = -1, v = -1;
        ColorUtil::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

TEST(ColorUtilTest, RoundTripsKeepTheColourIncludingHdr) {
    const Color colours[] = {{0.2f, 0.4f, 0.9f}, {0.9f, 0.1f, 0.3f},    {0.3f, 0.8f, 0.3f},
                             {1, 1, 0},          {0.05f, 0.02f, 0.01f}, {2.5f, 1.0f, 0.5f},
                             {4, 4, 4}};
    for (const Color& c : colours) {
        float h, s, v;
        ColorUtil::RGBToHSV(c, h, s, v);
        // With the flag off, the colours with components of 2.5 and 4 would come back cut to 1.
        const Color back = ColorUtil::HSVToRGB(h, s, v, true);
        EXPECT_NEAR(back.r, c.r, 1e-4f);
        EXPECT_NEAR(back.g, c.g, 1e-4f);
        EXPECT_NEAR(back.b, c.b, 1e-4f);
        EXPECT_EQ(back.a, 1.0f);
    }
}

// The sky dims with height by rewriting the value of its tint: hue and saturation must hold.
TEST(ColorUtilTest, ChangingOnlyTheValueKeepsHueAndSaturation) {
    const Color tint{0.4f, 0.6f, 1.0f};
    float h, s, v;
    ColorUtil::RGBToHSV(tint, h, s, v);
    for (float newV : {0.0f, 0.25f, 1.0f, 1.8f}) {
        const Color c = ColorUtil::HSVToRGB(h, s, newV, true);
        float h2, s2, v2;
        ColorUtil::RGBToHSV(c, h2, s2, v2);
        EXPECT_NEAR(v2, newV, 1e-5f);
        // Black has no hue or saturation left to read back, so for a value of 0 only the value is
        // compared.
        if (newV > 0) {
            EXPECT_NEAR(h2, h, 1e-5f);
            EXPECT_NEAR(s2, s, 1e-5f);
        }
    }
}

TEST(ColorUtilTest, WithoutHdrTheResultIsClamped) {
    const Color hdr = ColorUtil::HSVToRGB(0, 0.5f, 2, true);
    EXPECT_NEAR(hdr.r, 2, 1e-5f);
    EXPECT_NEAR(hdr.g, 1, 1e-5f);
    // The same input gave (2, 1) for red and green above. The limit applies to the finished
    // components: limiting the value to 1 beforehand would make green 0.5.
    const Color ldr = ColorUtil::HSVToRGB(0, 0.5f, 2, false);
    EXPECT_EQ(ldr.r, 1);
    EXPECT_EQ(ldr.g, 1);
    // Hue wraps: 1 and 0 are the same red.
    const Color wrapped = ColorUtil::HSVToRGB(1, 1, 1);
    EXPECT_NEAR(wrapped.r, 1, 1e-5f);
    EXPECT_NEAR(wrapped.g, 0, 1e-5f);
}

}  // namespace
