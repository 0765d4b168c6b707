// Hazards: the knock-back of "ObstacleWall" and its counted contacts, the look and slide of
// "ObstacleSlider", ObstacleMovement's idle and hit movements (started by bullets), and Traps
// running their phases.

#include <cmath>

#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "platform/core/SceneData.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"
#include "scene/PrefabFixture.h"
#include "scene/run/RunFixture.h"
#include "track/ObstacleMovement.h"
#include "track/ObstacleRL.h"
#include "track/Obstacles.h"
#include "track/Traps.h"

namespace runtest {
namespace {

using namespace orbit;

// Base of all hazard cases here: SetUp builds the scene and stops the shooting, so contacts come
// from flying into a piece or from calling Interact() or Hit(). MovementTest and TrapTest derive
// from it and add their own builders.
class ObstacleTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        BuildScene();
        ship->canShoot = false;
    }
    // Left at its default, fields is null and is handed on as null, so the prefab keeps its own
    // values. Anything else is nested under the component's name, as BuildPrefab expects.
    Obstacles* Wall(const Json& fields = {}, const Vector3& at = {0, 0, 40}) {
        GameObject* go = scenetest::BuildPrefab(
            "ObstacleWall", at, fields.is_null() ? Json() : Json{{"Obstacles", fields}});
        Step();
        return go->GetComponent<Obstacles>();
    }
    // The collider tells whether the obstacle can be touched again, since a counted contact
    // switches it off for a moment.
    static bool Solid(Obstacles* o) { return o->GetComponent<Collider>()->enabled(); }
};

TEST_F(ObstacleTest, FlyingIntoAnObstacleThrowsTheShipBackWithEffectsAndItRecovers) {
    Wall({}, {0, 0, 6});
    ParticleManager* particles = ParticleManager::Instance();
    // The pool's free count is noted before the crash. Exactly one spark taken from the pool shows
    // that the effect played once.
    const int freeSparks = ObjectPool::Instance()->FreeCount(particles->ObstacleHitParticle.get());
    // Older vibration records are dropped, so the last one found below belongs to this crash.
    Haptics::ClearRecords();
    int frames = 0;
    // Flies until the contact, for at most 120 frames. The assertion after the loop tells a crash
    // from a timeout.
    while (!ship->ObstacleHit && frames++ < 120)
        Step();
    ASSERT_TRUE(ship->ObstacleHit);
    EXPECT_LT(ship->currentSpeed, 0);
    EXPECT_EQ(ObjectPool::Instance()->FreeCount(particles->ObstacleHitParticle.get()),
              freeSparks - 1);
    EXPECT_TRUE(Tweens::IsTweening(EX_CameraManager::Instance()->Camera.get()));
    ASSERT_FALSE(Haptics::records().empty());
    EXPECT_EQ(Haptics::records().back().kind, HapticRecord::Kind::Constant);
    // The contact sets the negative speed, and one more step is run before the body is expected to
    // move backwards.
    Step();
    EXPECT_LT(ship->playerRb->velocity().z, 0);
    // Two seconds are enough for the knock-back to end and the ship to be back at its full run
    // speed.
    StepSeconds(2);
    EXPECT_FALSE(ship->ObstacleHit);
    EXPECT_FLOAT_EQ(ship->currentSpeed, ship->runSpeed);
}

TEST_F(ObstacleTest, ContactsCountOnceEachAndTheThirdSinksTheObstacle) {
    Obstacles* wall = Wall();
    // Interact() is called directly, so the count depends on the calls and not on the ship's
    // flight. The collider goes off at once, is still off after 0.05 s and is back by 0.15 s,
    // which keeps one crash from counting twice.
    wall->Interact();
    EXPECT_FALSE(Solid(wall));
    EXPECT_FLOAT_EQ(ship->currentSpeed, -35);
    StepSeconds(0.05f);
    EXPECT_FALSE(Solid(wall));
    StepSeconds(0.1f);
    EXPECT_TRUE(Solid(wall));
    wall->Interact();
    // The wait covers the pause of the second contact, so the third one meets a solid obstacle
    // again.
    StepSeconds(0.15f);
    wall->Interact();
    EXPECT_EQ(wall->hitCount(), 3);
    // After the third contact the collider stays off and the obstacle sinks to -5 instead of
    // recovering.
    StepSeconds(0.5f);
    EXPECT_FALSE(Solid(wall));
    EXPECT_FLOAT_EQ(wall->transform()->position().y, -5);
}

TEST_F(ObstacleTest, AnObstacleThatIsNotDestroyedOnHitStaysSolidForEveryContact) {
    Obstacles* wall = Wall({{"DestroyOnHit", false}});
    for (int i = 0; i < 5; ++i) {
        // The speed is restored before each contact, so that -35 has to be written anew by every
        // Interact() and cannot be left over from the last.
        ship->currentSpeed = ship->runSpeed;
        wall->Interact();
        EXPECT_TRUE(Solid(wall));
        EXPECT_FLOAT_EQ(ship->currentSpeed, -35);
    }
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(wall->transform()->position().y, 0);
    // With DestroyOnHit off the contacts are not counted at all, so no number of them adds up to
    // the third that would sink the obstacle.
    EXPECT_EQ(wall->hitCount(), 0);
}

TEST_F(ObstacleTest, TheSliderShowsItsFlaggedLooksAndMovesTheFirstOfWallSpikeSaw) {
    // The flags decide what is visible, and the first one set, in the order wall, spike, saw,
    // decides what moves. With no flag set the saw is still the one selected, although it is
    // hidden.
    const struct {
        bool wall, spike, saw;
        const char* moving;
    } cases[] = {{false, false, false, "SawObs"},
                 {false, true, true, "SpikeObs"},
                 {true, false, true, "WallObs"}};
    float z = 30;
    for (const auto& c : cases) {
        // Raising z inside the call places the sliders at 50, 70 and 90, so they do not share a
        // spot.
        GameObject* go = scenetest::BuildPrefab(
            "ObstacleSlider", {0, 0, z += 20},
            {{"ObstacleRL", {{"Wall", c.wall}, {"Spike", c.spike}, {"Saw", c.saw}}}});
        Step();
        auto* slider = go->GetComponent<ObstacleRL>();
        EXPECT_EQ(slider->WallObs->activeSelf(), c.wall);
        EXPECT_EQ(slider->SpikeObs->activeSelf(), c.spike);
        EXPECT_EQ(slider->SawObs->activeSelf(), c.saw);
        EXPECT_EQ(slider->SelectedObstacle->name, c.moving);
        const float start = slider->SelectedObstacle->transform()->localPosition().x;
        // The slider may start on either side, so only the distance of 3 is fixed. The later check
        // expects the opposite side of whichever start was found.
        EXPECT_FLOAT_EQ(std::fabs(start), 3);
        StepSeconds(5);  // the longest wait (1 s) and one crossing (4 s)
        EXPECT_NEAR(slider->SelectedObstacle->transform()->localPosition().x, -start, 0.6f);
    }
}

// Movers are built from bare objects instead of a prefab, so each case sets just the fields it
// needs.
class MovementTest : public ObstacleTest {
protected:
    ObstacleMovement* Mover(const Vector3& at, const Json& fields) {
        GameObject* go = GameObject::Create("Mover");
        go->transform()->SetPosition(at);
        auto* m = go->AddComponent<ObstacleMovement>();
        // The fields are applied after the component is added but before the first Step, so the
        // movement starts from this position with its final settings.
        SceneData::ApplyFields(*m, fields, "fixture");
        Step();
        return m;
    }
    // Turns a time into the share of the way covered, from 0 to 1 and back. For t = 2 and a length
    // of 1.5 the ping-pong value is 1, so the share is 2/3.
    static float Expected(float t, float length) {
        return ObstacleMovement::PingPong(t, length) / length;
    }
};

TEST_F(MovementTest, PingPongRunsUpAndDownAndNeverGoesNegative) {
    const struct {
        float t, expected;
    } cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {2.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ObstacleMovement::PingPong(c.t, 1), c.expected, 1e-5f) << c.t;
    // A zero length has nothing to swing over and must give 0, not the undefined result of a
    // remainder by zero.
    EXPECT_FLOAT_EQ(ObstacleMovement::PingPong(3, 0), 0);
}

TEST_F(MovementTest, TheIdleMovementSwingsBetweenStartAndTargetKeepingItsHeight) {
    ObstacleMovement* m =
        Mover({1, 2, 50}, {{"hasIdleMovement", true}, {"target", {4, 0, 6}}, {"targetTime", 1.5f}});
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.4f);
        // The swing follows the global clock and not the mover's age, so the expected place is
        // worked out from Time::time. The target is an offset from the start: x runs from 1 to 5
        // and z from 50 to 56, each with a tolerance of 3% of its span.
        const float f = Expected(Time::time, 1.5f);
        const Vector3 p = m->transform()->position();
        EXPECT_NEAR(p.x, 1 + 4 * f, 0.12f);
        EXPECT_NEAR(p.z, 50 + 6 * f, 0.18f);
        EXPECT_FLOAT_EQ(p.y, 2);
    }
}

TEST_F(MovementTest, AHitFreezesTheIdleDepthPushesAlongItsDepthAndTheSwingWins) {
    ObstacleMovement* m = Mover({0, 0, 50}, {{"hasIdleMovement", true},
                                             {"target", {2, 0, 3}},
                                             {"targetTime", 1},
                                             {"hasHitMovement", true},
                                             {"movementDir", {-3, 0, 4}},
                                             {"movementSpeedZ", 8},
                                             {"movementTimeX", 0.5f},
                                             {"stopAllMovementOnDistanceComplete", true}});
    // The idle swing runs first, so the hit has a movement to take over. Idle x stays between 0
    // and 2, so a negative x later can come only from the hit.
    StepSeconds(0.3f);
    m->Hit();
    const float z = m->transform()->position().z;
    // At speed 8 the push covers about 1.6 in 0.2 s, more than the 1 asked for below.
    StepSeconds(0.2f);
    EXPECT_GT(m->transform()->position().z, z + 1);  // pushed, not swung back by the idle leg
    EXPECT_LT(m->transform()->position().x, 0);      // the hit swing toward -3 set x last
    // The depth of 4 takes about half a second at speed 8, so the distance is complete well within
    // this second. From then on the position must not change at all, which is why the last
    // comparison is exact.
    StepSeconds(1);
    EXPECT_TRUE(m->isDistanceComplete);
    const Vector3 stopped = m->transform()->position();
    EXPECT_GT(stopped.z, 54 - 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(m->transform()->position(), stopped);
}

TEST_F(MovementTest, ABulletStartsTheHitMovementOnlyOfADamageableObjectNotTaggedObstacle) {
    const struct {
        const char* tag;
        bool damageable;
        bool starts;
    } cases[] = {{"Untagged", true, true}, {"Obstacle", true, false}, {"Untagged", false, false}};
    // Undoes the fixture's setting, because here real bullets have to reach the targets.
    ship->canShoot = true;
    float x = -3;
    std::vector<ObstacleMovement*> movers;
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("Target");
        go->tag = c.tag;
        go->transform()->SetPosition({x, 1, 5});
        x += 3;
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2.5f, 3, 1};
        if (c.damageable)
            go->AddComponent<ProbePiece>();
        auto* m = go->AddComponent<ObstacleMovement>();
        m->hasHitMovement = true;
        m->isTaked = true;  // stands still, so only the flag tells
        movers.push_back(m);
    }
    for (float at : {-3.0f, 0.0f, 3.0f}) {
        shipObject->transform()->SetPosition({at, 1, 0});
        // A kinematic body holds the ship in the lane it was just moved to, so its bullets go at
        // one target for the whole 1.2 s.
        ship->playerRb->isKinematic = true;
        StepSeconds(1.2f);
    }
    // The movers were added in the order of the table, so one index serves both.
    for (size_t i = 0; i < movers.size(); ++i)
        EXPECT_EQ(movers[i]->isHit, cases[i].starts) << i;
    // The probe must have recorded the bullet as well: starting the movement does not swallow the
    // damage.
    EXPECT_FALSE(movers[0]->GetComponent<ProbePiece>()->hits.empty());
}

class TrapTest : public ObstacleTest {
protected:
    // Does not step, unlike the other builders, so the times in a case count from the trap's very
    // first frame and include its start delay.
    Traps* Trap(const Json& phases, float startDelay) {
        GameObject* go = GameObject::Create("Trap");
        go->transform()->SetPosition({0, 0, 80});
        auto* trap = go->AddComponent<Traps>();
        SceneData::ApplyFields(*trap, {{"Phases", phases}, {"startDelay", startDelay}}, "fixture");
        return trap;
    }
};

TEST_F(TrapTest, PhasesRunInOrderEachWithItsPauseAndRepeatFromTheFirst) {
    Traps* trap = Trap({{{"mode", "move"}, {"vector", {2, 0, 0}}, {"time", 0.5f}, {"delay", 0.25f}},
                        {{"mode", "rotate"},
                         {"vector", {0, 90, 0}},
                         {"time", 0.5f},
                         {"easeType", "InOutQuad"},
                         {"delay", 0.25f}}},
                       0.5f);
    Transform* t = trap->transform();
    // Still inside the start delay of 0.5 s, so nothing has moved and the first phase is next.
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(t->position().x, 0);
    EXPECT_EQ(trap->nextPhase(), 0);
    // Now at 1.15 s: the move ran from 0.5 to 1.0 and its pause lasts until 1.25. The index
    // already points at the second phase during the pause.
    StepSeconds(0.6f + 0.1f);  // first move done, in its pause
    EXPECT_NEAR(t->position().x, 2, 1e-4f);
    EXPECT_EQ(trap->nextPhase(), 1);
    // At 1.9 s the turn, from 1.25 to 1.75, is complete and its pause is almost over.
    StepSeconds(0.75f);  // the turn and its pause
    EXPECT_NEAR(t->eulerAngles().y, 90, 0.01f);
    // At 2.7 s the first phase has run again, from 2.0 to 2.5. Its vector is added to the current
    // place, so x becomes 4 and does not return to 2.
    StepSeconds(0.8f);  // the move again: moves add up
    EXPECT_NEAR(t->position().x, 4, 1e-4f);
    EXPECT_EQ(trap->nextPhase(), 1);
}

TEST_F(TrapTest, AnEmptyListIsNamedInTheLogAndAnExplodePhaseEndsTheLoop) {
    Traps* empty = Trap(Json::array(), 0.2f);
    // The explode phase sits between two equal moves. Stopping at z 81 with the index at 2 shows
    // that it ran and that the move after it did not.
    Traps* bursting = Trap({{{"mode", "move"}, {"vector", {0, 0, 1}}, {"time", 0.2f}},
                            {{"mode", "explode"}},
                            {{"mode", "move"}, {"vector", {0, 0, 1}}, {"time", 0.2f}}},
                           0);
    StepSeconds(2);
    // Both traps share the name "Trap", so a count of one means the trap with phases was not
    // reported.
    EXPECT_EQ(LogLines("'Trap' has no phases"), 1);
    EXPECT_EQ(empty->transform()->position(), Vector3(0, 0, 80));
    EXPECT_NEAR(bursting->transform()->position().z, 81, 1e-4f);
    EXPECT_EQ(bursting->nextPhase(), 2);
}

}  // namespace
}  // namespace runtest
