/*
 * Checks how a rigid body moves: integration under gravity, forces and constraints, kinematic
 * switching, sleep, and agreement between the body and its object's transform. Each test builds a
 * small scene, runs a fixed number of 0.02 s steps and compares the result with values worked out
 * by hand. Tests that loop over cases reset the engine at the top of each round, so that objects
 * of one case can't touch those of the next. The last test runs a crowded random scene twice and
 * demands bit-equal results.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "unit/physics/PhysicsTestScene.h"

namespace orbit::physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {};

// Sets the body's velocity before every physics step, as a steering controller does.
class PhysicsTestSteer : public Component {
    ORBIT_COMPONENT(PhysicsTestSteer)
public:
    Vector3 velocity{0, 0, 0};
    // Counts the physics steps, which differ from the frames when a frame is not 0.02 s long.
    int steps = 0;
    void FixedUpdate() override {
        GetComponent<Rigidbody>()->SetVelocity(velocity);
        ++steps;
    }
};

TEST_F(RigidbodyTest, ABodyFallsUnderGravityAndComesToRestOnABox) {
    MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = MakeBall("Ball", {0, 5, 0});
    Rigidbody* rb = AddBody(ball);

    // The position after step n has moved by n·g·dt², so ten steps give 1 + 2 + ... + 10 = 55 such
    // parts, a fall of about 0.216. Updating the position before the velocity would give 45 parts
    // and fail the check.
    StepFrames(10);
    // Each step adds g·dt to the velocity, then moves by the velocity: 55 g dt² in ten steps.
    EXPECT_NEAR(ball->transform()->position().y, 5 - 9.81f * 0.02f * 0.02f * 55, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.2f, 1e-4f);

    // The ground is 1 high with its centre at y = -0.5, so its top is at 0 and a ball of radius
    // 0.5 rests with its centre at 0.5.
    StepFrames(200);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AVelocitySetEachStepMovesTheBodyByVelocityTimesTime) {
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    AddBody(ship, false, false);
    auto* steer = ship->AddComponent<PhysicsTestSteer>();
    steer->velocity = {2, 0, -1};

    for (int i = 0; i < 60; ++i)
        Engine::Get().Frame(1.0f / 60);

    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s, so ten of the frames
    // run no step. The body covers velocity times one second, however the steps fall on the
    // frames.
    EXPECT_EQ(steer->steps, 50);
    EXPECT_NEAR(ship->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ship->transform()->position().z, -1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, NoStepsWhileTimeIsStopped) {
    GameObject* ball = MakeBall("Ball", {0, 5, 0});
    AddBody(ball);
    // At scale 0 the frames still run but add no simulated time, so the ball stays exactly where
    // it was placed.
    Time::timeScale = 0;
    StepFrames(20);
    EXPECT_EQ(ball->transform()->position().y, 5.0f);
    Time::timeScale = 0.5f;
    StepFrames(2);  // half-speed frames: one step in two frames
    // Two frames of 0.01 scaled seconds make one step, a drop of 9.81 · 0.02² = 0.0039. Time from
    // the stopped frames must not have piled up, or more steps would run here.
    EXPECT_NEAR(ball->transform()->position().y, 5 - 9.81f * 0.02f * 0.02f, 1e-5f);
}

TEST_F(RigidbodyTest, WritingTheTransformOfADynamicBodyMovesItAndKeepsItsVelocity) {
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    Rigidbody* rb = AddBody(ship, false, false);
    rb->SetVelocity({3, 0, 0});
    StepFrames(5);

    // The write goes to the transform, not to the body. The next step has to start from the new
    // place and still add 3 · 0.02 = 0.06 to x, which ends at -9.94.
    ship->transform()->SetPosition({-10, 2, 0});
    StepFrames(1);

    EXPECT_NEAR(ship->transform()->position().x, -10 + 3 * 0.02f, 1e-4f);
    EXPECT_NEAR(ship->transform()->position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->position().x, ship->transform()->position().x, 1e-6f);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, SwitchingKinematicStopsAndReleasesTheBody) {
    GameObject* part = MakeBox("Part", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(part);
    StepFrames(10);
    const float y = part->transform()->position().y;

    // The body is falling at about 1.96 units per second here. Turning kinematic must drop that
    // speed, and the object then holds its height to the last bit.
    rb->isKinematic = true;
    StepFrames(10);
    EXPECT_EQ(part->transform()->position().y, y);
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));

    // Kinematic: the body follows its transform.
    part->transform()->SetPosition({0, 20, 0});
    StepFrames(1);
    EXPECT_EQ(rb->position(), Vector3(0, 20, 0));

    // Released with an instant push, as a wall part that flies off.
    rb->isKinematic = false;
    // With gravity off, the push is the only source of motion after the release, so one step moves
    // the part by exactly the pushed velocity times 0.02.
    rb->useGravity = false;
    rb->AddForce({0, 0, -4}, ForceMode::VelocityChange);
    // VelocityChange shows in the velocity at once, before a step has run.
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, -4));
    StepFrames(1);
    EXPECT_NEAR(part->transform()->position().z, -4 * 0.02f, 1e-5f);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityByTheirOwnRules) {
    struct Case {
        // Force and Acceleration are spread over the step and so carry the factor 0.02; Impulse
        // and VelocityChange act in full. Force and Impulse are divided by the mass. The four
        // results are 0.1, 0.2, 5 and 10.
        ForceMode mode;
        Vector3 expected;  // after one step, for a push of 10 along x on a 2 kg body
    };
    for (const Case& c : {Case{ForceMode::Force, {10.0f / 2 * 0.02f, 0, 0}},
                          Case{ForceMode::Acceleration, {10.0f * 0.02f, 0, 0}},
                          Case{ForceMode::Impulse, {10.0f / 2, 0, 0}},
                          Case{ForceMode::VelocityChange, {10.0f, 0, 0}}}) {
        Engine::Get().Reset();
        GameObject* go = MakeBall("Ball", {0, 0, 0});
        Rigidbody* rb = AddBody(go, false, false);
        // A mass other than 1 is needed to tell Force from Acceleration and Impulse from
        // VelocityChange.
        rb->mass = 2;
        rb->AddForce({10, 0, 0}, c.mode);
        StepFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-5f) << int(c.mode);
        // A force lasts one step only.
        StepFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-5f) << int(c.mode);
    }
}

TEST_F(RigidbodyTest, RotationAndPositionConstraintsHold) {
    struct Case {
        RigidbodyConstraints constraints;
        bool turns;
        bool movesAlongX;
    };
    for (const Case& c :
         {Case{RigidbodyConstraints::None, true, true},
          Case{RigidbodyConstraints::FreezeRotation, false, true},
          Case{RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, false,
               false}}) {
        Engine::Get().Reset();
        // A box dropped half over the edge of a ledge tips over unless its rotation is frozen.
        MakeBox("Ledge", {-5, -0.5f, 0}, {10, 1, 10});
        // The ledge ends at x = 0 with its top at y = 0. The box spans -0.3 to 0.7 and starts 0.1
        // above it, so its centre lies 0.2 beyond the edge and nothing supports it there.
        GameObject* box = MakeBox("Box", {0.2f, 0.6f, 0}, {1, 1, 1});
        Rigidbody* rb = AddBody(box);
        rb->constraints = c.constraints;
        // Adds a spin about y to the tipping, so a frozen rotation is tested against a direct push
        // as well as against contact.
        rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
        rb->AddForce({0.5f, 0, 0}, ForceMode::VelocityChange);

        StepFrames(60);

        const float angle = Mathf::Angle(box->transform()->rotation(), Quaternion(1, 0, 0, 0));
        const std::string name = ConstraintsToText(c.constraints);
        // Frozen axes are compared exactly, not within a tolerance: even a tiny drift of the
        // rotation or of x counts as a failure. Quaternion(1, 0, 0, 0) is the identity, with w
        // first.
        if (c.turns)
            EXPECT_GT(angle, 10.0f) << name;
        else
            EXPECT_EQ(box->transform()->rotation(), Quaternion(1, 0, 0, 0)) << name;
        if (c.movesAlongX)
            EXPECT_GT(box->transform()->position().x, 0.25f) << name;
        else
            EXPECT_EQ(box->transform()->position().x, 0.2f) << name;
    }
}

TEST_F(RigidbodyTest, SpinIsLimitedToTheMaximumAngularVelocity) {
    GameObject* part = MakeBox("Part", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(part, false, false);
    // This push has a length of about 219, far above the limit of 7 that applies when none is set.
    // The length is what gets limited, not each component, and it holds without a step having run.
    rb->AddTorque({120, -180, 35}, ForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-4f);
    rb->maxAngularVelocity = 50;
    // 30 is above the former limit and below the new one, so it passes unchanged only if the
    // raised limit is used.
    rb->SetAngularVelocity({0, 30, 0});
    EXPECT_NEAR(rb->angularVelocity().y, 30.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesAndBodilessCollidersPushDynamicBodies) {
    for (bool withBody : {true, false}) {
        Engine::Get().Reset();
        MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
        AddBody(crate);
        GameObject* pusher = MakeBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
        // Without a body the pusher is a plain collider moved through its transform; the crate
        // must be pushed the same way in both rounds.
        if (withBody)
            AddBody(pusher, true);
        pusher->AddComponent<PhysicsTestMover>()->step = {0.04f, 0, 0};

        StepFrames(100);  // the pusher travels 4 units and meets the crate after about 1

        // The faces start 1 unit apart, so contact comes after about 25 steps of 0.04, and the
        // pusher ends at x = 2. Two unit boxes that touch have centres 1 apart; the bound of 0.95
        // leaves room for a slight overlap but not for passing through.
        EXPECT_GT(crate->transform()->position().x, 1.5f) << withBody;
        EXPECT_GE(crate->transform()->position().x - pusher->transform()->position().x, 0.95f)
            << withBody;
    }
}

TEST_F(RigidbodyTest, SleepAndWake) {
    GameObject* gem = MakeBall("Gem", {0, 3, 0});
    Rigidbody* rb = AddBody(gem);
    StepFrames(2);
    // Put to sleep in mid-air and already falling, so only the sleep can explain that the height
    // stays the same.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    const float y = gem->transform()->position().y;
    StepFrames(5);
    EXPECT_EQ(gem->transform()->position().y, y);
    // Setting a velocity wakes the body. One step of gravity takes about 0.2 off the upward speed
    // of 1, so the gem still rises.
    rb->SetVelocity({0, 1, 0});
    EXPECT_FALSE(rb->IsSleeping());
    StepFrames(1);
    EXPECT_GT(gem->transform()->position().y, y);
}

TEST_F(RigidbodyTest, MovePositionTakesEffectAtTheNextStep) {
    GameObject* gem = MakeBall("Gem", {0, 0, 0});
    Rigidbody* rb = AddBody(gem, true);
    rb->MovePosition({1, 2, 3});
    // The target is only stored until the step, so the transform must still read the old place.
    EXPECT_EQ(gem->transform()->position(), Vector3(0, 0, 0));
    StepFrames(1);
    EXPECT_EQ(gem->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(rb->position(), Vector3(1, 2, 3));
}

TEST_F(RigidbodyTest, ABodyKeepsItsVelocityWhileItsObjectIsInactive) {
    GameObject* bullet = MakeBall("Bullet", {0, 0, 0}, 0.1f, true);
    Rigidbody* rb = AddBody(bullet, false, false);
    rb->SetVelocity({0, 0, 30});
    bullet->SetActive(false);
    // Deactivating takes the body out of the world, yet the component must go on reporting its
    // velocity and hand it back on activation: 30 · 0.02 = 0.6 along z after one step.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0u);
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 30));
    bullet->SetActive(true);
    StepFrames(1);
    EXPECT_NEAR(bullet->transform()->position().z, 0.6f, 1e-5f);
}

TEST_F(RigidbodyTest, ANonPositiveMassIsRaisedWithAWarning) {
    GameObject* go = MakeBall("Ball", {0, 0, 0});
    Rigidbody* rb = AddBody(go, false, false);
    rb->mass = 0;
    // This mode ignores the mass, so the velocity is 1 whatever value the mass was raised to. The
    // warning must be there although no step has run.
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_TRUE(Log::Contains("mass 0 is not positive"));
    EXPECT_EQ(rb->velocity().x, 1.0f);
}

// The same seed gives the same motion, exactly, after a reset.
std::vector<Vector3> RunSeededScene() {
    Engine::Get().Reset();
    // Seeded after the reset and before the first draw. An extra, missing or reordered draw below
    // shifts all the later ones, though both runs would still agree with each other.
    Random::InitState(1234);
    MakeBox("Ground", {0, -0.5f, 0}, {30, 1, 30});
    MakeBox("Zone", {0, 1, 0}, {6, 2, 6}, true);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate their arguments from left to right, so the order of the three draws is
        // fixed by the language; call parentheses would not promise that.
        const Vector3 p{Random::Range(-5.0f, 5.0f), Random::Range(1.0f, 8.0f),
                        Random::Range(-5.0f, 5.0f)};
        GameObject* go = i % 2 ? MakeBall("Ball", p, Random::Range(0.2f, 0.6f))
                               : MakeBox("Crate", p, Vector3(Random::Range(0.3f, 1.0f)));
        Rigidbody* rb = AddBody(go);
        rb->SetVelocity(Random::insideUnitSphere() * 3.0f);
        rb->AddTorque(Random::insideUnitSphere() * 2.0f, ForceMode::VelocityChange);
        bodies.push_back(go);
    }
    // Crosses the ground during the run, from x = -8 by 0.016 in each of 1000 steps to x = 8, and
    // so keeps stirring the bodies instead of letting the scene settle early.
    GameObject* sweeper = MakeBox("Sweeper", {-8, 0.5f, 0}, {1, 1, 8});
    AddBody(sweeper, true);
    sweeper->AddComponent<PhysicsTestMover>()->step = {0.016f, 0, 0};
    StepFrames(1000);
    // Two vectors for each body, position then Euler angles, so an odd index in a failure message
    // points to a rotation. They are plain values and outlive the reset at the start of the next
    // run.
    std::vector<Vector3> out;
    for (GameObject* go : bodies) {
        out.push_back(go->transform()->position());
        out.push_back(Mathf::EulerAngles(go->transform()->rotation()));
    }
    return out;
}

TEST_F(RigidbodyTest, TheSameSeedGivesTheSamePositionsAfterAThousandSteps) {
    const std::vector<Vector3> first = RunSeededScene();
    const std::vector<Vector3> second = RunSeededScene();
    // Stops the test on a mismatch, as the loop indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
}  // namespace orbit::physics_test
