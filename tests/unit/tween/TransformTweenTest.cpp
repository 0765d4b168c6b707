// Moves, rotations, look-at, scale, shakes and jumps.

#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Random.h"

using namespace orbit;

namespace {

class TransformTweenTest : public tweentest::TweenFixture {};

// Heading about the y axis in degrees, 0 along +z and 90 along +x. It lies between -180 and 180,
// so it cannot show full turns by itself; the tests add up its change from frame to frame.
float Yaw(const Transform* t) {
    const Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// Wraps the difference of two headings into -180 to 180. The 540 is 180 plus a full turn, which
// keeps the argument of fmod positive for headings as Yaw gives them. From 179 to -179: -358 + 540
// = 182, minus 180 is a step of 2 and not of -358.
float SignedDelta(float from, float to) {
    return std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
}

TEST_F(TransformTweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform* t = Make("Mover", {1, 2, 3});
    // The x move ends in frame 30 and the y move runs on to frame 60. If the y move wrote whole
    // positions from its own start, x would not be left at 10.
    Tweens::MoveX(t, 10.0f, 0.5f);
    Tweens::MoveY(t, -4.0f, 1.0f);
    Frames(60);
    EXPECT_EQ(t->position(), Vector3(10, -4, 3));
}

TEST_F(TransformTweenTest, LocalMovesWorkInTheParentsSpace) {
    Transform* parent = Make("Parent", {100, 0, 0});
    Transform* child = Make("Child");
    child->SetParent(parent, false);
    Tweens::LocalMove(child, {1, 2, 3}, 0.5f);
    Tweens::LocalMoveZ(parent, 5.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(child->localPosition(), Vector3(1, 2, 3));
    // The parent ends at (100, 0, 5), and adding the child's local (1, 2, 3) gives this point.
    EXPECT_EQ(child->position(), Vector3(101, 2, 8));
}

TEST_F(TransformTweenTest, WorldMoveReachesTheWorldPointUnderARotatedParent) {
    Transform* parent = Make("Parent", {5, 0, 0});
    // With the parent moved and turned, local and world coordinates differ, so a goal written as a
    // local position would end somewhere else.
    parent->SetRotation(Mathf::Euler(0, 90, 0));
    Transform* child = Make("Child");
    child->SetParent(parent, false);
    Tweens::Move(child, {0, 1, 7}, 0.5f);
    Frames(30);
    EXPECT_NEAR(glm::distance(child->position(), Vector3(0, 1, 7)), 0.0f, 1e-5f);
}

TEST_F(TransformTweenTest, SnappingMovesInWholeUnits) {
    Transform* t = Make("Mover");
    // Linear easing keeps the expected value simple: 10 * 10 / 60 = 1.67 after 10 frames. Under
    // the fixture's OutQuad it would be about 3.06 by then and round to 3.
    Tweens::Move(t, {10, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(t->position().x, 2.0f);  // 1.67 rounded
    Frames(50);
    EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TransformTweenTest, BeyondThreeSixtyMakesFullTurns) {
    struct Case {
        Vector3 end;
        bool relative;
        float turn;
    };
    const Case cases[] = {
        {{0, 360, 0}, true, 360}, {{0, -360, 0}, true, -360}, {{0, 720, 0}, false, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.y);
        // Each case begins with a fresh engine, so the spinner and tween of the case before take
        // no part in it.
        Engine::Get().Reset();
        Transform* t = Make("Spinner");
        Tweens::LocalRotate(t, c.end, 1.0f, RotateMode::FastBeyond360)
            .SetRelative(c.relative)
            .SetEase(Ease::Linear);
        float turned = 0;
        float last = Yaw(t);
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            // The largest step is 720 / 60 = 12 degrees, far below the half turn at which
            // SignedDelta would mistake the direction. The sum therefore counts whole turns.
            turned += SignedDelta(last, Yaw(t));
            last = Yaw(t);
        }
        EXPECT_NEAR(turned, c.turn, 0.1f);
        // Each case ends on a multiple of 360, back at the identity rotation. This alone would
        // also pass if nothing had moved, which is why the turn is summed as well.
        EXPECT_LT(Mathf::Angle(t->localRotation(), Quaternion(1, 0, 0, 0)), 0.05f);
    }
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortestWay) {
    Transform* t = Make("Turner");
    t->SetEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees forward across zero, or 340 back. The signed sum below tells
    // the two ways apart.
    Tweens::Rotate(t, {0, 10, 0}, 1.0f);
    float turned = 0;
    float last = Yaw(t);
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        turned += SignedDelta(last, Yaw(t));
        last = Yaw(t);
    }
    EXPECT_NEAR(turned, 20.0f, 0.01f);
    EXPECT_LT(Mathf::Angle(t->rotation(), Mathf::Euler(0, 10, 0)), 0.01f);
}

TEST_F(TransformTweenTest, AddedRotationsTurnAboutWorldOrOwnAxes) {
    // The tilt is what separates the two modes. From an untilted start, the object's own y and the
    // world's y are the same axis and both results would agree.
    const Quaternion start = Mathf::Euler(90, 0, 0);
    Transform* world = Make("World");
    Transform* local = Make("Local");
    world->SetRotation(start);
    local->SetRotation(start);
    Tweens::Rotate(world, {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Tweens::Rotate(local, {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
    Frames(30);
    // A factor on the left of start turns about the world's axes, and one on the right turns about
    // the object's own.
    EXPECT_LT(Mathf::Angle(world->rotation(), Mathf::Euler(0, 90, 0) * start), 0.01f);
    EXPECT_LT(Mathf::Angle(local->rotation(), start * Mathf::Euler(0, 90, 0)), 0.01f);
    // The two differ: about world y versus about the tilted object's own y.
    EXPECT_GT(Mathf::Angle(world->rotation(), local->rotation()), 1.0f);
}

TEST_F(TransformTweenTest, LookAtEndsFacingThePoint) {
    Transform* t = Make("Ship", {0, 500, 0});
    t->SetEulerAngles({-90, 0, 0});
    const Vector3 orbit(30, 520, 40);
    Tweens::LookAt(t, orbit, 0.25f);
    Frames(15);
    // The dot product of two unit vectors is 1 when they point the same way. Roll about the line
    // of sight is not checked.
    EXPECT_NEAR(glm::dot(t->forward(), glm::normalize(orbit - t->position())), 1.0f, 1e-5f);
}

TEST_F(TransformTweenTest, ScaleUniformAndPerAxis) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Tweens::Scale(a, 0.01f, 0.5f);
    // Relative to the starting scale of 1, this ends at (1 + 1, 1 + 2, 1 + 3). An absolute tween
    // would end at (1, 2, 3).
    Tweens::Scale(b, {1, 2, 3}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(a->localScale(), Vector3(0.01f));
    EXPECT_EQ(b->localScale(), Vector3(2, 3, 4));
}

TEST_F(TransformTweenTest, PositionShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    const Vector3 home(1, 2, 3);
    Transform* t = Make("Camera", home);
    const float strength = 0.15f;
    Tweens::ShakePosition(t, 1.0f, strength, 40, 90.0f);
    float farthest = 0, lateFarthest = 0;
    for (int f = 1; f <= 60; ++f) {
        Frames(1);
        const float d = glm::distance(t->position(), home);
        farthest = std::max(farthest, d);
        // Frames 55 to 60, the last tenth of the shake.
        if (f > 54)
            lateFarthest = std::max(lateFarthest, d);
    }
    // The strength bounds the length of the whole offset, not each axis by itself. The lower bound
    // after it makes sure that the shake moves the camera at all.
    EXPECT_LE(farthest, strength + 1e-5f);
    EXPECT_GT(farthest, strength * 0.5f);
    // Fading out: the last tenth is much calmer than the peak.
    EXPECT_LT(lateFarthest, farthest * 0.3f);
    EXPECT_LT(glm::distance(t->position(), home), 1e-5f);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TransformTweenTest, AShakeRidesOnTopOfItsParentsMovement) {
    // The camera rig's root follows the ship while the camera inside it shakes.
    Transform* rig = Make("Rig");
    Transform* camera = Make("Camera", {0, 1, 0});
    camera->SetParent(rig, true);
    Tweens::MoveX(rig, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ShakePosition(camera, 0.5f, 0.2f, 40, 90.0f, false, false);
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        // Measured from where the rig is now. The rig is at x = 5 by frame 30, so a shake that put
        // the camera back to a remembered world position would fall behind and break this bound.
        EXPECT_LE(glm::distance(camera->position(), rig->position() + Vector3(0, 1, 0)),
                  0.2f + 1e-4f);
    }
    // The shake is over and the rig has half its way still to go. The camera must ride along with
    // its local offset restored.
    Frames(30);
    EXPECT_LT(glm::distance(camera->position(), Vector3(10, 1, 0)), 1e-4f);
}

TEST_F(TransformTweenTest, CompletingAShakeReturnsItHome) {
    Transform* t = Make("Wall", {0, 1, 0});
    t->SetEulerAngles({0, 30, 0});
    const Quaternion rest = t->rotation();
    Tweens::ShakeRotation(t, 0.5f, 5.0f, 40, 90.0f);
    // Two shakes share one transform, one on rotation and one on position, and the single Complete
    // below must bring both home.
    Tweens::ShakePosition(t, 0.5f, 1.0f);
    Frames(7);
    EXPECT_GT(Mathf::Angle(t->rotation(), rest), 0.1f);
    Tweens::Complete(t);
    EXPECT_LT(Mathf::Angle(t->rotation(), rest), 1e-3f);
    EXPECT_LT(glm::distance(t->position(), Vector3(0, 1, 0)), 1e-5f);
}

TEST_F(TransformTweenTest, RotationShakeEndsWhereItBegan) {
    Transform* t = Make("Wall");
    t->SetEulerAngles({10, 20, 30});
    const Quaternion rest = t->rotation();
    Tweens::ShakeRotation(t, 0.5f, 5.0f, 40, 90.0f);
    float widest = 0;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        widest = std::max(widest, Mathf::Angle(t->rotation(), rest));
    }
    EXPECT_GT(widest, 2.0f);
    // The angle measures the whole rotation away from rest. Offsets of 5 degrees on each of three
    // axes combine to about 5 * sqrt(3) = 8.66.
    EXPECT_LT(widest, 5.0f * std::sqrt(3.0f));
    EXPECT_LT(Mathf::Angle(t->rotation(), rest), 1e-3f);
}

TEST_F(TransformTweenTest, ASeededRunShakesTheSameWay) {
    Vector3 seen[2];
    for (Vector3& s : seen) {
        Engine::Get().Reset();
        // Seeded after the reset and before the shake is made, so both runs enter it with the same
        // random state. The positions are then compared exactly.
        Random::InitState(7);
        Transform* t = Make("Camera");
        Tweens::ShakePosition(t, 1.0f, 1.0f, 10, 90.0f);
        Frames(13);
        s = t->position();
    }
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(TransformTweenTest, AJumpsApexIsItsPowerAboveTheStraightPath) {
    struct Case {
        int jumps;
        std::vector<int> apexFrames;
    };
    // The 60 frames are shared out among the jumps: one jump peaks at frame 30, while two take 30
    // frames each and peak at 15 and 45.
    const Case cases[] = {{1, {30}}, {2, {15, 45}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumps);
        Engine::Get().Reset();
        Transform* t = Make("Gem");
        Tweens::Jump(t, {0, 4, 10}, 1.5f, c.jumps, 1.0f).SetEase(Ease::Linear);
        float highest = 0;
        for (int f = 1; f <= 60; ++f) {
            Frames(1);
            const float along = f / 60.0f;
            // Height over the straight line from start to goal, which itself climbs 4 units. At
            // frame 30 the line is at 2, so a single jump has y = 3.5 there.
            const float above = t->position().y - 4.0f * along;
            EXPECT_NEAR(t->position().z, 10.0f * along, 1e-4f);
            EXPECT_GE(above, -1e-4f);
            highest = std::max(highest, above);
            for (int apex : c.apexFrames) {
                if (f == apex) {
                    EXPECT_NEAR(above, 1.5f, 1e-4f);
                }
            }
        }
        EXPECT_NEAR(highest, 1.5f, 1e-4f);
        EXPECT_EQ(t->position(), Vector3(0, 4, 10));
    }
}

TEST_F(TransformTweenTest, ALocalJumpLandsOnTheParentsOrigin) {
    Transform* ship = Make("Ship", {3, 0, 50});
    Transform* fuel = Make("Fuel", {0, 2, 40});
    // Keeps the world position, which makes the local start (0, 2, 40) - (3, 0, 50) = (-3, 2,
    // -10).
    fuel->SetParent(ship, true);
    // The delay and the jump last 6 + 30 = 36 frames, as long as the ship's own move, so the fuel
    // has to land on a parent that is still moving.
    Tweens::LocalJump(fuel, {0, 0, 0}, 1.5f, 1, 0.5f).SetDelay(0.1f);
    Tweens::MoveZ(ship, 60.0f, 0.6f);
    Frames(36);
    EXPECT_EQ(fuel->localPosition(), Vector3(0));
    EXPECT_EQ(fuel->position(), Vector3(3, 0, 60));
}

}  // namespace
