// The shot timer, the gun-slot cycle with its damage from "GemsInSlot", the HUD icons a shot
// touches, and the bullets' flight, hits and time-out.

#include <algorithm>

#include "framework/DPManager.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "platform/core/Prefabs.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "runner/BulletBehaviour.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/run/RunFixture.h"

namespace runtest {
namespace {

// The ship's base fire rate is the design parameter's default (no stored override here).
float BaseRate() {
    return DPManager::Instance()->BaseFireRate;
}

using namespace orbit;

// The tests set shootTimer to 1 to fire on the next Step. Several open canShoot for that one Step,
// so that no further shot disturbs the counts.
class ShootingTest : public RunFixture {
protected:
    // Callers take this list before and after a Step; pointers missing from the first are the
    // newly fired bullets.
    std::vector<BulletBehaviour*> FlyingBullets() const {
        std::vector<BulletBehaviour*> out;
        for (BulletBehaviour* b : FindObjectsOfType<BulletBehaviour>()) {
            if (!b->isHit)
                out.push_back(b);
        }
        return out;
    }
    // The frames at which BulletIndex moved on, over `frames` frames.
    std::vector<int> ShotFrames(int frames) {
        // A shot is seen as a change of BulletIndex, so two shots in one frame would be logged as
        // one.
        std::vector<int> shots;
        int index = ship->BulletIndex;
        for (int f = 1; f <= frames; ++f) {
            Step();
            if (ship->BulletIndex != index) {
                shots.push_back(f);
                index = ship->BulletIndex;
            }
        }
        return shots;
    }
    // Gives the director four bullet icons, each with a marker as child 0 and a label.
    void AddBulletIcons() {
        director->Bullets.clear();
        for (int i = 0; i < 4; ++i) {
            GameObject* icon = GameObject::Create("Bullet " + std::to_string(i));
            // The marker has to be created before the label, because MarkerShown reads child 0.
            GameObject::Create("Marker", icon->transform());
            GameObject::Create("Label", icon->transform())->AddComponent<Text>();
            director->Bullets.emplace_back(icon);
        }
    }
    static bool MarkerShown(const Ref<GameObject>& icon) {
        return icon->transform()->GetChild(0)->gameObject()->activeSelf();
    }
};

TEST_F(ShootingTest, AtTheBaseRateAShotLeavesEvery55Frames) {
    BuildScene();
    ASSERT_FLOAT_EQ(stats->BulletRate(), BaseRate());
    ship->canMove = false;
    // At 60 frames and 1.1 shots a second an interval is 54.5 frames, which takes 55 whole ones.
    // Each gap must be 55, so the part left over is not carried to the next shot; carried, it
    // would make some gaps 54. Four seconds hold the shots at 29, 84, 139 and 194.
    const std::vector<int> shots = ShotFrames(60 * 4);
    ASSERT_GE(shots.size(), 3u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i] - shots[i - 1], 55) << "between shots " << i - 1 << " and " << i;
    // The timer climbs from 0.5 for 28 frames and fires on the next.
    EXPECT_EQ(shots[0], 29);
}

TEST_F(ShootingTest, GunSlotsFireInTurnWithTheDamageOfTheirStoredGems) {
    // The first four numbers belong to the guns, and a shot deals its slot's number plus 1: 2
    // gives 3, 0 gives 1, 5 gives 6.
    Store::Current().SetString("GemsInSlot", "2,0,5,0,1,3");
    BuildScene();
    ship->canMove = false;
    std::vector<float> damages;
    std::vector<int> indices;
    for (int shot = 0; shot < 5; ++shot) {
        if (shot == 4)  // the slots are read at every shot
            Store::Current().SetString("GemsInSlot", "7,0,5,0,1,3");
        ship->shootTimer = 1;
        const std::vector<BulletBehaviour*> before = FlyingBullets();
        Step();
        // Read after the shot, the index already names the next slot, so the fourth shot wraps it
        // to 0.
        indices.push_back(ship->BulletIndex);
        for (BulletBehaviour* b : FlyingBullets()) {
            if (std::find(before.begin(), before.end(), b) == before.end())
                damages.push_back(b->Damage);
        }
    }
    // The fifth shot comes from slot 0 again and deals 7 + 1 = 8; a list kept from the first shot
    // would give 3.
    EXPECT_EQ(damages, (std::vector<float>{3, 1, 6, 1, 8}));
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(ShootingTest, AShotSwellsItsIconAndMovesTheMarkerAFewFramesLater) {
    BuildScene();
    AddBulletIcons();
    // The icons have to be in the director before this call; afterwards the marker must stand on
    // slot 0, the first to fire.
    director->SetBulletUI();
    ship->canMove = false;
    ASSERT_TRUE(MarkerShown(director->Bullets[0]));
    ship->shootTimer = 1;
    Step();
    Step(3);
    EXPECT_GT(director->Bullets[0]->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(MarkerShown(director->Bullets[0]));
    // 0.3 of a shot interval at 1.1 shots per second is 0.27 s.
    StepSeconds(0.3f);
    // About 0.35 s have passed since the shot: beyond the 0.27 s of the marker's move, but short
    // of the 0.91 s to the next shot, which would move it on again.
    EXPECT_FALSE(MarkerShown(director->Bullets[0]));
    EXPECT_TRUE(MarkerShown(director->Bullets[1]));
    EXPECT_EQ(director->Bullets[0]->transform()->localScale(), Vector3(1));
    EXPECT_EQ(director->Bullets[0]->GetComponentInChildren<Text>()->text, "1");
}

TEST_F(ShootingTest, BulletsLookStrongerAsTheFireRateGatesAddUp) {
    BuildScene();
    ship->canMove = false;
    ship->canShoot = false;
    struct Look {
        // The last field holds the trail's blue minus its red, so a larger number means a bluer
        // trail.
        float scale, trailWidth, trailTime, blue;
    };
    std::vector<Look> looks;
    // No gates, a few, many, and past the point of full power.
    for (const float total : {0.0f, 10.0f, 60.0f, 500.0f}) {
        // Written straight to the total, past the multiplier and the cap per gate that
        // SetGateValue applies.
        stats->GateFireRateValue = total;
        const std::vector<BulletBehaviour*> before = FlyingBullets();
        ship->canShoot = true;
        ship->shootTimer = 1;
        Step();
        ship->canShoot = false;
        BulletBehaviour* fired = nullptr;
        for (BulletBehaviour* b : FlyingBullets()) {
            if (std::find(before.begin(), before.end(), b) == before.end())
                fired = b;
        }
        ASSERT_NE(fired, nullptr) << "no bullet at a total of " << total;
        GameObject* look = fired->BulletList[0].get();
        ASSERT_TRUE(look->activeSelf());
        const TrailRenderer* trail = fired->GetComponent<TrailRenderer>();
        ASSERT_NE(trail, nullptr);
        looks.push_back({look->transform()->localScale().x, trail->startWidth, trail->time,
                         trail->startColor.b - trail->startColor.r});
    }
    for (size_t i = 1; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        // Equal neighbours are allowed because the look may stop growing at full power; the strict
        // checks below name the places where it must differ.
        EXPECT_GE(looks[i].scale, looks[i - 1].scale);
        EXPECT_GE(looks[i].trailWidth, looks[i - 1].trailWidth);
        EXPECT_GE(looks[i].trailTime, looks[i - 1].trailTime);
        EXPECT_GE(looks[i].blue, looks[i - 1].blue);
    }
    EXPECT_FLOAT_EQ(looks[0].scale, 1.0f);
    EXPECT_GT(looks[1].scale, looks[0].scale) << "the first gates already show";
    EXPECT_GT(looks[3].scale, 1.5f);
    EXPECT_GT(looks[3].trailWidth, 2 * looks[0].trailWidth);
    EXPECT_GT(looks[3].blue, 0.5f) << "full power is the fire-rate blue";
    EXPECT_FLOAT_EQ(BulletBehaviour::Power(500, 120), 1.0f);
}

TEST_F(ShootingTest, BulletsPassObstaclesAndUndamageablePiecesAndStrikeTheFirstDamageable) {
    BuildScene();
    ship->canMove = false;
    ship->canShoot = false;
    // The curve's value is added to the base range, which counts seconds of flight, so 2 more
    // seconds keep the bullet from timing out before the target.
    stats->BulletRangeCurve = AnimationCurve::Constant(0, 2000, 2);  // a long flight
    const Vector3 muzzle = ship->BulletSpawnPos->transform()->position();
    // The pieces stand in line at 6, 10 and 16 from the muzzle, so the bullet meets the two it
    // must ignore before the one it must strike.
    ProbePiece* obstacle = AddProbe(muzzle + Vector3(0, 0, 6), "Obstacle");
    GameObject* plain = GameObject::Create("Pickup");
    plain->transform()->SetPosition(muzzle + Vector3(0, 0, 10));
    plain->AddComponent<BoxCollider>()->isTrigger = true;
    ProbePiece* target = AddProbe(muzzle + Vector3(0, 0, 16));
    // The new pieces get a frame to start before the haptic records and the pool count are taken
    // as the baseline.
    Step();
    Haptics::ClearRecords();
    const int freeBefore = ObjectPool::Instance()->FreeCount(bulletTemplate);
    ship->canShoot = true;
    ship->shootTimer = 1;
    Step();
    ship->canShoot = false;
    StepSeconds(1);
    EXPECT_TRUE(obstacle->hits.empty());
    // The bullet strikes once and deals 1, the damage of an empty slot.
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0], 1);
    ASSERT_FALSE(Haptics::records().empty());
    EXPECT_EQ(Haptics::records().back().preset, HapticPreset::Selection);
    EXPECT_EQ(ObjectPool::Instance()->FreeCount(bulletTemplate), freeBefore);
    // The spark plays through the pool: one of its copies is out.
    EXPECT_EQ(
        ObjectPool::Instance()->FreeCount(ParticleManager::Instance()->BulletHitParticle.get()), 1);
}

TEST_F(ShootingTest, ABulletThatTimesOutGoesBackQuietly) {
    BuildScene();
    ship->canMove = false;
    ship->canShoot = false;
    Step();
    Haptics::ClearRecords();
    const int freeBefore = ObjectPool::Instance()->FreeCount(bulletTemplate);
    ship->canShoot = true;
    ship->shootTimer = 1;
    Step();
    ship->canShoot = false;
    EXPECT_EQ(ObjectPool::Instance()->FreeCount(bulletTemplate), freeBefore - 1);
    // The extra 0.05 s, three frames, covers the rounding of the flight time to whole frames.
    StepSeconds(stats->BulletRange() + 0.05f);
    EXPECT_EQ(ObjectPool::Instance()->FreeCount(bulletTemplate), freeBefore);
    // The records were cleared before the shot, so this also shows that firing alone gives no
    // haptic.
    EXPECT_TRUE(Haptics::records().empty());
    // Both copies of the spark are in the pool, against one after a strike, so a time-out plays
    // none.
    EXPECT_EQ(
        ObjectPool::Instance()->FreeCount(ParticleManager::Instance()->BulletHitParticle.get()), 2);
}

TEST_F(ShootingTest, ABulletShowsTheLookOfTheStoredShip) {
    Store::Current().SetInt("ShipIndex", 3);
    BuildScene();
    ship->canMove = false;
    ship->shootTimer = 1;
    Step();
    const std::vector<BulletBehaviour*> flying = FlyingBullets();
    ASSERT_EQ(flying.size(), 1u);
    for (int i = 0; i < int(flying[0]->BulletList.size()); ++i)
        EXPECT_EQ(flying[0]->BulletList[i]->activeSelf(), i == 3) << "look " << i;
    // Whatever the ship's tilt, it flies down the track.
    EXPECT_NEAR(flying[0]->bulletRb->velocity().z, flying[0]->bulletSpeed, 1e-4f);
    EXPECT_NEAR(flying[0]->bulletRb->velocity().x, 0, 1e-4f);
}

}  // namespace
}  // namespace runtest
