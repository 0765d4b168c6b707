/*
 * Checks the easing curves as plain functions of t, with no engine or frames involved. One test
 * walks the whole enum by number and holds each curve to its ends, another compares single points
 * with values worked out by hand, and a third samples three curves for the overshoot that the end
 * checks cannot see. The name table is tested too, and the other tests index it by the enum's
 * number to label their failures, so table and enum must keep the same order.
 */
#include <gtest/gtest.h>

#include "platform/core/Field.h"
#include "platform/tween/Ease.h"

using orbit::Ease;
using orbit::EaseValue;

namespace {

// Counts on InOutBounce being the last enumerator and on the numbers running from 0 without gaps.
// A curve added after it would be left out of the loop below.
constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = Ease(i);
        SCOPED_TRACE(orbit::EnumNames<Ease>::names[i]);
        // The ends are compared exactly, not nearly, so a curve that only comes close to 0 or 1
        // through rounding fails.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        // Near the ends the curve is continuous with them (circ curves are steep there).
        EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(EaseValue(e, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The points are ones that can be checked by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 is 1 minus OutBounce
    // there, 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(orbit::EnumNames<Ease>::names[int(c.ease)]);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    // The starting values lie inside the range each curve passes through, so the samples from 0.01
    // to 0.99 replace them.
    float minIn = 1, maxOut = 0, maxElastic = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        minIn = std::min(minIn, EaseValue(Ease::InBack, t));
        maxOut = std::max(maxOut, EaseValue(Ease::OutBack, t));
        maxElastic = std::max(maxElastic, EaseValue(Ease::OutElastic, t));
    }
    // The standard back curve dips to about -0.1 and peaks near 1.1.
    EXPECT_NEAR(minIn, -0.1f, 0.01f);
    EXPECT_NEAR(maxOut, 1.1f, 0.01f);
    EXPECT_GT(maxElastic, 1.05f);
}

TEST(EaseTest, NamesReadBackForSceneFields) {
    EXPECT_STREQ(orbit::EnumNames<Ease>::names[int(Ease::InOutQuad)], "InOutQuad");
    EXPECT_STREQ(orbit::EnumNames<Ease>::names[int(Ease::OutBack)], "OutBack");
    EXPECT_EQ(orbit::EnumNames<Ease>::names.size(), size_t(kEaseCount));
}

}  // namespace
