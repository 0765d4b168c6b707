// What a step looks at and what it leaves alone. Colliders far from every body meet a body on
// the very step it reaches them, however it gets there, queries find them, and their settings
// still count while nothing is near; a collider that joins a moving rig moves with it.

#include <gtest/gtest.h>

#include <functional>

#include "CaseName.h"

#include "platform/physics/PhysicsWorld.h"
#include "unit/physics/PhysicsTestScene.h"

namespace orbit::physics_test {
namespace {

class FarColliderTest : public PhysicsTest {};

struct ArrivalCase {
    const char* name;
    // Sets the ship (a ball of radius 0.5 at the origin) going along +x.
    std::function<void(GameObject* ship)> launch;
    const char* expected;
    bool stopsAtTheWall;
};
ORBIT_NAMED_CASE(ArrivalCase)

class FarArrivalTest : public FarColliderTest, public ::testing::WithParamInterface<ArrivalCase> {};

// Gates 1 wide at x 50.25 and 120.25, a wall from x 200.5 that a dynamic ship stops at.
TEST_P(FarArrivalTest, AShipMeetsFarGatesOnTheStepItReachesThem) {
    Physics::gravity = {0, 0, 0};
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    PhysicsTestTriggerLog* log = Listen(ship);
    MakeBox("Near", {50.25f, 0, 0}, {1, 4, 4}, true);
    MakeBox("Far", {120.25f, 0, 0}, {1, 4, 4}, true);
    MakeBox("Wall", {202.5f, 0, 0}, {4, 4, 4});
    GetParam().launch(ship);

    StepFrames(240);

    EXPECT_EQ(log->Text(), GetParam().expected);
    if (GetParam().stopsAtTheWall) {
        EXPECT_LT(ship->transform()->position().x, 200.1f) << "went through the wall";
    }
}

// The ship's centre after step k is at k (1 a step); it overlaps a gate at c from
// c - 1 < x < c + 1.
INSTANTIATE_TEST_SUITE_P(
    Ways, FarArrivalTest,
    ::testing::Values(
        ArrivalCase{"Kinematic",
                    [](GameObject* ship) {
                        AddBody(ship, true, false);
                        ship->AddComponent<PhysicsTestMover>()->step = {1, 0, 0};
                    },
                    "E50:Near S51:Near X52:Near E120:Far S121:Far X122:Far", false},
        ArrivalCase{"Dynamic",
                    [](GameObject* ship) {
                        AddBody(ship, false, false)->SetVelocity({50, 0, 0});
                    },
                    "E50:Near S51:Near X52:Near E120:Far S121:Far X122:Far", true},
        ArrivalCase{"MovedByCode",
                    [](GameObject* ship) {
                        // A body moved 60 at a time lands inside the far gate at
                        // step 2.
                        AddBody(ship, false, false);
                        ship->AddComponent<PhysicsTestMover>()->step = {60, 0, 0};
                    },
                    "E2:Far X3:Far", false},
        ArrivalCase{"Fast",
                    [](GameObject* ship) {
                        // 50 a step, from the first.
                        AddBody(ship, false, false)->SetVelocity({2500, 0, 0});
                    },
                    "E1:Near X2:Near", false},
        ArrivalCase{
            "PushedByAForce",
            [](GameObject* ship) {
                // 2,500 m/s after the first step: 50 a step.
                AddBody(ship, false, false)->AddForce({125000, 0, 0}, ForceMode::Acceleration);
            },
            "E1:Near X2:Near", false}),
    testcase::ByName());

// A box 1 wide far out at x 500 (and one near the body at the origin, at x 3): each query finds
// the nearer of what it passes, near or far.
struct FarQueryCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float radius;
    const char* hitName;
    float distance;
};
ORBIT_NAMED_CASE(FarQueryCase)

class FarQueryTest : public FarColliderTest, public ::testing::WithParamInterface<FarQueryCase> {};

TEST_P(FarQueryTest, QueriesFindFarCollidersAndTheNearestWins) {
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    AddBody(ship, true, false);
    MakeBox("NearBox", {3, 0, 0}, {1, 1, 1});
    MakeBox("FarBox", {500, 0, 0}, {1, 1, 1});
    StepFrames(2);
    const FarQueryCase& c = GetParam();
    RaycastHit hit;
    const bool found = c.radius > 0
                           ? Physics::SphereCast(c.origin, c.radius, c.direction, hit, 1000)
                           : Physics::Raycast(c.origin, c.direction, hit, 1000);
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->name(), c.hitName);
    // Bullet casts are exact to about 1e-5 of their length.
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Casts, FarQueryTest,
    ::testing::Values(
        FarQueryCase{"RayToTheFarBox", {400, 0, 0}, {1, 0, 0}, 0, "FarBox", 99.5f},
        FarQueryCase{"SphereToTheFarBox", {400, 0, 0}, {1, 0, 0}, 0.25f, "FarBox", 99.25f},
        FarQueryCase{"NearBeforeFar", {1, 0, 0}, {1, 0, 0}, 0, "NearBox", 1.5f},
        FarQueryCase{"FarBeforeNear", {700, 0, 0}, {-1, 0, 0}, 0, "FarBox", 199.5f},
        FarQueryCase{"SphereNearBeforeFar", {1, 0, 0}, {1, 0, 0}, 0.25f, "NearBox", 1.25f}),
    testcase::ByName());

TEST_F(FarColliderTest, AFarColliderMovedByCodeMeetsAShipThatStaysPut) {
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    AddBody(ship, true, false);
    PhysicsTestTriggerLog* log = Listen(ship);
    // Its centre after step k is at 100.25 - k.
    GameObject* gate = MakeBox("Gate", {100.25f, 0, 0}, {1, 1, 1}, true);
    gate->AddComponent<PhysicsTestMover>()->step = {-1, 0, 0};
    StepFrames(110);
    EXPECT_EQ(log->Text(), "E100:Gate S101:Gate X102:Gate");
}

TEST_F(FarColliderTest, SettingsWrittenWhileFarCount) {
    Physics::gravity = {0, 0, 0};
    GameObject* ship = MakeBall("Ship", {0, 0, 0});
    AddBody(ship, true, false);
    PhysicsTestTriggerLog* log = Listen(ship);
    GameObject* gate = MakeBox("Gate", {100, 0, 0}, {1, 1, 1}, true);
    GameObject* block = MakeBall("Block", {300, 0, 0}, 1);
    StepFrames(3);

    // A gate that grows to reach the ship is entered at the next step.
    gate->GetComponent<BoxCollider>()->size = {210, 1, 1};
    StepFrames(2);
    EXPECT_EQ(log->Text(), "E4:Gate S5:Gate");

    // Queries see a far piece's new size and trigger flag at once.
    RaycastHit hit;
    block->GetComponent<SphereCollider>()->radius = 5;
    ASSERT_TRUE(Physics::Raycast({250, 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_NEAR(hit.distance, 45.0f, 1e-3f);
    block->GetComponent<SphereCollider>()->isTrigger = true;
    EXPECT_FALSE(
        Physics::Raycast({250, 0, 0}, {1, 0, 0}, hit, 100, -1, QueryTriggerInteraction::Ignore));
}

// A rig of many parts moved by code at 1 a step; a collider that joins it after it has moved
// for a while moves with it from then on.
struct JoinCase {
    const char* name;
    // Puts a collider named `hitName` on `part`, 5 above it; `loose` is a box that has been in
    // the world, away from the rig, from the start.
    std::function<void(GameObject* part, GameObject* loose)> join;
    const char* hitName;
};
ORBIT_NAMED_CASE(JoinCase)

class MovingRigTest : public FarColliderTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(MovingRigTest, AColliderThatJoinsAMovingRigMovesWithIt) {
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<PhysicsTestMover>()->step = {1, 0, 0};
    GameObject* part = rig;
    for (int i = 0; i < 12; ++i)
        part = GameObject::Create("Part" + std::to_string(i), part->transform());
    MakeBox("Hull", {0, 0, 0}, {1, 1, 1})->transform()->SetParent(rig->transform());
    GameObject* loose = MakeBox("Loose", {0, -50, 0}, {1, 1, 1});
    StepFrames(3);
    GetParam().join(part, loose);
    StepFrames(3);

    // The rig is at x 6; the joined box's top at y 5.5 above it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 20, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider->name(), GetParam().hitName);
    EXPECT_NEAR(hit.distance, 14.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MovingRigTest,
    ::testing::Values(JoinCase{"AddedToAPart",
                               [](GameObject* part, GameObject*) {
                                   part->AddComponent<BoxCollider>()->center = {0, 5, 0};
                               },
                               "Part11"},
                      JoinCase{"Reparented",
                               [](GameObject* part, GameObject* loose) {
                                   loose->transform()->SetParent(part->transform(), false);
                                   loose->transform()->SetLocalPosition({0, 5, 0});
                               },
                               "Loose"}),
    testcase::ByName());

}  // namespace
}  // namespace orbit::physics_test
