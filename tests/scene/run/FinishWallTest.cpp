// Finish walls: health and its label, the fall on reaching exactly 0 with the released money,
// and the win 1.5 s after the ship touches a standing wall.

#include <cmath>

#include "CaseName.h"
#include "economy/EX_CurrencyManager.h"
#include "platform/core/Prefabs.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"
#include "scene/run/RunFixture.h"
#include "track/FinWall.h"
#include "track/MoneyPickup.h"

namespace runtest {
namespace {

using namespace orbit;

// Shared by the plain wall cases and, through FinishWallFallTest, by the table of falls. Cases
// that call Hit() themselves turn the ship's shooting off, so that bullets cannot change the
// health they count on.
class FinishWallTest : public RunFixture {
protected:
    // Health is written before the first Step, so the wall's first frame already runs with it and
    // the label is ready on return. The default z of 40 leaves the ship some distance, and the
    // fall cases search for the burst at that same depth.
    FinWall* Wall(float health, const Vector3& at = {0, 0, 40}) {
        GameObject* go = Prefabs::Create("FinishWall");
        go->transform()->SetPosition(at);
        auto* wall = go->GetComponent<FinWall>();
        wall->_wallHealth = health;
        Step();
        return wall;
    }
};

// One row of the fall table: the hits are applied in order with no step between them. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct FallCase {
    const char* name;
    float health;
    std::vector<float> hits;
    bool falls;
};
ORBIT_NAMED_CASE(FallCase)

class FinishWallFallTest : public FinishWallTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FinishWallFallTest, TheWallFallsWhenItsHealthReachesExactlyZero) {
    const FallCase& c = GetParam();
    BuildScene();
    ship->canShoot = false;
    FinWall* wall = Wall(c.health);
    for (float damage : c.hits)
        wall->Hit(damage);
    // Health stops at zero: the Overkill row takes 10 from 3 and must read 0, not -7.
    EXPECT_GE(wall->WallHealth(), 0);
    // A falling wall throws its chunks: the impact burst plays where it stood.
    int bursts = 0;
    // Matching the start of the name also finds instances whose name carries a suffix. The depth
    // check drops bursts that play more than half a unit away from this wall.
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (ps->isPlaying() && ps->gameObject()->name.rfind("ObstacleHitParticle", 0) == 0 &&
            std::abs(ps->transform()->position().z - 40) < 0.5f)
            ++bursts;
    }
    EXPECT_EQ(bursts, c.falls ? 1 : 0);
    // The collider goes off within the hit itself, before any step, so a fallen wall stops
    // blocking at once. The object is hidden a little later, within 0.3 s.
    EXPECT_EQ(wall->GetComponent<Collider>()->enabled(), !c.falls);
    StepSeconds(0.3f);
    EXPECT_EQ(wall->gameObject()->activeSelf(), !c.falls);
    if (c.falls) {
        EXPECT_EQ(wall->WallHealth(), 0);
        EXPECT_EQ(wall->WallHealthText->text, "0");
        // The money has to leave the wall's hierarchy, because a child of a deactivated wall would
        // be inactive too and could not be collected.
        EXPECT_EQ(wall->WallMoney->transform()->parent(), nullptr);
        EXPECT_NEAR(wall->WallMoney->transform()->position().y, 1, 1e-4f);
        EXPECT_TRUE(wall->WallMoney->activeInHierarchy());
    }
}

// Falling needs a hit as well as zero health. A wall that starts at 0 stands until something hits
// it, while 3 - 1 - 1 leaves 1 and the wall stays up.
INSTANTIATE_TEST_SUITE_P(Walls, FinishWallFallTest,
                         ::testing::Values(FallCase{"ExactHit", 3, {1, 2}, true},
                                           FallCase{"Overkill", 3, {10}, true},
                                           FallCase{"StillStanding", 3, {1, 1}, false},
                                           FallCase{"ZeroOnTheSceneFallsOnlyWhenHit", 0, {}, false},
                                           FallCase{"ZeroOnTheSceneHit", 0, {1}, true}),
                         testcase::ByName());

// Each share of the health the wall loses shows one more crack on its face.
TEST_F(FinishWallTest, CracksSpreadAsTheWallLosesItsHealth) {
    BuildScene();
    ship->canShoot = false;
    // Six cracks split the health into seven shares, so with 70 health a new crack appears for
    // each 10 lost. Losing 5 shows none, 31 shows three and 61 shows all six.
    FinWall* wall = Wall(70);
    // Counts the live objects on each call, so the same lambda serves after every hit.
    const auto shown = [wall] {
        int n = 0;
        for (const auto& crack : wall->Cracks)
            n += crack->activeSelf() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(wall->Cracks.size(), 6u);
    EXPECT_EQ(shown(), 0);
    wall->Hit(5);
    EXPECT_EQ(shown(), 0) << "a scratch is no crack";
    wall->Hit(26);  // 31 of 70 lost: past 3/7 of the health
    EXPECT_EQ(shown(), 3);
    wall->Hit(30);  // 61 of 70 lost: past 6/7
    EXPECT_EQ(shown(), 6);
}

TEST_F(FinishWallTest, TheHealthShowsInTheMoneyFormWithTwoDecimals) {
    BuildScene();
    FinWall* wall = Wall(1500);
    EXPECT_EQ(wall->WallHealthText->text, "1.50K");
    // 1499.75 is 1.49975 thousand, which rounds back to 1.50K; cutting the digits off would show
    // 1.49K.
    wall->Hit(0.25f);
    EXPECT_EQ(wall->WallHealthText->text, "1.50K");
    // Below a thousand there is no suffix, and 7 - 2.5 is shown as 4.50 with its trailing zero.
    FinWall* small = Wall(7, {0, 0, 60});
    small->Hit(2.5f);
    EXPECT_EQ(small->WallHealthText->text, "4.50");
}

TEST_F(FinishWallTest, AShipThatReachesAStandingWallStopsAndWinsOneAndAHalfSecondsLater) {
    BuildScene();
    FinWall* wall = Wall(1000, {0, 0, 8});
    ship->canShoot = false;
    int frames = 0;
    // The contact is found by watching for the body to turn kinematic. The limit of 120 frames
    // turns a missed wall into a failed assertion instead of an endless loop.
    while (!ship->playerRb->isKinematic && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(ship->playerRb->isKinematic);
    EXPECT_FALSE(ship->canShoot);
    EXPECT_FALSE(wall->GetComponent<Collider>()->enabled());
    EXPECT_GT(Haptics::totalRecorded(), 0u);
    const float z = shipObject->transform()->position().z;
    // The two step counts bracket the 1.5 s delay: after 89 steps the run is still in Play with
    // the ship held at the same depth, and by step 91 it is won.
    Step(89);
    EXPECT_EQ(director->state, STATE::Play);
    EXPECT_NEAR(shipObject->transform()->position().z, z, 1e-4f);
    Step(2);
    EXPECT_EQ(director->state, STATE::Win);
    EXPECT_EQ(Store::Current().GetInt("level"), 1);
}

TEST_F(FinishWallTest, TheReleasedMoneyIsAPickupTheShipCollectsOnce) {
    BuildScene();
    ship->canShoot = false;
    FinWall* wall = Wall(2, {0, 0, 12});
    auto* pickup = wall->WallMoney->GetComponent<MoneyPickup>();
    ASSERT_NE(pickup, nullptr);
    // The amount is set while the wall still stands, before the hit that releases the pickup.
    pickup->Money = 25;
    // Until the wall falls the pickup's collider is off, so the ship cannot collect it.
    EXPECT_FALSE(wall->WallMoney->GetComponent<Collider>()->enabled());
    wall->Hit(2);
    StepSeconds(0.3f);
    EXPECT_TRUE(wall->WallMoney->GetComponent<Collider>()->enabled());
    EXPECT_EQ(wall->WallMoney->tag, "MoneyPickup");
    // Comparing with the balance just before the flight keeps the check independent of money
    // already held.
    const float before = EX_CurrencyManager::Instance()->InGameMoney;
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(EX_CurrencyManager::Instance()->InGameMoney, before + 25);
    EXPECT_FALSE(wall->WallMoney->activeSelf());
    // Collecting this money leaves the "Money0Collected" record unset, unlike an EndMoney pickup,
    // which marks its own index in the store.
    EXPECT_EQ(Store::Current().GetInt("Money0Collected"), 0);
}

}  // namespace
}  // namespace runtest
