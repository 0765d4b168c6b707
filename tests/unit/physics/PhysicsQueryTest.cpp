/*
 * Casts rays and spheres into small scenes and checks which collider is reported, how far away and
 * at which point. Most tests share a stack of four boxes looked at from above, where layer masks
 * and trigger rules decide which box is the first to count. Others build a single object and
 * compare its hit point with the size its scale should give. Queries here run without stepping the
 * simulation, so a change to a transform, layer or active state has to reach the world by the time
 * of the next query.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "unit/physics/PhysicsTestScene.h"

namespace orbit::physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {
protected:
    // A stack of flat boxes under (0, 10, 0), tops at y 8.5 (a trigger), 6.5, 4.5 and 2.5.
    void BuildStack() {
        // The sensor is put on no layer by name, so masks made from the names below pass over it
        // even when triggers count.
        MakeBox("Sensor", {0, 8, 0}, {4, 1, 4}, true);
        On("Gem", MakeBox("Gem", {0, 6, 0}, {4, 1, 4}));
        On("Pool", MakeBox("Pool", {0, 4, 0}, {4, 1, 4}));
        On("Ground", MakeBox("Ground", {0, 2, 0}, {4, 1, 4}));
    }
    // The layer is written after the collider was made, so a query must go by the object's present
    // layer.
    static void On(const char* layer, GameObject* go) { go->layer = LayerMask::NameToLayer(layer); }
};

// One cast straight down the stack: what it may hit, and the box it should report.
struct CastCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    const char* hitName;  // nullptr: no hit
    float top;            // the top of the box hit
};
ORBIT_NAMED_CASE(CastCase)

class SphereCastMaskTest : public PhysicsQueryTest,
                           public ::testing::WithParamInterface<CastCase> {};

TEST_P(SphereCastMaskTest, FirstHitOnTheMaskedLayers) {
    BuildStack();
    const CastCase& c = GetParam();
    // Radius 0 stands for a ray, since a sphere cast of radius 0 finds nothing. Both kinds must
    // choose the same box.
    for (float radius : {0.0f, 0.2f}) {
        RaycastHit hit;
        const bool found =
            radius > 0
                ? Physics::SphereCast({0, 10, 0}, radius, {0, -1, 0}, hit, 20, c.mask, c.triggers)
                : Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, c.mask, c.triggers);
        if (!c.hitName) {
            EXPECT_FALSE(found) << radius;
            // A miss leaves the fresh hit without a collider.
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        ASSERT_TRUE(found) << radius;
        EXPECT_EQ(hit.collider->name(), c.hitName) << radius;
        // The distance is how far the sphere's centre travels, while the point lies on the surface
        // touched. For Gem the ray goes 10 - 6.5 = 3.5 and the sphere 3.3, yet both points are at
        // y 6.5.
        EXPECT_NEAR(hit.distance, 10 - c.top - radius, 1e-3f) << radius;
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f) << radius;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << radius;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, SphereCastMaskTest,
    ::testing::Values(CastCase{"EverythingWithTriggers", LayerMask::kEverything,
                               QueryTriggerInteraction::Collide, "Sensor", 8.5f},
                      CastCase{"EverythingIgnoringTriggers", LayerMask::kEverything,
                               QueryTriggerInteraction::Ignore, "Gem", 6.5f},
                      CastCase{"DropLayers", LayerMask::GetMask({"Pool", "Ground", "Slot"}),
                               QueryTriggerInteraction::Collide, "Pool", 4.5f},
                      CastCase{"GroundOnly", LayerMask::GetMask({"Ground"}),
                               QueryTriggerInteraction::UseGlobal, "Ground", 2.5f},
                      CastCase{"NothingOnTheLayer", LayerMask::GetMask({"Slot"}),
                               QueryTriggerInteraction::Collide, nullptr, 0}),
    testcase::ByName());

TEST_F(PhysicsQueryTest, TheGlobalTriggerSwitchAndTheDistanceLimit) {
    BuildStack();
    RaycastHit hit;
    // With no trigger argument the query follows this global switch, so the same cast finds first
    // the solid Gem and then the Sensor above it.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::SphereCast({0, 10, 0}, 0.2f, {0, -2, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Gem");
    Physics::queriesHitTriggers = true;
    ASSERT_TRUE(Physics::SphereCast({0, 10, 0}, 0.2f, {0, -2, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Sensor");

    // The sphere touches the Sensor after 10 - 8.5 - 0.2 = 1.3, just beyond the limit of 1.2.
    EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, 0.2f, {0, -1, 0}, hit, 1.2f));
    // A direction of no length, a distance of 0 and a sphere of radius 0 are each answered with no
    // hit.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 0));
    EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, 0, {0, -1, 0}, hit));
}

TEST_F(PhysicsQueryTest, CollidersTheQueryStartsInAreNotHit) {
    BuildStack();
    RaycastHit hit;
    // The start is inside Gem, which spans y 5.5 to 6.5, so the next box down is reported.
    ASSERT_TRUE(Physics::Raycast({0, 6, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Pool");
    // The centre is above Gem's top at 6.5, but the sphere reaches down to 6.4. Overlapping at the
    // start is enough to leave a collider out.
    ASSERT_TRUE(Physics::SphereCast({0, 6.6f, 0}, 0.2f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Pool");
}

TEST_F(PhysicsQueryTest, AHitOnABodyNamesItsColliderAndBody) {
    GameObject* gem = MakeBall("Gem", {0, 0, 0});
    auto* second = gem->AddComponent<BoxCollider>();
    // The box's front face is at z 3.5, 6.5 from the ray's start, and the ball behind it at z 0.5.
    // The hit must name this second collider and not just the first one on the body.
    second->center = {0, 0, 3};
    Rigidbody* rb = AddBody(gem, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, second);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), gem->transform());
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// A ray down from y = 10 onto a collider at the origin finds its top.
struct ScaleCase {
    const char* name;
    // Called inside the test body, not when the list of cases is made, so its objects are created
    // after the fixture is set up.
    std::function<GameObject*()> build;
    float top;
};
ORBIT_NAMED_CASE(ScaleCase)

class ColliderScaleTest : public PhysicsQueryTest,
                          public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ColliderScaleTest, TheWorldScaleSizesTheShape) {
    GetParam().build();
    RaycastHit hit;
    // Slightly off the axis, which lowers a round top of radius 0.5 by only about 0.0002, well
    // within the tolerance.
    ASSERT_TRUE(Physics::Raycast({0.01f, 10, 0.01f}, {0, -1, 0}, hit));
    // Round shapes are hit by an iterative method, a few thousandths off.
    EXPECT_NEAR(hit.point.y, GetParam().top, 5e-3f);
}

// Scales an object whose collider already exists, so the shape has to follow the later change.
GameObject* Scaled(GameObject* go, const Vector3& scale) {
    go->transform()->SetLocalScale(scale);
    return go;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderScaleTest,
    ::testing::Values(ScaleCase{"Sphere",
                                [] {
                                    return Scaled(MakeBall("S", {0, 0, 0}), Vector3(2));
                                },
                                1.0f},
                      // A sphere stays round: the largest axis sets the radius.
                      ScaleCase{"SphereNonUniform",
                                [] {
                                    return Scaled(MakeBall("S", {0, 0, 0}), {1, 0.5f, 3});
                                },
                                1.5f},
                      ScaleCase{"BoxWithCentre",
                                [] {
                                    GameObject* go = MakeBox("B", {0, 0, 0}, {1, 2, 1});
                                    // The scale applies to the centre as well as the size: (1 + 2
                                    // / 2) * 3 = 6.
                                    go->GetComponent<BoxCollider>()->center = {0, 1, 0};
                                    return Scaled(go, {1, 3, 1});
                                },
                                6.0f},
                      ScaleCase{"BoxUnderAScaledParent",
                                [] {
                                    GameObject* parent = GameObject::Create("Parent");
                                    parent->transform()->SetLocalScale(Vector3(2));
                                    GameObject* go = MakeBox("B", {0, 0, 0}, {1, 1, 1});
                                    // False keeps the box's local scale at 1, so the parent's 2
                                    // doubles its world size and the top is at 1, not 0.5.
                                    go->transform()->SetParent(parent->transform(), false);
                                    return go;
                                },
                                1.0f},
                      ScaleCase{"CapsuleAlongY",
                                [] {
                                    GameObject* go = GameObject::Create("C");
                                    auto* c = go->AddComponent<CapsuleCollider>();
                                    c->radius = 0.5f;
                                    // The height includes the round ends: 3 * 2 / 2 = 3, with no
                                    // radius added.
                                    c->height = 3;
                                    return Scaled(go, {1, 2, 1});
                                },
                                3.0f},
                      ScaleCase{"CapsuleAlongXIsLowAndWide",
                                [] {
                                    GameObject* go = GameObject::Create("C");
                                    auto* c = go->AddComponent<CapsuleCollider>();
                                    // Lying along x, the capsule takes the y scale on its radius,
                                    // 0.25 * 2 = 0.5. Treated as upright it would reach 4 * 2 / 2
                                    // = 4.
                                    c->direction = CapsuleDirection::X;
                                    c->height = 4;
                                    c->radius = 0.25f;
                                    return Scaled(go, {1, 2, 1});
                                },
                                0.5f}),
    testcase::ByName());

TEST_F(PhysicsQueryTest, ScaleAndActiveChangesAreSeenAtOnce) {
    GameObject* gem = MakeBall("Gem", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    // The radius becomes 0.5 * 0.4 = 0.2, and the move below then puts the top at 3.2.
    gem->transform()->SetLocalScale(Vector3(0.4f));
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-3f);

    gem->transform()->SetPosition({0, 3, 0});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3.2f, 1e-3f);

    gem->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // An inactive object's collider leaves the world's count too, and comes back when it is
    // activated.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
    gem->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));

    // Switching off the collider alone is enough; the object itself stays active.
    gem->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsQueryTest, AResetEmptiesTheWorld) {
    BuildStack();
    AddBody(MakeBall("Ball", {5, 5, 5}));
    // Four boxes in the stack and the ball.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 5u);
    Engine::Get().Reset();
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0u);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace orbit::physics_test
