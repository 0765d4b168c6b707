// The ship's velocity step, lane clamp, tilt, screen-independent steering, the level-end dive,
// the S debug key and the floating messages.

#include <cmath>

#include "CaseName.h"

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/run/RunFixture.h"
#include "services/CheatManager.h"

namespace runtest {
namespace {

using namespace orbit;
using Platform = PlayerController::PlatformStates;

class ShipMovementTest : public RunFixture {
protected:
    Vector3 Velocity() const { return ship->playerRb->velocity(); }
    // The model sits in the ship's first child, and the tilt is applied there, not to the ship
    // object itself.
    Transform* Holder() const { return shipObject->transform()->GetChild(0); }
};

TEST_F(ShipMovementTest, WithoutAFingerTheShipFliesStraightAtRunSpeed) {
    BuildScene();
    // A leftover velocity in both directions shows that the ship's step replaces it completely and
    // does not add to it.
    ship->playerRb->SetVelocity({6, 0, 3});
    Step();
    EXPECT_FLOAT_EQ(Velocity().x, 0);
    EXPECT_FLOAT_EQ(Velocity().z, ship->runSpeed);
    const float z = shipObject->transform()->position().z;
    StepSeconds(1);
    // The tolerance is about two frames of flight at a run speed of 14.
    EXPECT_NEAR(shipObject->transform()->position().z - z, ship->runSpeed, 0.5f);
}

// A platform state set straight on the ship, without a strip in the scene, and the velocity
// expected one frame later.
struct PlatformCase {
    const char* name;
    Platform state;
    float factor;
    bool speedMode;
    // Expected forward speed and sideways target as multiples of runSpeed and of 1.
    float forwardTimesRunSpeed;
    float sidewaysTarget;
};
ORBIT_NAMED_CASE(PlatformCase)

class ShipPlatformTest : public ShipMovementTest,
                         public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ShipPlatformTest, ForwardSpeedAndSidePushFollowThePlatformAndSpeedMode) {
    const PlatformCase& c = GetParam();
    BuildScene();
    ship->platformState = c.state;
    ship->currentPlatformFactor = c.factor;
    CheatManager::Instance()->speedMode = c.speedMode;
    // Exactly one frame, because the sideways figure below is the first easing step from rest: for
    // a push of -12 it is -12 * 14 / 60 = -2.8.
    Step();
    EXPECT_NEAR(Velocity().z, ship->runSpeed * c.forwardTimesRunSpeed, 1e-4f);
    // From rest, one frame eases the sideways speed by 14 * dt toward the target.
    EXPECT_NEAR(Velocity().x, c.sidewaysTarget * 14 * kDt, 1e-4f);
}

// Factor 0 in the rows without a platform shows that it is not used there. Speed mode multiplies
// by 4 on top of the platform, so on a forward strip the ship flies at 4 * 1.5 = 6 times its run
// speed.
INSTANTIATE_TEST_SUITE_P(
    Platforms, ShipPlatformTest,
    ::testing::Values(PlatformCase{"None", Platform::none, 0, false, 1, 0},
                      PlatformCase{"Backward", Platform::backward, 2, false, 0.7f / 2, 0},
                      PlatformCase{"Forward", Platform::forward, 2, false, 1.5f * 2, 0},
                      PlatformCase{"Left", Platform::left, 1, false, 1, -12},
                      PlatformCase{"Right", Platform::right, 0.5f, false, 1, 6},
                      PlatformCase{"SpeedModeFourTimes", Platform::none, 0, true, 4, 0},
                      PlatformCase{"SpeedModeOnForward", Platform::forward, 1, true, 4 * 1.5f, 0}),
    testcase::ByName());

TEST_F(ShipMovementTest, KnockBackRecoversToExactlyRunSpeedIgnoringPlatforms) {
    BuildScene();
    ship->ObstacleHit = true;
    // A negative speed means that the ship is being thrown backwards, so recovery has to pass
    // through zero.
    ship->currentSpeed = -35;
    ship->platformState = Platform::forward;
    ship->currentPlatformFactor = 2;
    CheatManager::Instance()->speedMode = true;
    // The model must not tilt while the ship recovers, so the rotation is compared before and
    // after the frame.
    const Quaternion tiltBefore = Holder()->localRotation();
    Step();
    // Recovery doubles the speed once for speed mode; the platform is ignored.
    EXPECT_LT(ship->currentSpeed, 0);
    EXPECT_FLOAT_EQ(Velocity().z, ship->currentSpeed * 2);
    EXPECT_EQ(Holder()->localRotation(), tiltBefore);
    int frames = 1;
    // The frame limit ends the loop if recovery never finishes, so the test fails instead of
    // hanging.
    while (ship->ObstacleHit && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(ship->ObstacleHit);
    // Compared exactly: recovery ends by setting the run speed itself, not by stopping somewhere
    // close to it.
    EXPECT_EQ(ship->currentSpeed, ship->runSpeed);
    // Lerp by 5 dt a frame from -35 passes 0.9 of a run speed of 14 after about 50 frames.
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 70);
}

TEST_F(ShipMovementTest, ASwervePastTheLaneEdgeEndsTheFrameExactlyOnTheEdge) {
    BuildScene();
    // Starts 0.05 inside the edge, so the very first swerve would carry the ship across it.
    shipObject->transform()->SetPosition({ship->clampValue - 0.05f, 1, 0});
    FingerDown();
    // The touch has to be delivered before FingerMove can measure from it.
    Step();
    for (int i = 0; i < 10; ++i) {
        FingerMove(60);
        Step();
        // Checked after every frame, since an overshoot that is corrected one frame later would
        // still be visible.
        EXPECT_LE(shipObject->transform()->position().x, ship->clampValue);
    }
    EXPECT_EQ(shipObject->transform()->position().x, ship->clampValue);
}

TEST_F(ShipMovementTest, TheTiltFollowsTheSwerveAndRelaxesToLevelWithoutIt) {
    BuildScene();
    FingerDown();
    Step();
    for (int i = 0; i < 15; ++i) {
        FingerMove(20);
        Step();
    }
    // Swerving right rolls the model to the right: a negative roll about z.
    const float roll = Mathf::WrapAngle(Holder()->localEulerAngles().z);
    // The angle is wrapped to 0 to 360, so a roll of -10 reads as 350 and any moderate roll to the
    // right lies above 180.
    EXPECT_GT(roll, 180.0f);
    EXPECT_GT(ship->deltaLerp, 0);
    FingerUp();
    StepSeconds(4);
    // The quaternion's first number is w, so this is no rotation at all, and an angle near 0 from
    // it means level.
    EXPECT_NEAR(Mathf::Angle(Holder()->localRotation(), Quaternion(1, 0, 0, 0)), 0, 0.5f);
    EXPECT_NEAR(ship->deltaLerp, 0, 0.01f);
}

// The same finger movement across the screen, as a share of its width, steers the same on a
// small and on a large screen.
TEST_F(ShipMovementTest, SteeringIsTheSameAtHalfAndFullResolution) {
    float vx[2];
    const int widths[2] = {540, 1080};
    for (int k = 0; k < 2; ++k) {
        // The scene is built anew for each width, and the screen size is set before it, since the
        // finger starts from the centre of the current screen.
        Engine::Get().Reset();
        Input::Reset();
        Screen::SetSize(widths[k], widths[k] * 16 / 9);
        BuildScene();
        FingerDown();
        Step();
        // Two percent of the width: 10.8 pixels on the small screen and 21.6 on the large one.
        FingerMove(widths[k] * 0.02f);
        Step();
        vx[k] = Velocity().x;
        FingerUp();
    }
    // Without this check two ships that did not steer at all would also count as equal.
    EXPECT_GT(vx[0], 0);
    EXPECT_NEAR(vx[0], vx[1], 1e-3f);
}

TEST_F(ShipMovementTest, WithNoFuelAtLaunchTheShipNosesOverOnTheFirstClimbFrame) {
    BuildScene();
    stats->CurrentShipFuel = 0;
    director->state = STATE::LevelEnd;
    // Speed and target are both 50, so no easing towards EndSpeed blurs the result.
    ship->EndSpeed = 50;
    ship->currentSpeed = 50;
    ship->canMove = true;
    Step();
    EXPECT_FALSE(ship->canMove);
    // The nose-over is a movement of about two seconds that ends at a fixed rotation, so the angle
    // is checked only after it has finished.
    StepSeconds(2.1f);
    EXPECT_NEAR(Mathf::Angle(shipObject->transform()->localRotation(), Mathf::Euler(20, 10, 0)), 0,
                0.5f);
}

TEST_F(ShipMovementTest, WithFuelTheClimbGoesAlongTheNoseAndShakesTheModel) {
    BuildScene();
    stats->CurrentShipFuel = 10;
    director->state = STATE::LevelEnd;
    // Turned by -90 about x the nose points straight up, so flight along it shows as a velocity of
    // 50 on y.
    shipObject->transform()->SetEulerAngles({-90, 0, 0});
    // Keeps physics from turning the ship, as the direction of the climb depends on its rotation.
    ship->playerRb->constraints = RigidbodyConstraints::FreezeRotation;
    ship->EndSpeed = 50;
    ship->currentSpeed = 50;
    ship->canMove = true;
    Step();
    EXPECT_TRUE(ship->canMove);
    EXPECT_NEAR(Velocity().y, 50, 1e-3f);
    EXPECT_TRUE(Tweens::IsTweening("ShipShake"));
}

TEST_F(ShipMovementTest, KeySTogglesTheKinematicFlagInAnyState) {
    BuildScene(false);
    ASSERT_EQ(director->state, STATE::Pause);
    Input::QueueKey(KeyCode::S, true);
    Step();
    EXPECT_TRUE(ship->playerRb->isKinematic);
    // The key is released for a frame because the flag changes on a press, not while the key is
    // held. The second press switches it back.
    Input::QueueKey(KeyCode::S, false);
    Step();
    director->state = STATE::Win;
    Input::QueueKey(KeyCode::S, true);
    Step();
    EXPECT_FALSE(ship->playerRb->isKinematic);
}

TEST_F(ShipMovementTest, FloatingMessagesGetTheirOwnOffsetsAndLeaveAfterASecond) {
    BuildScene();
    Transform* canvas = ship->CanvasT->transform();
    // Counted first, as the canvas may have children of its own. New messages are appended after
    // them.
    const int before = canvas->childCount();
    ship->AlertMessage("MAX FUEL!", Color::red());
    ship->AlertMessage("MAX FUEL!", Color::red());
    ASSERT_EQ(canvas->childCount(), before + 2);
    Transform* a = canvas->GetChild(before);
    Transform* b = canvas->GetChild(before + 1);
    // Two equal messages in a row must not cover each other, so each gets its own offset of at
    // most 0.2 on either axis.
    EXPECT_NE(a->localPosition(), b->localPosition());
    for (Transform* m : {a, b}) {
        EXPECT_LE(std::abs(m->localPosition().x), 0.2f);
        EXPECT_LE(std::abs(m->localPosition().y), 0.2f);
        auto* label = m->gameObject()->GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "MAX FUEL!");
        EXPECT_EQ(label->color, Color::red());
    }
    // Fading has begun by 0.75 seconds. After 1.15 seconds both messages are gone from the canvas,
    // so a and b must not be used any more.
    StepSeconds(0.75f);
    EXPECT_LT(a->gameObject()->GetComponentInChildren<Text>()->color.a, 1);
    StepSeconds(0.4f);
    EXPECT_EQ(canvas->childCount(), before);
}

}  // namespace
}  // namespace runtest
