/*
 * Lays out rects on screen and world canvases and compares window pixels, corners and hit tests
 * with numbers worked out by hand. Rects are placed by anchor and offset in canvas units and read
 * back with ScreenRect, which must follow a new window size with no layout call in between. Moves
 * made through the plain transform have to come back as anchored positions. At the reference size
 * of 1080 x 1920 a unit is a pixel; at 540 x 960 it is half of one.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "unit/ui/UiFixture.h"

namespace orbit::testing {
namespace {

using RectTransformTest = UiTest;

// x and y are the lower left corner, with y growing upwards.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(CanvasScale, MatchesWidthByDefaultAndBlendsOnALogScale) {
    struct Case {
        int w, h;
        // A match of 0 follows the width, 1440 / 1080 = 1.333, and 1 follows the height. Halfway
        // between ratios of 1 and 2 the log blend gives 2^0.5 = 1.414, where a plain average would
        // give 1.5.
        float match, expected;
    } cases[] = {
        {1080, 1920, 0, 1.0f},          {540, 960, 0, 0.5f},
        {1440, 1920, 0, 1.3333333f},    {1440, 1920, 1, 1.0f},
        {1080, 3840, 0.5f, 1.4142135f}, {0, 1920, 0, 1.0f},
    };
    for (const Case& c : cases) {
        // A window without width gives a scale of 1, not 0, so later layout still has a scale it
        // can divide by.
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.w, c.h, Canvas::kReferenceResolution, c.match),
                    c.expected, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

// The same layout at the reference size, a half-size window and a wider window.
TEST_F(RectTransformTest, ScreenRectsFollowTheWindow) {
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->transform();
    // MakeRect's first pair is both anchor and pivot. The upper right corner is thus at 1080 - 50
    // and 1920 - 50, which puts the lower left one at {930, 1770}.
    RectTransform* corner = MakeRect("Corner", root, {1, 1}, {-50, -50}, {100, 100});
    RectTransform* bottom = MakeRect("Bottom", root, {0.5f, 0}, {0, 40}, {300, 80});
    // The transform is handed over at creation, so the object has a RectTransform from the start.
    GameObject* panelGo = GameObject::Create("Panel", root, std::make_unique<RectTransform>());
    auto* panel = panelGo->rectTransform();
    panel->SetAnchors({0, 0}, {1, 1});
    // Between stretched anchors the size delta is added to the parent's size: 1080 - 40 = 1040
    // wide, with 20 left free on each side.
    panel->SetSizeDelta({-40, -40});

    struct Case {
        int w, h;
        Rect corner, bottom, panel;
    } cases[] = {
        {1080, 1920, {930, 1770, 100, 100}, {390, 40, 300, 80}, {20, 20, 1040, 1880}},
        {540, 960, {465, 885, 50, 50}, {195, 20, 150, 40}, {10, 10, 520, 940}},
        // Wider than 9:16: the game keeps its 1080 x 1920 area in the middle of the window.
        {1440, 1920, {930, 1770, 100, 100}, {390, 40, 300, 80}, {20, 20, 1040, 1880}},
        // Taller: matched by width, the canvas is 1080 units wide and 2400 tall.
        {1080, 2400, {930, 2250, 100, 100}, {390, 40, 300, 80}, {20, 20, 1040, 2360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The same objects are laid out again for each size, so a value left over from the case
        // before would show.
        Screen::SetSize(c.w, c.h);
        ExpectRect(corner->ScreenRect(), c.corner.x, c.corner.y, c.corner.width, c.corner.height);
        ExpectRect(bottom->ScreenRect(), c.bottom.x, c.bottom.y, c.bottom.width, c.bottom.height);
        ExpectRect(panel->ScreenRect(), c.panel.x, c.panel.y, c.panel.width, c.panel.height);
        // Stored in canvas units, so a resize must leave it as it was.
        EXPECT_EQ(corner->anchoredPosition(), Vector2(-50, -50));
    }
}

TEST_F(RectTransformTest, MovesThroughTransformShowInTheAnchoredPositionAndSurviveAResize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Box", canvas->transform(), {1, 0}, {-100, 100}, {50, 50});
    // Lays the box out first, so that the local position read next is the one that follows from
    // its anchors.
    rt->UpdateLayout();
    // A tween moving the local x by -30 (the local frame of a child is the parent's units).
    rt->SetLocalPosition(rt->localPosition() + Vector3{-30, 0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-130, 100));
    Screen::SetSize(540, 960);
    // In units the right edge is at 1080 - 130 and the left one 50 further in, at 900; the
    // half-size window makes that 450 pixels.
    EXPECT_NEAR(rt->ScreenRect().x, (1080 - 130 - 50) * 0.5f, 1e-3f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-130, 100));
    // World positions on a screen canvas are window pixels.
    rt->SetPosition({100, 200, 0});
    // The pivot is the lower right corner, now at pixel 100, and the 50 unit box is 25 pixels wide
    // here, so its left edge is at 75.
    EXPECT_NEAR(rt->ScreenRect().x, 75, 1e-3f);
    EXPECT_NEAR(rt->ScreenRect().y, 200, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingAndCloningKeepTheLayoutValues) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 1}, {100, -100}, {400, 100});
    RectTransform* marker = MakeRect("Marker", canvas->transform(), {0, 0}, {10, 20}, {30, 30});
    // With false the marker keeps its layout values and moves on the screen, instead of keeping
    // its place and getting new values.
    marker->SetParent(row, false);
    EXPECT_EQ(marker->anchoredPosition(), Vector2(10, 20));
    // Row's lower left corner is at (100, 1820 - 100) on the reference screen.
    ExpectRect(marker->ScreenRect(), 110, 1740, 30, 30);

    GameObject* copy = Instantiate(marker->gameObject(), row);
    // The copy must have a RectTransform too; a plain transform would lose anchors and size.
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    // Moved from its own copied position, so 140 below shows both that 10 was copied and that 30
    // was added.
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{30, 0});
    ExpectRect(rt->ScreenRect(), 140, 1740, 30, 30);
    EXPECT_EQ(rt->sizeDelta(), Vector2(30, 30));
}

TEST_F(RectTransformTest, HitTestingFollowsScaleAndRotation) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Box", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The box reaches 100 to each side of {540, 960} but just 50 up and down. After a quarter turn
    // the same 90 pixels are outside sideways and inside upwards.
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 90, 960}));
    rt->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 90, 960}));
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 960 + 90}));
    // Without width or height there is no way to map the point back into the rect, so even its
    // centre must count as a miss.
    rt->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, WorldCanvasUsesItsOwnUnits) {
    GameObject* holder = GameObject::Create("Gate");
    holder->transform()->SetPosition({0, 2, 10});
    GameObject* go =
        GameObject::Create("Label", holder->transform(), std::make_unique<RectTransform>());
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto* rt = go->rectTransform();
    // 4 x 2 units at a scale of a half make 2 x 1 in the world. Around the holder's {0, 2, 10}
    // that is x -1 to 1 and y 1.5 to 2.5, with no pixel scale involved.
    rt->SetSizeDelta({4, 2});
    rt->SetLocalScale({0.5f, 0.5f, 1});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_NEAR(c[0].x, -1, 1e-5f);
    EXPECT_NEAR(c[0].y, 1.5f, 1e-5f);
    EXPECT_NEAR(c[2].x, 1, 1e-5f);
    EXPECT_NEAR(c[2].y, 2.5f, 1e-5f);
    EXPECT_NEAR(c[2].z, 10, 1e-5f);
}

}  // namespace
}  // namespace orbit::testing
