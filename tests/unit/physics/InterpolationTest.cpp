// Bodies drawn between physics steps: at 60 frames per second a body moving at constant speed
// advances on every drawn frame although its physics pose only moves in 50 Hz steps, and drawing
// leaves the simulation exactly as it was.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Interpolation.h"
#include "unit/physics/PhysicsTestScene.h"

namespace orbit::physics_test {
namespace {

class InterpolationTest : public PhysicsTest {
protected:
    Rigidbody* Flyer(bool interpolate) {
        GameObject* go = MakeBox("Flyer", {0, 0, 0}, {1, 1, 1}, false);
        Rigidbody* body = AddBody(go, false, false);
        body->SetInterpolate(interpolate);
        body->SetVelocity({0, 0, 10});
        return body;
    }
    // The z the renderer would draw this frame.
    static float DrawnZ(const Transform& t) {
        Interpolation::Apply();
        const float z = t.position().z;
        Interpolation::Restore();
        return z;
    }
};

TEST_F(InterpolationTest, ADrawnBodyAdvancesEveryFrameWhileItsPhysicsPoseStepsAt50Hz) {
    Rigidbody* body = Flyer(true);
    const Transform& t = *body->transform();
    std::vector<float> physics, drawn;
    for (int frame = 0; frame < 60; ++frame) {
        Engine::Get().Frame(1.0f / 60);
        physics.push_back(t.position().z);
        drawn.push_back(DrawnZ(t));
    }
    int standingFrames = 0;
    // From the third frame on: before that the body has made fewer than two steps.
    for (size_t i = 3; i < physics.size(); ++i) {
        standingFrames += physics[i] == physics[i - 1] ? 1 : 0;
        // 10 units a second at 60 frames a second: a sixth of a unit each frame, evenly.
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 10.0f / 60, 1e-3f) << "frame " << i;
        // Never ahead of the simulation, and at most one step behind it.
        EXPECT_LE(drawn[i], physics[i] + 1e-4f);
        EXPECT_GE(drawn[i], physics[i] - 10 * 0.02f - 1e-4f);
    }
    // Every sixth frame has no physics step.
    EXPECT_GE(standingFrames, 8);
}

TEST_F(InterpolationTest, DrawingLeavesTheSimulationBitForBitUnchanged) {
    // The same flight with and without interpolation, drawn every frame.
    std::vector<Vector3> runs[2];
    for (const bool interpolate : {false, true}) {
        Reset();
        Rigidbody* body = Flyer(interpolate);
        body->SetAngularVelocity({0, 2, 0});
        body->constraints = RigidbodyConstraints::None;
        for (int frame = 0; frame < 40; ++frame) {
            Engine::Get().Frame(1.0f / 60);
            DrawnZ(*body->transform());
            runs[interpolate].push_back(body->transform()->position());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(InterpolationTest, AMoveMadeOutsideTheStepIsDrawnAsMadeAndAReusedBodyStartsOver) {
    Rigidbody* body = Flyer(true);
    Transform& t = *body->transform();
    for (int frame = 0; frame < 5; ++frame)
        Engine::Get().Frame(1.0f / 60);
    // A sideways move in Update (a lane clamp, a tween) shows at once, in full.
    t.SetPosition(t.position() + Vector3(3, 0, 0));
    Interpolation::Apply();
    EXPECT_FLOAT_EQ(t.position().x, 3);
    Interpolation::Restore();

    // Taken out of a pool far away: drawn where it is, not on its way there.
    body->gameObject()->SetActive(false);
    Engine::Get().Frame(1.0f / 60);
    t.SetPosition({0, 0, 500});
    body->gameObject()->SetActive(true);
    Engine::Get().Frame(1.0f / 60);
    EXPECT_NEAR(DrawnZ(t), t.position().z, 0.2f);
    EXPECT_GT(t.position().z, 499.9f);
}

}  // namespace
}  // namespace orbit::physics_test
