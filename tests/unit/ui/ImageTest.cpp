/*
 * Builds image meshes without drawing them and checks their geometry, then reads the sprite atlas
 * pixel by pixel. Filled images share a fixture with one 200 x 100 image: each case changes its
 * fill settings, builds a new mesh and compares signed area and centroid with the expected share
 * and side. The sliced image is measured against its atlas frame, in positions and in texture
 * coordinates. The atlas test needs neither canvas nor fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "unit/ui/UiFixture.h"

namespace orbit::testing {
namespace {

using ImageTest = UiTest;

// Adds up half the cross product of two edges for each triangle. (0,0), (200,0), (200,100) gives
// 200 * 100 / 2 = 10000; the same triangle wound clockwise would count as -10000, so wrong winding
// shows up as a wrong total. An empty mesh gives 0.
float Area(const UiMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 p = m.vertices[m.indices[i]].position;
        const Vector2 q = m.vertices[m.indices[i + 1]].position;
        const Vector2 r = m.vertices[m.indices[i + 2]].position;
        a += ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;  // > 0 when CCW
    }
    return a;
}

// The mean of the vertices, not weighted by area, so it is good for telling the side but not the
// exact middle. The mesh must have vertices, since their number is the divisor.
Vector2 Centroid(const UiMesh& m) {
    Vector2 c{0, 0};
    for (const UiVertex& v : m.vertices)
        c += v.position;
    return c / float(m.vertices.size());
}

class ImageFill : public ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        Canvas* canvas = MakeCanvas();
        // Centred on its pivot, the rect runs from -100 to 100 and -50 to 50 in local space, so
        // the sign of a coordinate tells the side.
        image = MakeRect("Bar", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100})
                    ->gameObject()
                    ->AddComponent<Image>();
        image->type = ImageType::Filled;
    }
    UiMesh Build() {
        UiMesh m;
        image->BuildMesh(m);
        return m;
    }
    Image* image = nullptr;
};

TEST_F(ImageFill, FillAmountIsClamped) {
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0);
    // An amount of 0 gives no triangles at all, rather than triangles without area.
    EXPECT_TRUE(Build().empty());
}

TEST_F(ImageFill, AreaAndSideFollowMethodOriginAndAmount) {
    struct Case {
        FillMethod method;
        // The meaning depends on the method: 0 is the left for Horizontal but the bottom for
        // Vertical and Radial360, 1 is the right or the top for the straight fills, and 2 is the
        // top for Radial360.
        int origin;
        bool clockwise;
        float amount;
        // The amount times the full 20000, so a quarter is 5000 whatever the method.
        float area;
        Vector2 centroidSign;  // which side of the centre the filled part lies on (0: either)
    } cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, 10000, {-1, 0}},
        {FillMethod::Horizontal, 1, true, 0.25f, 5000, {1, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, 10000, {0, -1}},
        {FillMethod::Vertical, 1, true, 0.5f, 10000, {0, 1}},
        {FillMethod::Radial360, 0, true, 0.5f, 10000, {-1, 0}},  // from the bottom, clockwise
        {FillMethod::Radial360, 0, false, 0.5f, 10000, {1, 0}},  // counter-clockwise
        {FillMethod::Radial360, 2, true, 0.25f, 5000, {1, 1}},   // from the top to the right
        {FillMethod::Radial360, 1, true, 1.0f, 20000, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) +
                     " amount " + std::to_string(c.amount));
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const UiMesh m = Build();
        EXPECT_NEAR(Area(m), c.area, 1.0f);
        const Vector2 centroid = Centroid(m);
        for (int axis = 0; axis < 2; ++axis) {
            if (c.centroidSign[axis] != 0) {
                // The product is positive when both lie on the same side. A quarter filled from
                // the right spans x 50 to 100, and its centroid of 75 times 1 passes; on the left
                // it would be -75.
                EXPECT_GT(centroid[axis] * c.centroidSign[axis], 1.0f) << "axis " << axis;
            }
        }
    }
}

TEST_F(ImageTest, SlicedRoundedRectKeepsItsCornersWhenStretched) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 200})
                       ->gameObject()
                       ->AddComponent<Image>();
    image->sprite = Sprite::RoundedRect;
    image->type = ImageType::Sliced;
    UiMesh m;
    image->BuildMesh(m);
    // Three columns by three rows of quads, two triangles each.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    // The full area of the rect, so the nine parts neither overlap nor leave gaps.
    EXPECT_NEAR(Area(m), 600 * 200, 1.0f);
    const SpriteFrame& f = SpriteAtlas::Get().frame(Sprite::RoundedRect);
    // The lower left quad is the border's size in canvas units and shows the sprite's corner.
    const UiVertex& a = m.vertices[0];
    // Vertices 0 and 2 are opposite corners of the first quad, so their difference is its size.
    const UiVertex& c = m.vertices[2];
    EXPECT_NEAR(c.position.x - a.position.x, f.border.x, 1e-3f);
    EXPECT_NEAR(a.uv.x, f.uvMin.x, 1e-6f);
    // The corner takes the same share of the frame's u range as the border takes of its pixels, so
    // it is shown whole.
    EXPECT_NEAR((c.uv.x - a.uv.x) / (f.uvMax.x - f.uvMin.x), f.border.x / f.pixels, 1e-5f);
}

TEST(SpriteAtlasTest, ShapesAreDrawnInTheirCells) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    ASSERT_EQ(atlas.pixels().size(), size_t(atlas.width()) * size_t(atlas.height()));
    for (int i = 1; i < int(Sprite::Count); ++i) {
        const SpriteFrame& f = atlas.frame(Sprite(i));
        // Rounded, since a product just below a whole number would otherwise be cut to the pixel
        // before.
        const int x0 = int(std::lround(f.uvMin.x * float(atlas.width())));
        // The scan goes down from the first bitmap row of the cell, which is at uvMax.y because v
        // runs against the rect's upward y.
        const int y0 = int(std::lround(f.uvMax.y * float(atlas.height())));
        int covered = 0, cells = 0;
        for (int y = y0; y < y0 + int(f.pixels); ++y) {
            for (int x = x0; x < x0 + int(f.pixels); ++x) {
                covered += atlas.pixels()[size_t(y) * size_t(atlas.width()) + size_t(x)] > 127;
                ++cells;
            }
        }
        SCOPED_TRACE(EnumNames<Sprite>::names[size_t(i)]);
        // More than a twentieth of the cell, so the shape is not blank, and less than all of it,
        // so it is not a plain square.
        EXPECT_GT(covered, cells / 20);
        EXPECT_LT(covered, cells);
    }
    EXPECT_EQ(atlas.frame(Sprite::None).uvMin, atlas.frame(Sprite::None).uvMax);
    EXPECT_EQ(SpriteAtlas::Coverage(Sprite::Circle, 0.5f, 0.5f), 1);
    // Close to a corner: about 0.68 from the middle, outside a circle of radius 0.5.
    EXPECT_EQ(SpriteAtlas::Coverage(Sprite::Circle, 0.02f, 0.02f), 0);
}

}  // namespace
}  // namespace orbit::testing
