/*
 * Checks the object pool, the camera rig and the delayed-call helper by stepping the engine with
 * fixed frame times. The pool tests draw copies of a template, return them at once or after a
 * delay, and watch the free count and the order of reuse. The camera tests move a ship for the rig
 * to follow and send the camera between stations, with frame counts worked out from the durations.
 * Timing results therefore depend on the 1/60 s frame of the fixture or on an explicit 0.02 s
 * physics step.
 */
#include "SpineFixture.h"
#include "director/EX_CameraManager.h"
#include "director/EX_TimeManager.h"
#include "framework/ObjectPool.h"
#include "platform/tween/Tweens.h"

namespace spine_test {
namespace {

using orbit::GameObject;
using orbit::Vector3;

class PoolTest : public SpineTest {
protected:
    // The owner stays inactive until its list is filled, because the pool makes its copies when it
    // first becomes active. The tests rely on the full free count straight after this returns,
    // with no frame in between.
    ObjectPool* MakePool(std::vector<std::pair<GameObject*, int>> entries) {
        GameObject* go = GameObject::Create("Pool Owner");
        go->SetActive(false);
        auto* pool = go->AddComponent<ObjectPool>();
        for (auto [t, n] : entries)
            pool->objectsToPool.push_back({t, n});
        go->SetActive(true);
        return pool;
    }
    GameObject* Template(const std::string& name) {
        GameObject* t = GameObject::Create(name);
        // Away from the origin, so a copy found at zero was placed there and did not just inherit
        // the template's position.
        t->transform()->SetPosition({5, 5, 5});
        return t;
    }
};

TEST_F(PoolTest, HandsOutOldestFirstAndGrowsWhenDry) {
    GameObject* bullet = Template("Bullet");
    ObjectPool* pool = MakePool({{bullet, 10}});
    EXPECT_EQ(pool->FreeCount(bullet), 10);
    std::vector<GameObject*> out;
    // Ten draws empty the pool and the eleventh has to make a new copy.
    for (int i = 0; i < 11; ++i)
        out.push_back(pool->GetPooledObject(bullet, {0, 0, 0}, {1, 0, 0, 0}, nullptr));
    EXPECT_EQ(pool->FreeCount(bullet), 0);
    for (GameObject* go : out) {
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->name, "Bullet");
    }
    for (GameObject* go : out)
        pool->ReturnToPool(go, 0);
    // The extra copy stays with the pool, so the count ends one above the configured 10.
    EXPECT_EQ(pool->FreeCount(bullet), 11);
    EXPECT_EQ(pool->GetPooledObject(bullet, nullptr), out[0]);  // first in, first out
}

// The free list is a ring: oldest first must hold once it has wrapped round, and when a copy
// made while the pool was dry comes back to a full, wrapped ring.
TEST_F(PoolTest, OldestFirstAcrossTheRingAndAsItGrows) {
    GameObject* bullet = Template("Bullet");
    ObjectPool* pool = MakePool({{bullet, 2}});
    const auto take = [&] { return pool->GetPooledObject(bullet, nullptr); };
    GameObject* first = take();
    // The returned copy queues behind the one not yet used, so the next draws give second and then
    // first.
    pool->ReturnToPool(first, 0);
    GameObject* second = take();
    EXPECT_NE(second, first);
    EXPECT_EQ(take(), first);
    // Both copies are out by now, so this one is newly made.
    GameObject* extra = take();
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_NE(extra, first);
    EXPECT_NE(extra, second);
    // Three copies return to a ring built for two, so it must grow while its start is no longer at
    // slot 0, without disturbing the order.
    for (GameObject* go : {second, extra, first})
        pool->ReturnToPool(go, 0);
    EXPECT_EQ(pool->FreeCount(bullet), 3);
    for (GameObject* go : {second, extra, first})
        EXPECT_EQ(take(), go);
}

TEST_F(PoolTest, PlacementFormsAndSameNamedTemplates) {
    GameObject* a = Template("Spark");
    GameObject* b = Template("Spark");
    GameObject* c = Template("Smoke");
    ObjectPool* pool = MakePool({{a, 1}, {b, 1}, {c, 1}});
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 2, 3});
    GameObject* copy = pool->GetPooledObject(c, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // Drawing with only a parent puts the copy at the parent's origin, not at the template's (5,
    // 5, 5).
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 0, 0));
    pool->ReturnToPool(copy, 0);
    // This is the world position: had the copy kept its place under the parent, it would read (1,
    // 2, 3).
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 0));
    EXPECT_FALSE(copy->activeSelf());
    // Returns go to the first entry with the name.
    GameObject* fromB = pool->GetPooledObject(b, {0, 0, 0}, {1, 0, 0, 0}, nullptr);
    pool->ReturnToPool(fromB, 0);
    // The unused copy of a plus the one drawn from b make 2, while b's own list stays empty.
    EXPECT_EQ(pool->FreeCount(a), 2);
    EXPECT_EQ(pool->FreeCount(b), 0);
}

TEST_F(PoolTest, DelayedReturnUnlistedTemplatesAndDoubleReturns) {
    GameObject* t = Template("Bullet");
    ObjectPool* pool = MakePool({{t, 1}});
    GameObject* copy = pool->GetPooledObject(t, nullptr);
    pool->ReturnToPool(copy, 0.5f);
    // 0.5 s is 30 frames. The checks stand at 29 and 31, so rounding in the summed frame times
    // cannot decide the result.
    Frames(29);
    EXPECT_TRUE(copy->activeSelf());
    Frames(2);
    EXPECT_FALSE(copy->activeSelf());
    // The copy is already free. Listing it again would let two later draws share one object, so
    // the count must stay at 1.
    pool->ReturnToPool(copy, 0);
    EXPECT_EQ(pool->FreeCount(t), 1);
    EXPECT_TRUE(orbit::Log::Contains("returned twice"));
    // An unlisted template gives null and a log line; only listed ones grow on demand.
    EXPECT_EQ(pool->GetPooledObject(Template("Stranger"), nullptr), nullptr);
    EXPECT_TRUE(orbit::Log::Contains("'Stranger' is not listed"));
}

class CameraRigTest : public SpineTest {
protected:
    void SetUp() override {
        // The base set-up resets the engine, so it has to run before any object is created here.
        SpineTest::SetUp();
        rig = GameObject::Create("Rig")->AddComponent<EX_CameraManager>();
        rig->CameraParent = rig->transform();
        cam = GameObject::Create("Camera", rig->transform())->transform();
        rig->Camera = cam;
        ship = GameObject::Create("Ship")->transform();
        rig->target = ship;
        // Station i sits at (0, 10 + i, -10 - i) with a pitch of 20 + 5i degrees. The glide test
        // expects Run to use station 1, at 11 and 25 degrees, and Finish station 2, at 12 and 30
        // degrees.
        for (int i = 0; i < 3; ++i) {
            auto* marker =
                GameObject::Create("Station" + std::to_string(i), rig->transform())->transform();
            marker->SetLocalPosition({0, float(10 + i), float(-10 - i)});
            marker->SetLocalEulerAngles({float(20 + 5 * i), 0, 0});
            rig->CameraPositions.emplace_back(marker);
        }
        Frames(1);
    }
    EX_CameraManager* rig = nullptr;
    orbit::Transform* cam = nullptr;
    orbit::Transform* ship = nullptr;
};

TEST_F(CameraRigTest, FollowClosesAFractionPerPhysicsStep) {
    // The ship is 10 away, so a speed of 0.35 moves the rig 3.5. The fraction is held between 0
    // and 1: 2.0 lands on the ship without overshooting, and -1.0 does not back away.
    const struct {
        float speed;
        float afterOne;
    } cases[] = {{0.35f, 3.5f}, {2.0f, 10.0f}, {-1.0f, 0.0f}};
    for (auto c : cases) {
        rig->transform()->SetPosition({0, 0, 0});
        ship->SetPosition({0, 0, 10});
        rig->smoothedSpeed = c.speed;
        orbit::Engine::Get().Frame(0.02f);  // exactly one physics step
        EXPECT_NEAR(rig->transform()->position().z, c.afterOne, 1e-4f) << c.speed;
    }
    rig->transform()->SetPosition({0, 0, 0});
    rig->smoothedSpeed = 0.35f;
    orbit::Engine::Get().Frame(0.02f);
    orbit::Engine::Get().Frame(0.02f);
    // Each step leaves 65% of the gap: 10, then 6.5, then 4.225.
    EXPECT_NEAR(10 - rig->transform()->position().z, 4.225f, 1e-3f);  // 6.5 after one step
    rig->canFollow = false;
    const Vector3 held = rig->transform()->position();
    ship->SetPosition({0, 0, 50});
    Frames(10);
    EXPECT_EQ(rig->transform()->position(), held);
}

TEST_F(CameraRigTest, GlideReachesTheStationAndAShakeCompletesIt) {
    rig->ChangeCamState(CameraState::Finish, 0.35f);
    EXPECT_EQ(rig->currentCameraState, CameraState::Finish);
    Frames(21);  // 0.35 s
    EXPECT_NEAR(glm::distance(cam->localPosition(), Vector3(0, 12, -12)), 0, 1e-4f);
    EXPECT_NEAR(cam->localEulerAngles().x, 30, 1e-3f);

    rig->ChangeCamState(CameraState::Run, 0.35f);
    // Five of the glide's 21 frames, so the shake starts while the camera is still between
    // stations. If the glide were not completed first, the shake would end at that halfway point.
    Frames(5);
    rig->CamShake(0.3f, 0.2f, 40, 90);
    // The glide jumped to its end; the shake plays on top and ends where it began.
    Frames(19);
    EXPECT_NEAR(glm::distance(cam->localPosition(), Vector3(0, 11, -11)), 0, 1e-4f);
    EXPECT_NEAR(cam->localEulerAngles().x, 25, 1e-3f);
}

TEST_F(SpineTest, CallAfterRunsOnTheTweenClockAndTheAnchorSetsTheFrameRate) {
    // Set to another value first, so that the 60 below must come from the call.
    orbit::Time::targetFrameRate = -1;
    int calls = 0;
    EX_TimeManager::CallAfter(1.0f, [&] { ++calls; });
    EXPECT_EQ(orbit::Time::targetFrameRate, 60);
    EXPECT_EQ(EX_TimeManager::Instance()->gameObject()->name, "EX_TimeManager (Singleton)");
    Frames(59);
    EXPECT_EQ(calls, 0);
    // Frames at time scale 0 add nothing to the delay. The 59 before and the one after make up the
    // full second.
    orbit::Time::timeScale = 0;
    Frames(30);
    EXPECT_EQ(calls, 0);
    orbit::Time::timeScale = 1;
    Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace spine_test
