// The builders' shared meshes and textures: made once for each set of arguments, never handed
// out for other arguments (a scene reload draws every prefab with what the last load made).

#include <gtest/gtest.h>

#include "app/BuildKit.h"

namespace {

using orbit::Color;
using orbit::Texture;

TEST(BuildKitTest, SharedTexturesAreMadeOnceForEachSetOfArguments) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const Texture first = kit::SharedTexture(&Texture::Stripes, 8, 2, red, blue, false);
    EXPECT_EQ(kit::SharedTexture(&Texture::Stripes, 8, 2, red, blue, false), first);
    // Any argument that differs makes a texture of its own, drawn with its own arguments.
    const Texture other = kit::SharedTexture(&Texture::Stripes, 8, 2, blue, red, false);
    EXPECT_FALSE(other == first);
    EXPECT_EQ(first.GetPixel(0, 0), Texture::Stripes(8, 2, red, blue, false).GetPixel(0, 0));
    EXPECT_EQ(other.GetPixel(0, 0), Texture::Stripes(8, 2, blue, red, false).GetPixel(0, 0));
    EXPECT_FALSE(kit::SharedTexture(&Texture::Stripes, 8, 2, red, blue, true) == first);
}

TEST(BuildKitTest, MergedBoxesAreKeptByTheirBoxesAndName) {
    const std::vector<kit::BoxSpec> two{{{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {1, 2, 1}}};
    const orbit::Mesh mesh = kit::MergedBoxes(two, "Two Boxes");
    EXPECT_EQ(kit::MergedBoxes(two, "Two Boxes"), mesh);
    EXPECT_EQ(mesh.vertices().size(), 2u * 24);
    std::vector<kit::BoxSpec> moved = two;
    moved[1].center.x = 3;
    const orbit::Mesh other = kit::MergedBoxes(moved, "Two Boxes");
    EXPECT_FALSE(other == mesh);
    EXPECT_GT(other.vertices().back().position.x, mesh.vertices().back().position.x);
    EXPECT_FALSE(kit::MergedBoxes(two, "Other Boxes") == mesh);
    EXPECT_EQ(kit::MergedBoxes(two, "Other Boxes").name(), "Other Boxes");
}

}  // namespace
