// Tweens of any value through a getter and a setter, and the fade, colour and fill helpers.

#include "TweenFixture.h"
#include "TweenTestComponents.h"

using namespace orbit;
using tweentest::TweenTestGraphic;

namespace {

class ValueTweenTest : public tweentest::TweenFixture {};

TEST_F(ValueTweenTest, EveryValueTypeReachesItsEnd) {
    float f = 1;
    Vector3 v(0);
    Color c = Color::black();
    Quaternion q(1, 0, 0, 0);
    const Quaternion qEnd = Mathf::Euler(0, 120, 0);
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 3.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](const Vector3& x) { v = x; }, Vector3(1, 2, 3), 0.5f);
    Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color(1, 0.5f, 0, 0), 0.5f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](const Quaternion& x) { q = x; }, qEnd, 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(f, 2.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::Angle(q, Quaternion(1, 0, 0, 0)), 60.0f, 0.01f);
    Frames(15);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    EXPECT_LT(Mathf::Angle(q, qEnd), 0.01f);
}

TEST_F(ValueTweenTest, RelativeValuesAddToTheStart) {
    float f = 10;
    Color c(0.2f, 0.2f, 0.2f, 1);
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, -4.0f, 0.1f).SetRelative();
    Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color(0.1f, 0, 0, -1), 0.1f)
        .SetRelative();
    Frames(6);
    EXPECT_EQ(f, 6.0f);
    EXPECT_NEAR(c.r, 0.3f, 1e-6f);
    EXPECT_EQ(c.a, 0.0f);
}

TEST_F(ValueTweenTest, FadeChangesOnlyTheAlpha) {
    auto* label = GameObject::Create("Label")->AddComponent<TweenTestGraphic>();
    label->color = Color::red();
    int done = 0;
    Tweens::Fade(label, 0.0f, 0.5f).SetDelay(0.5f).OnComplete([&] { ++done; });
    Frames(45);
    EXPECT_GT(label->color.a, 0.0f);
    EXPECT_LT(label->color.a, 1.0f);
    // Someone recolours the label mid-fade: the fade keeps the new colour.
    label->color.g = 1.0f;
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->color, Color(1, 1, 0, 0));
}

TEST_F(ValueTweenTest, FillAndColourWorkThroughAccessorsOrMembers) {
    auto* bar = GameObject::Create("Bar")->AddComponent<TweenTestGraphic>();
    Tweens::Fill(bar, 0.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    Tweens::Fill(bar, 1.0f, 3.0f).SetId(1);
    Tweens::ColorTo(bar, Color::blue(), 1.0f);
    Frames(120);
    EXPECT_GT(bar->fillAmount(), 0.5f);
    EXPECT_EQ(bar->color, Color::blue());
    // The revive button stops the countdown where it is.
    EXPECT_EQ(Tweens::Kill(1), 1);
    const float left = bar->fillAmount();
    Frames(120);
    EXPECT_EQ(bar->fillAmount(), left);

    // Plain structs with the member work too; they simply have no target to die with.
    struct Plain {
        float fillAmount = 0;
    } plain;
    Tweens::Fill(&plain, 0.5f, 0.1f);
    Frames(6);
    EXPECT_EQ(plain.fillAmount, 0.5f);
}

TEST_F(ValueTweenTest, TweensMadeTogetherRunInTheOrderMadeEvenInReusedRecords) {
    auto* bar = GameObject::Create("Bar")->AddComponent<TweenTestGraphic>();
    // Leave freed records behind, so the next tweens land in reused ones.
    for (int i = 0; i < 4; ++i)
        Tweens::MoveX(Make("Filler"), 1.0f, 0.05f * float(i + 1));
    Frames(15);
    // The revive countdown: empty the bar at once, then fill it over 3 s from empty.
    for (int round = 0; round < 3; ++round) {
        Tweens::Fill(bar, 0.0f, 0.0f);
        Tweens::Fill(bar, 1.0f, 3.0f).SetEase(Ease::Linear);
        Frames(60);
        EXPECT_NEAR(bar->fillAmount(), 1.0f / 3.0f, 1e-4f);
        Tweens::Kill(bar);
    }
}

TEST_F(ValueTweenTest, HelpersTargetTheirObjectAndDieWithIt) {
    auto* label = GameObject::Create("Label")->AddComponent<TweenTestGraphic>();
    Tweens::Fade(label, 0.0f, 1.0f);
    Tweens::Fill(label, 0.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(label));
    Frames(10);
    Destroy(label->gameObject());
    Frames(60);
    EXPECT_EQ(Tweens::activeCount(), 0u);
    EXPECT_TRUE(Log::Captured().empty());

    EXPECT_FALSE(Tweens::Fade(static_cast<TweenTestGraphic*>(nullptr), 0, 1).isActive());
    EXPECT_TRUE(Log::Contains("Tweens::Fade: no target given"));
}

TEST_F(ValueTweenTest, AGenericTweenWithATargetDiesWithIt) {
    Transform* owner = Make("Owner");
    float value = 0;
    int updates = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetTarget(owner)
        .OnUpdate([&] { ++updates; });
    Frames(3);
    Destroy(owner->gameObject());
    Frames(3);
    EXPECT_EQ(updates, 4);  // three frames, and the fourth, in which it was destroyed at the end
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

}  // namespace
