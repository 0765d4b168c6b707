// The viewport rule: the portrait game is pillarboxed in windows wider than 9:16 and gets the
// whole of taller ones, whose cameras keep their horizontal field of view; the HUD's safe area
// leaves out what the window's insets cover.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/SafeArea.h"
#include "unit/ui/UiFixture.h"

namespace orbit::testing {
namespace {

class ViewportRuleTest : public UiTest {
protected:
    void TearDown() override {
        Screen::SetSafeInsets(0, 0, 0, 0);
        UiTest::TearDown();
    }
};

TEST_F(ViewportRuleTest, WiderWindowsArePillarboxedAndTallerOnesUsedWhole) {
    struct Case {
        int w, h;
        ScreenRect game;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},                                        // 9:16 exactly
        {1080, 1920, {0, 0, 1080, 1920}},  {1280, 720, {437, 0, 405, 720}},  // landscape desktop
        {1000, 1000, {218, 0, 563, 1000}},                                   // square
        {1080, 2340, {0, 0, 1080, 2340}},                                    // 19.5:9
        {1080, 2400, {0, 0, 1080, 2400}},                                    // 20:9
        {1080, 2520, {0, 0, 1080, 2520}},                                    // 21:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        const ScreenRect g = Screen::gameRect();
        EXPECT_EQ(g, c.game);
        EXPECT_EQ(Screen::width(), c.game.width);
        EXPECT_EQ(Screen::height(), c.game.height);
        // Centred, inside the window, never wider than 9:16.
        EXPECT_LE(std::abs((c.w - g.x - g.width) - g.x), 1);
        EXPECT_LE(float(g.width) / float(g.height), Screen::kWidestAspect + 0.003f);
        EXPECT_FLOAT_EQ(Screen::WindowToGameX(float(g.x)), 0);
    }
}

TEST_F(ViewportRuleTest, TallerScreensKeepTheHorizontalFieldOfViewAndSeeFurtherUpAndDown) {
    GameObject* go = GameObject::Create("Cam");
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 60;
    auto horizontalTan = [&] {
        return std::tan(glm::radians(camera->verticalFieldOfView()) / 2) * camera->aspect();
    };
    Screen::SetSize(1080, 1920);
    const float reference = horizontalTan();
    EXPECT_FLOAT_EQ(camera->verticalFieldOfView(), 60);
    for (const int h : {2340, 2400, 2520}) {
        Screen::SetSize(1080, h);
        EXPECT_NEAR(horizontalTan(), reference, 1e-5f) << h;
        EXPECT_GT(camera->verticalFieldOfView(), 60) << h;
    }
    // A pillarboxed window shows the 9:16 view itself.
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(camera->verticalFieldOfView(), 60, 0.2f);
}

TEST_F(ViewportRuleTest, TheSafeAreaLeavesOutTheInsetsThatTheBarsDoNotCover) {
    struct Case {
        int w, h, top, right, bottom, left;
        ScreenRect safe;
    };
    const Case cases[] = {
        {1080, 2340, 0, 0, 0, 0, {0, 0, 1080, 2340}},
        {1080, 2340, 90, 0, 60, 0, {0, 60, 1080, 2190}},  // notch and home bar
        {1080, 2340, 0, 40, 0, 40, {40, 0, 1000, 2340}},  // rounded sides
        {1280, 720, 30, 100, 0, 500, {63, 0, 342, 690}},  // the bars cover the right inset, not all
                                                          // the left
        {540, 960, 5000, 0, 5000, 0, {0, 959, 540, 1}},   // absurd insets: never negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + std::to_string(c.top));
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeInsets(c.top, c.right, c.bottom, c.left);
        const ScreenRect s = Screen::safeArea();
        EXPECT_EQ(s.x, c.safe.x);
        EXPECT_EQ(s.y, c.safe.y);
        EXPECT_EQ(s.width, c.safe.width);
        EXPECT_EQ(s.height, c.safe.height);
    }
}

TEST_F(ViewportRuleTest, ASafeAreaObjectFollowsTheInsetsWhenTheScreenChanges) {
    Canvas* canvas = MakeCanvas();
    GameObject* hud =
        GameObject::Create("Hud", canvas->transform(), std::make_unique<RectTransform>());
    hud->AddComponent<SafeArea>();
    auto* rect = static_cast<RectTransform*>(hud->transform());
    Frames();
    EXPECT_FLOAT_EQ(rect->rect().height, 1920);
    Screen::SetSize(1080, 2340);
    Screen::SetSafeInsets(90, 0, 60, 0);
    Frames();
    // 1080 wide in a 1080 reference: one canvas unit a pixel.
    EXPECT_NEAR(rect->rect().height, 2340 - 150, 0.5f);
    EXPECT_NEAR(rect->rect().width, 1080, 0.5f);
}

}  // namespace
}  // namespace orbit::testing
