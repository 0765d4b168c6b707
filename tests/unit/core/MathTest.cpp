/*
 * Checks the value types and helpers that need no running engine: rotations, clamped
 * interpolation, random ranges, the text form of fields and animation curves. Most cases pin down
 * an edge, such as an angle below zero, an empty range or text with something left over. The
 * random generator is shared state, so its tests set the seed before they draw.
 */
#include <gtest/gtest.h>

#include "platform/core/Field.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace orbit {
namespace {

// One rotation can be written as several triples, so the result is compared as a rotation and not
// number by number. An input of -90 about y, for instance, has to come back within the range, as
// 270.
TEST(MathTest, EulerRoundTripsInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 0}, {10, 200, 300}, {-20, -90, 0}};
    for (const Vector3& e : cases) {
        const Vector3 back = Mathf::EulerAngles(Mathf::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
        EXPECT_LT(Mathf::Angle(Mathf::Euler(back), Mathf::Euler(e)), 0.01f) << e.x << "," << e.y;
    }
}

TEST(MathTest, AxesFollowTheTrackConvention) {
    // +90 about y turns forward (+z) to the right (+x); +90 about x pitches the nose down.
    EXPECT_NEAR(glm::distance(Mathf::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0)), 0,
                1e-5f);
    EXPECT_NEAR(glm::distance(Mathf::Euler(90, 0, 0) * Vector3(0, 0, 1), Vector3(0, -1, 0)), 0,
                1e-5f);
    EXPECT_NEAR(glm::distance(Mathf::LookRotation({1, 0, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0)),
                0, 1e-5f);
    EXPECT_NEAR(glm::distance(Mathf::LookRotation({0, 0, 1}) * Vector3(1, 0, 0), Vector3(1, 0, 0)),
                0, 1e-5f);
}

TEST(MathTest, LerpClamps) {
    // The factor is clamped, not the result: 1.5 counts as 1 and -1 as 0.
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
}

TEST(RandomTest, IntRangesExcludeUpperFloatRangesIncludeBoth) {
    Random::InitState(1);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // Shows that the lower bound can really be drawn; 10000 draws from three values make a
        // miss as good as impossible.
        sawMin |= v == 0;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty int range gives its lower bound back, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i)
        a.push_back(Random::Range(0, 1000));
    // Seeding again must restart the whole sequence, so no draw may depend on how many came
    // before.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

TEST(FieldTextTest, ValuesPrintInStableShortForms) {
    EXPECT_EQ(FormatFloat(2.5f), "2.5");
    EXPECT_EQ(FormatFloat(1.1f), "1.1");
    // Negative zero loses its sign, so the same value does not print in two ways.
    EXPECT_EQ(FormatFloat(-0.0f), "0");
    EXPECT_EQ(FormatFloat(200.0f), "200");
    const Vector3 v(1, 2.5f, -3);
    EXPECT_EQ(FieldTraits<Vector3>::ToText(v), "(1, 2.5, -3)");
    Vector3 parsed;
    std::string e;
    EXPECT_TRUE(FieldTraits<Vector3>::FromText(parsed, "(1, 2.5, -3)", e));
    EXPECT_EQ(parsed, v);
    // Exactly three numbers are wanted: neither a short list nor a longer one is taken in part.
    EXPECT_FALSE(FieldTraits<Vector3>::FromText(parsed, "(1, 2)", e));
    EXPECT_FALSE(FieldTraits<Vector3>::FromText(parsed, "(1, 2, 3, 4)", e));
    float f;
    // The whole text has to be a number; a valid beginning such as 2.5 is not enough.
    EXPECT_FALSE(ParseFloatText("2.5x", f));
    int i;
    // Empty text is refused rather than read as zero.
    EXPECT_FALSE(ParseIntText("", i));
}

}  // namespace
}  // namespace orbit

#include "platform/core/AnimationCurve.h"

namespace orbit {
namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysClampedOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 1, 10, 3);
    // Outside the keys the end value holds. Carrying the slope of 0.2 on to -5 would give 0
    // instead of 1.
    EXPECT_FLOAT_EQ(linear.Evaluate(-5), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(5), 2);
    EXPECT_FLOAT_EQ(linear.Evaluate(20), 3);
    // Flat tangents ease in and out: a quarter of the way gives 5/32 of the rise.
    const AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // With flat tangents the curve is 3t² - 2t³, and at t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, ReadsFromJsonAndRejectsDisorder) {
    AnimationCurve c;
    std::string e;
    // Each pair is a time and a value. No tangents are given, so they are worked out from the
    // keys: a rise of 2 over 10 makes a slope of 0.2.
    ASSERT_TRUE(FieldTraits<AnimationCurve>::FromJson(c, Json::parse("[[0, 1], [10, 3]]"), e)) << e;
    EXPECT_FLOAT_EQ(c.Evaluate(5), 2);  // smooth tangents of a straight line keep it straight
    // Keys must come in order of time; they are refused here, not sorted.
    EXPECT_FALSE(FieldTraits<AnimationCurve>::FromJson(c, Json::parse("[[5, 1], [1, 3]]"), e));
    EXPECT_FALSE(FieldTraits<AnimationCurve>::FromJson(c, Json::parse("{\"a\": 1}"), e));
}

}  // namespace
}  // namespace orbit
