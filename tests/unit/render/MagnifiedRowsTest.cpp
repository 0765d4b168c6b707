// Which meshes count as flat with a linear texture mapping, and how many rows of a view show a
// plane's texture magnified.

#include <gtest/gtest.h>

#include "platform/render/MagnifiedRows.h"
#include "platform/render/Mesh.h"

namespace {

using namespace orbit;

TEST(MagnifiedRowsTest, OnlyFlatMeshesWithALinearMappingFitAPlane) {
    EXPECT_TRUE(FitPlanarUv(Mesh::Plane(10).vertices()));
    EXPECT_TRUE(FitPlanarUv(Mesh::Quad().vertices()));
    EXPECT_FALSE(FitPlanarUv(Mesh::Box().vertices()));
    EXPECT_FALSE(FitPlanarUv(Mesh::Sphere().vertices()));
    EXPECT_FALSE(FitPlanarUv({}));

    std::vector<MeshVertex> bent = Mesh::Plane(10).vertices();
    bent[2].uv.x += 0.25f;  // a corner's texture pulled aside: no longer linear
    EXPECT_FALSE(FitPlanarUv(bent));
    std::vector<MeshVertex> folded = Mesh::Plane(10).vertices();
    folded[2].position.y += 1;
    EXPECT_FALSE(FitPlanarUv(folded));
}

// A 540 x 960 view from 3 units above a long plane, looking ahead and down, as in a run.
class GroundView : public ::testing::Test {
protected:
    int Rows(float texels, const glm::mat4& view, float tile = 1, float maxTexels = 0.7f) {
        const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 540.0f / 960, 0.3f, 1000.0f);
        // The plane scaled to 10 x 400 units, its texture repeated `tile` times along it.
        const glm::mat4 model = glm::scale(glm::mat4(1), Vector3(1, 1, 40));
        return MagnifiedRows(*plane_, proj * view * model, Vector4(1, tile, 0, 0), Vector2(texels),
                             540, 960, maxTexels);
    }
    static glm::mat4 Ahead() {
        return glm::lookAt(Vector3(0, 3, -195), Vector3(0, 0, -180), Vector3(0, 1, 0));
    }
    std::optional<PlanarUv> plane_ = FitPlanarUv(Mesh::Plane(10).vertices());
};

TEST_F(GroundView, TheMagnifiedRowsAreTheLowerPartOfTheViewAndShrinkWithFinerTextures) {
    ASSERT_TRUE(plane_);
    const int coarse = Rows(16, Ahead()), medium = Rows(128, Ahead(), 40),
              fine = Rows(1024, Ahead(), 40);
    EXPECT_GT(coarse, medium);
    EXPECT_GT(medium, fine);
    EXPECT_GT(medium, 0);
    EXPECT_LT(coarse, 960) << "toward the horizon every texture is minified";
    EXPECT_GT(Rows(128, Ahead(), 40, 2.0f), medium) << "a looser limit takes more rows";
}

TEST_F(GroundView, APlaneBehindOrEdgeOnGivesNoRows) {
    ASSERT_TRUE(plane_);
    // Looking up, away from the plane: it is behind every pixel.
    EXPECT_EQ(Rows(16, glm::lookAt(Vector3(0, 3, -195), Vector3(0, 30, -180), Vector3(0, 1, 0))),
              0);
    // The eye in the plane itself: edge-on everywhere.
    EXPECT_EQ(Rows(16, glm::lookAt(Vector3(0, 0, -195), Vector3(0, 0, -180), Vector3(0, 1, 0))), 0);
}

}  // namespace
