// Speed platforms on the "Platform" prefab, flown over by the ship: the effect of each kind at
// strength 1 and 2, the reset on leaving, a zero strength, and the arrows' tiling and scroll.

#include "platform/core/SceneData.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "runner/PlayerController.h"
#include "scene/run/RunFixture.h"
#include "track/Platforms.h"

namespace runtest {
namespace {

using namespace orbit;
using State = PlayerController::PlatformStates;

class PlatformTest : public RunFixture {
protected:
    // Builds a strip from a scene description, with kind and strength set as fields. The default
    // is 80 units long and centred at z 40, so it reaches from about 0 to 80. Even at three times
    // a run speed of 14 the ship covers only 42 units in a second and is still above it.
    Platforms* Strip(const char* kind, float factor, const Vector3& at = {0, 0, 40},
                     const Vector3& scale = {8, 1, 80}) {
        const Json desc = {
            {"prefab", "Platform"},
            {"position", {at.x, at.y, at.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"fields", {{"Platforms", {{"PlatformType", kind}, {"speedFactor", factor}}}}}};
        return SceneData::Build(desc, nullptr, "fixture")->GetComponent<Platforms>();
    }
    Vector3 Velocity() const { return ship->playerRb->velocity(); }
};

// One platform and what the ship should do over it. Strength divides the 0.7 of a backward strip,
// multiplies the 1.5 of a forward one and multiplies the push of 12 to either side, left being
// negative.
struct EffectCase {
    const char* kind;
    float factor;
    State state;
    float forward;   // times runSpeed
    float sideways;  // push, units per second
};

class PlatformEffectTest : public PlatformTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(PlatformEffectTest, TheShipOverAPlatformTakesItsKindAndStrength) {
    const EffectCase& c = GetParam();
    BuildScene();
    ship->canShoot = false;
    Strip(c.kind, c.factor);
    // A full second on the strip shows that the effect holds steady and does not build up from
    // frame to frame.
    StepSeconds(1);
    EXPECT_EQ(ship->platformState, c.state);
    EXPECT_FLOAT_EQ(ship->currentPlatformFactor, c.factor);
    EXPECT_NEAR(Velocity().z, c.forward * ship->runSpeed, 1e-3f);
    // Without a finger the sideways velocity restarts from 0 each frame and eases one step
    // toward the push.
    EXPECT_NEAR(Velocity().x, c.sideways * 14 * kDt, 1e-3f);
}

// Traced for two rows: backward at strength 2 gives 0.7 / 2 = 0.35 of the run speed, and right at
// strength 2 pushes with 2 * 12 = 24, which one frame's easing turns into 24 * 14 / 60 = 5.6.
INSTANTIATE_TEST_SUITE_P(Kinds, PlatformEffectTest,
                         ::testing::Values(EffectCase{"backward", 1, State::backward, 0.7f, 0},
                                           EffectCase{"backward", 2, State::backward, 0.35f, 0},
                                           EffectCase{"forward", 1, State::forward, 1.5f, 0},
                                           EffectCase{"forward", 2, State::forward, 3, 0},
                                           EffectCase{"left", 1, State::left, 1, -12},
                                           EffectCase{"right", 2, State::right, 1, 24}),
                         [](const auto& test) {
                             // Test names must be unique within the suite, and the cast drops
                             // fractions, so two rows of one kind need different whole strengths.
                             return std::string(test.param.kind) +
                                    std::to_string(int(test.param.factor));
                         });

TEST_F(PlatformTest, LeavingThePlatformRestoresTheRunSpeed) {
    BuildScene();
    ship->canShoot = false;
    // Ten units long around z 8, so it covers z 3 to 13 and the ship reaches it shortly after the
    // start.
    Strip("forward", 1, {0, 0, 8}, {8, 1, 10});
    StepSeconds(0.3f);
    // An assertion, because without having been on the strip the later return to none would prove
    // nothing.
    ASSERT_EQ(ship->platformState, State::forward);
    StepSeconds(1.5f);
    EXPECT_EQ(ship->platformState, State::none);
    // Off a platform the factor rests at 1, not 0.
    EXPECT_FLOAT_EQ(ship->currentPlatformFactor, 1);
    EXPECT_NEAR(Velocity().z, ship->runSpeed, 1e-3f);
}

TEST_F(PlatformTest, AZeroStrengthIsNamedInTheLogAndWorksAsOne) {
    BuildScene();
    ship->canShoot = false;
    // Backward is the kind where a zero matters most, since its speed is divided by the strength.
    // Treated as 1 it gives the plain 0.7.
    Strip("backward", 0);
    StepSeconds(1.5f);
    // One line only, although the ship spends many frames over the strip.
    EXPECT_EQ(LogLines("Platform' has speedFactor 0"), 1);
    EXPECT_FLOAT_EQ(ship->currentPlatformFactor, 1);
    EXPECT_NEAR(Velocity().z, 0.7f * ship->runSpeed, 1e-3f);
}

TEST_F(PlatformTest, ArrowsTileOncePerUnitOfLengthFlippedForForwardAndRightAndScroll) {
    BuildScene(false);
    const struct {
        const char* kind;
        Vector2 scale;
    } cases[] = {
        {"backward", {1, 10}}, {"forward", {1, -10}}, {"left", {6, 1}}, {"right", {-6, 1}}};
    std::vector<Platforms*> strips;
    // Placed 20 units below the track, out of the ship's way. Each strip is 6 wide and 10 long, so
    // arrows along the track tile 10 times and arrows across it 6 times, with a minus sign where
    // the texture is flipped.
    for (const auto& c : cases)
        strips.push_back(Strip(c.kind, 2, {0, -20, 0}, {6, 1, 10}));
    Step();
    for (size_t i = 0; i < strips.size(); ++i) {
        const Material& own = strips[i]->ArrowRenderer()->material();
        EXPECT_EQ(own.mainTextureScale(), cases[i].scale) << cases[i].kind;
        // Each strip must draw with its own material and not the shared one, or scrolling one
        // strip would move the arrows of others.
        EXPECT_FALSE(own == (i < 2 ? strips[i]->BfMaterial : strips[i]->LRMaterial));
    }
    StepSeconds(1);
    // Strip 1 is the forward one and strip 2 the left one. At strength 2 the offset moves by 2 in
    // a second, and the tolerance covers the extra frame stepped above: 61 frames give 2.03. The
    // arrows scroll although the run has not started.
    const Vector2 along = strips[1]->ArrowRenderer()->material().mainTextureOffset();
    const Vector2 across = strips[2]->ArrowRenderer()->material().mainTextureOffset();
    EXPECT_NEAR(along.y, -2, 0.05f);
    EXPECT_FLOAT_EQ(along.x, 0);
    EXPECT_NEAR(across.x, -2, 0.05f);
    EXPECT_FLOAT_EQ(across.y, 0);
}

}  // namespace
}  // namespace runtest
