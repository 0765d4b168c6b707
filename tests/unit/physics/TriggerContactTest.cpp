/*
 * Checks when trigger messages are sent, to whom and in which order. Two parameterised suites
 * cover the common paths: a mover that crosses another shape, and a pair that is broken up by
 * disabling, deactivating or destroying one side. The single tests cover sleep, re-enabling,
 * handlers that change colliders during a step, and colliders on child objects. Expected logs are
 * written in the short text form of PhysicsTestTriggerLog, so a number such as the 16 in "E16" is
 * a frame and, at one step per frame, also a physics step.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <functional>

#include "platform/physics/PhysicsWorld.h"
#include "unit/physics/PhysicsTestScene.h"

namespace orbit::physics_test {
namespace {

class TriggerContactTest : public PhysicsTest {};

// A ball of radius 0.5 starts at x = -3.05 and travels 0.1 per step through a 2-wide box at
// the origin: it overlaps from step 16 (x = -1.45) and is clear at step 46 (x = 1.55).
struct CrossingCase {
    const char* name;
    // Builds the mover and the object it crosses.
    std::function<std::pair<GameObject*, GameObject*>()> build;
    // One text for both logs: the two sides must hear the same kinds of message at the same
    // frames.
    const char* expected;
};
ORBIT_NAMED_CASE(CrossingCase)

class TriggerCrossingTest : public PhysicsTest,
                            public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossingTest, EnterStayExitAtTheStepsOfOverlapOnBothObjects) {
    // Some of the movers keep useGravity on; without this they would drop out of the straight
    // path.
    Physics::gravity = {0, 0, 0};
    auto [mover, crossed] = GetParam().build();
    PhysicsTestTriggerLog* moverLog = Listen(mover);
    PhysicsTestTriggerLog* crossedLog = Listen(crossed);

    // The latest exit expected is at step 47, so 60 steps also show that nothing follows it.
    StepFrames(60);

    EXPECT_EQ(moverLog->Kinds(), GetParam().expected);
    EXPECT_EQ(crossedLog->Kinds(), GetParam().expected);
    // Kinds leaves the names out, so they are checked apart; on a failure the full text with names
    // is printed.
    EXPECT_TRUE(moverLog->AllWith(crossed->name)) << moverLog->Text();
    EXPECT_TRUE(crossedLog->AllWith(mover->name)) << crossedLog->Text();
    // The world must have forgotten the pair after the exit, not merely stopped reporting it.
    EXPECT_EQ(PhysicsWorld::Get().triggerPairCount(), 0u);
}

GameObject* Gate() {
    return MakeBox("Gate", {0, 0, 0}, {2, 2, 2}, true);
}

GameObject* KinematicShip(bool perFrame) {
    // Contact begins and ends at |x| = 1.5, the box's half width plus the radius. Starting at
    // -3.05 keeps each position at least 0.05 away from that limit, so rounding can't shift a
    // message by a step.
    GameObject* ball = MakeBall("Ship", {-3.05f, 0, 0});
    AddBody(ball, true);
    auto* mover = ball->AddComponent<PhysicsTestMover>();
    mover->step = {0.1f, 0, 0};
    mover->perFrame = perFrame;
    return ball;
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerCrossingTest,
    ::testing::Values(
        CrossingCase{"DynamicBodyThroughStaticTrigger",
                     [] {
                         GameObject* ball = MakeBall("Ship", {-3.05f, 0, 0});
                         // 5 units per second over 0.02 s is the same 0.1 per step that the
                         // kinematic movers use, so the same frames are expected.
                         AddBody(ball)->SetVelocity({5, 0, 0});
                         return std::pair{ball, Gate()};
                     },
                     "E16 S17..45 X46"},
        CrossingCase{"KinematicBodyMovedInFixedUpdate",
                     [] {
                         return std::pair{KinematicShip(false), Gate()};
                     },
                     "E16 S17..45 X46"},
        // Moved after the frame's step, so each position is seen one step later.
        CrossingCase{"KinematicBodyMovedInUpdate",
                     [] {
                         return std::pair{KinematicShip(true), Gate()};
                     },
                     "E17 S18..46 X47"},
        // A bullet: the trigger rides on a dynamic body and crosses a solid collider.
        CrossingCase{"TriggerOnDynamicBodyThroughSolidCollider",
                     [] {
                         GameObject* bullet = MakeBall("Bullet", {-3.05f, 0, 0}, 0.5f, true);
                         AddBody(bullet, false, false)->SetVelocity({5, 0, 0});
                         return std::pair{bullet, MakeBox("Wall", {0, 0, 0}, {2, 2, 2})};
                     },
                     "E16 S17..45 X46"},
        // Two triggers meet when one of them has a body.
        CrossingCase{"TriggerBodyThroughTrigger",
                     [] {
                         GameObject* bullet = MakeBall("Bullet", {-3.05f, 0, 0}, 0.5f, true);
                         AddBody(bullet, false, false)->SetVelocity({5, 0, 0});
                         return std::pair{bullet, Gate()};
                     },
                     "E16 S17..45 X46"}),
    testcase::ByName());

TEST_F(TriggerContactTest, ShapesWithoutABodyOnEitherSideDoNotMeet) {
    // Runs from x = -3 to 3, right through the gate, so the empty log is not due to a missed
    // overlap.
    GameObject* obstacle = MakeBox("Obstacle", {-3, 0, 0}, {1, 1, 1});
    obstacle->AddComponent<PhysicsTestMover>()->step = {0.1f, 0, 0};
    PhysicsTestTriggerLog* gate = Listen(Gate());
    StepFrames(60);
    EXPECT_EQ(gate->Text(), "");
}

TEST_F(TriggerContactTest, ABodyThatFallsAsleepInsideATriggerKeepsStaying) {
    for (bool ball : {true, false}) {
        Engine::Get().Reset();
        MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        // The zone spans y = 0 to 2 and holds the gem both at its start and at rest, so one enter
        // is expected and no exit.
        PhysicsTestTriggerLog* zone = Listen(MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, true));
        GameObject* gem =
            ball ? MakeBall("Gem", {0, 1.5f, 0}) : MakeBox("Gem", {0, 1.5f, 0}, {1, 1, 1});
        Rigidbody* rb = AddBody(gem);

        int asleepAt = -1;
        for (int frame = 1; frame <= 400; ++frame) {
            StepFrames();
            // Keeps the first frame of sleep only; the check after the loop then shows that the
            // body is asleep at the end too.
            if (asleepAt < 0 && rb->IsSleeping())
                asleepAt = frame;
        }

        // Ends the whole test, because the checks that follow mean nothing for a body that never
        // slept.
        ASSERT_GT(asleepAt, 0) << "never fell asleep; ball " << ball;
        EXPECT_LT(asleepAt, 300) << ball;
        EXPECT_TRUE(rb->IsSleeping()) << "the trigger woke it; ball " << ball;
        EXPECT_NEAR(gem->transform()->position().y, 0.5f, 0.01f) << ball;
        // An unbroken row up to 400 shows that stays go on through the sleep, without a gap or a
        // second enter.
        EXPECT_EQ(zone->Kinds(), "E1 S2..400") << ball;
    }
}

// The ship sits inside a platform; something then takes one of them out of the world.
struct LeaveCase {
    const char* name;
    // Called between frames 3 and 4, so its effect can be seen in the step of frame 4 at the
    // earliest.
    std::function<void(GameObject* ship, GameObject* platform)> act;
    // The two logs are kept apart because the sides may hear different things. "(gone)" stands for
    // a log destroyed together with its object.
    const char* shipLog;
    const char* platformLog;
};
ORBIT_NAMED_CASE(LeaveCase)

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, ExitPolicy) {
    GameObject* platform = MakeBox("Platform", {0, 0, 0}, {4, 1, 4}, true);
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    AddBody(ship, true);
    PhysicsTestTriggerLog* platformLog = Listen(platform);
    // A Ref and not a raw pointer: one case destroys the ship, and the Ref then tests false, where
    // a raw pointer would dangle.
    Ref<PhysicsTestTriggerLog> shipLog = Listen(ship);

    StepFrames(3);
    // By now both logs hold "E1 S2..3". An exit for a collider that was switched off comes at
    // frame 4, while a destroyed one is still seen at frame 4 and then ends without an exit.
    GetParam().act(ship, platform);
    StepFrames(4);

    EXPECT_EQ(shipLog ? shipLog->Kinds() : "(gone)", GetParam().shipLog);
    EXPECT_EQ(platformLog->Kinds(), GetParam().platformLog);
    // Holds for the cases without an exit message as well: the pair is dropped even when nobody is
    // told.
    EXPECT_EQ(PhysicsWorld::Get().triggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{
            "TriggerDisabled",
            [](GameObject*, GameObject* p) { p->GetComponent<BoxCollider>()->SetEnabled(false); },
            "E1 S2..3 X4", "E1 S2..3 X4"},
        LeaveCase{"OtherColliderDisabled",
                  [](GameObject* s, GameObject*) {
                      s->GetComponent<SphereCollider>()->SetEnabled(false);
                  },
                  "E1 S2..3 X4", "E1 S2..3 X4"},
        // An inactive object's components hear nothing; the platform still learns of it.
        LeaveCase{"OtherObjectDeactivated", [](GameObject* s, GameObject*) { s->SetActive(false); },
                  "E1 S2..3", "E1 S2..3 X4"},
        LeaveCase{"TriggerObjectDeactivated",
                  [](GameObject*, GameObject* p) { p->SetActive(false); }, "E1 S2..3 X4",
                  "E1 S2..3"},
        // Destruction happens at the end of frame 4; the step of that frame still sees it.
        LeaveCase{"OtherObjectDestroyed", [](GameObject* s, GameObject*) { Destroy(s); }, "(gone)",
                  "E1 S2..4"},
        LeaveCase{"ColliderComponentDestroyed",
                  [](GameObject* s, GameObject*) { Destroy(s->GetComponent<SphereCollider>()); },
                  "E1 S2..4", "E1 S2..4"}),
    testcase::ByName());

TEST_F(TriggerContactTest, AReenabledColliderEntersAgain) {
    GameObject* platform = MakeBox("Platform", {0, 0, 0}, {4, 1, 4}, true);
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    AddBody(ship, true);
    PhysicsTestTriggerLog* shipLog = Listen(ship);
    auto* box = platform->GetComponent<BoxCollider>();

    StepFrames(2);
    // The exit comes at the next step, frame 3, and frame 4 is silent. Enabling again starts a new
    // pair, so frame 5 brings an enter and not a further stay.
    box->SetEnabled(false);
    StepFrames(2);
    box->SetEnabled(true);
    StepFrames(2);

    EXPECT_EQ(shipLog->Kinds(), "E1 S2 X3 E5 S6");
}

// Closes itself and its neighbour when the ship flies in, as a row of gates does.
class PhysicsTestClosingGate : public Component {
    ORBIT_COMPONENT(PhysicsTestClosingGate)
public:
    Ref<Collider> neighbour;
    void OnTriggerEnter(Collider&) override {
        // Runs while the messages of a step are being handed out, so a collider can go away while
        // messages about it are still waiting.
        GetComponent<Collider>()->SetEnabled(false);
        if (neighbour)
            neighbour->SetEnabled(false);
    }
};

TEST_F(TriggerContactTest, AGateClosedByAnEarlierHandlerOfTheSameStepIsNotEntered) {
    // The gates cover x = -1 to 0 and 0 to 1, and the ship's radius of 0.8 reaches into both. Both
    // enters therefore fall due in the same step.
    GameObject* left = MakeBox("Left", {-0.5f, 0, 0}, {1, 2, 1}, true);
    GameObject* right = MakeBox("Right", {0.5f, 0, 0}, {1, 2, 1}, true);
    left->AddComponent<PhysicsTestClosingGate>()->neighbour = right->GetComponent<Collider>();
    PhysicsTestTriggerLog* rightLog = Listen(right);
    GameObject* ship = MakeBall("Ship", {0, 0, 0}, 0.8f);
    AddBody(ship, true);
    PhysicsTestTriggerLog* shipLog = Listen(ship);

    StepFrames(4);

    // The left gate was made first, so its enter comes first and closes the right one.
    EXPECT_EQ(shipLog->Text(), "E1:Left X2:Left");
    // The right gate's enter is dropped before delivery, so no exit for it may follow either. The
    // ship still hears the left gate, whose own message was already under way, and its exit one
    // step later.
    EXPECT_EQ(rightLog->Text(), "");
}

TEST_F(TriggerContactTest, MessagesOfOneStepFollowTheCollidersCreationOrder) {
    GameObject* ship = MakeBall("Ship", {0, 0, 0}, 0.5f);
    AddBody(ship, true);
    PhysicsTestTriggerLog* shipLog = Listen(ship);
    // Made in the order C, A, B, so a log sorted by name or by position would differ from the
    // expected one.
    MakeBox("C", {0.3f, 0, 0}, {1, 1, 1}, true);
    MakeBox("A", {-0.3f, 0, 0}, {1, 1, 1}, true);
    MakeBox("B", {0, 0.3f, 0}, {1, 1, 1}, true);

    StepFrames(1);
    // Leaves all three in one step, which shows that exits keep the same order as enters.
    ship->transform()->SetPosition({10, 0, 0});
    StepFrames(1);

    // The ship (made first) is "first" of no pair: each trigger is; triggers go in their order.
    EXPECT_EQ(shipLog->Text(), "E1:C E1:A E1:B X2:C X2:A X2:B");
}

TEST_F(TriggerContactTest, AChildColliderReportsToItsBodysObjectToo) {
    Physics::gravity = {0, 0, 0};
    GameObject* ship = GameObject::Create("Ship");
    ship->transform()->SetPosition({-3.05f, 0, 0});
    AddBody(ship)->SetVelocity({5, 0, 0});
    GameObject* sensor = MakeBall("Sensor", {-3.05f, 0, 0}, 0.5f, true);
    // The sensor was placed in world space before this call. An enter at step 16 fits only if it
    // keeps that place under its new parent; with -3.05 added twice it would come much later.
    sensor->transform()->SetParent(ship->transform());
    PhysicsTestTriggerLog* shipLog = Listen(ship);
    PhysicsTestTriggerLog* sensorLog = Listen(sensor);
    MakeBox("Wall", {0, 0, 0}, {2, 2, 2});

    StepFrames(60);

    // The sensor has no body of its own, so its collider belongs to the body of the parent. The
    // ship has no collider and hears the messages only because it holds that body.
    EXPECT_EQ(sensor->GetComponent<SphereCollider>()->attachedRigidbody(),
              ship->GetComponent<Rigidbody>());
    EXPECT_EQ(sensorLog->Kinds(), "E16 S17..45 X46");
    EXPECT_EQ(shipLog->Kinds(), "E16 S17..45 X46");
}

TEST_F(TriggerContactTest, ATriggerThatTurnsSolidEndsItsPairs) {
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* part = MakeBall("Part", {0, 0, 0});
    AddBody(part, true);
    PhysicsTestTriggerLog* partLog = Listen(part);

    StepFrames(2);
    // The shapes still overlap, so it is the change of the flag alone that ends the pair, with an
    // exit at the next step.
    zone->GetComponent<BoxCollider>()->isTrigger = false;
    StepFrames(2);

    EXPECT_EQ(partLog->Kinds(), "E1 S2 X3");
}

}  // namespace
}  // namespace orbit::physics_test
