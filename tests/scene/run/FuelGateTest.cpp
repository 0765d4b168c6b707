// Fuel gates on the "FuelGate" prefab: experience and level-ups with carry-over, the drain, the
// required experience past the list, walls, a full tank, and fuel items flying into the tank.

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/PrefabFixture.h"
#include "scene/run/RunFixture.h"
#include "track/FuelGate.h"

namespace runtest {
namespace {

using namespace orbit;

// The scene is built and shooting is switched off in SetUp, so experience and wall damage come
// from the Hit() calls in each case. Gates stand far ahead, and the cases call Interact() directly
// instead of waiting for the ship to arrive.
class FuelGateTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        BuildScene();
        ship->canShoot = false;
    }
    // The fields go in while the prefab is built, and the Step after it lets the gate work out its
    // need, texts and shown group from them. A change made after this call acts on a gate that is
    // already running.
    FuelGate* Gate(const Json& fields, const Vector3& at = {0, 0, 60}) {
        GameObject* go = scenetest::BuildPrefab("FuelGate", at, {{"FuelGate", fields}});
        Step();
        return go->GetComponent<FuelGate>();
    }
    // Looks at direct children only and at their own active flag, so a hidden group could still
    // report active items.
    static int ActiveItems(GameObject* group) {
        int n = 0;
        for (int i = 0; i < group->transform()->childCount(); ++i)
            n += group->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

// Three hits of 4 give 12 against a need of 10, so the gate reaches level 2 with 2 left over. The
// level-up waits for the next step, which also drains once. That drain is still measured on the
// old need of 10, not on the new 20.
TEST_F(FuelGateTest, HitsInOneStepLevelTheGateUpOnceAndTheSurplusCarriesOver) {
    FuelGate* gate = Gate({{"ReqXpList", {10, 20, 30}}, {"CurrentLevel", 1}});
    EXPECT_FLOAT_EQ(gate->ReqXP, 10);
    EXPECT_EQ(gate->CurrentLevelText->text, "1");
    EXPECT_EQ(gate->NextLevelText->text, "2");
    EXPECT_FLOAT_EQ(gate->BarSlider->fillAmount(), 0);
    for (int i = 0; i < 3; ++i)
        gate->Hit(4);
    Step();
    EXPECT_FLOAT_EQ(gate->CurrentLevel, 2);
    EXPECT_NEAR(gate->CurrentXP, 2 - 10 * 0.15f * kDt, 1e-4f);
    EXPECT_FLOAT_EQ(gate->ReqXP, 20);
    EXPECT_EQ(gate->CurrentLevelText->text, "2");
    EXPECT_EQ(gate->NextLevelText->text, "3");
}

TEST_F(FuelGateTest, TheBarDrainsFifteenPercentOfItsNeedPerSecondAndShowsItsGradient) {
    FuelGate* gate = Gate({{"ReqXpList", {10, 20, 30}}});
    // With a need of 10 the drain is 1.5 per second, so 5 points last about 3.33 s. Something is
    // left after 3.1 s and nothing after 3.4 s. The bar stops at zero and the gate keeps its
    // level.
    gate->CurrentXP = 5;
    Step();
    EXPECT_NEAR(gate->BarSlider->fillAmount(), 0.5f - 0.15f * kDt, 1e-4f);
    EXPECT_EQ(gate->BarSlider->color, gate->BarGradient.Evaluate(gate->BarSlider->fillAmount()));
    StepSeconds(3.1f);
    EXPECT_GT(gate->CurrentXP, 0);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(gate->CurrentXP, 0);
    EXPECT_FLOAT_EQ(gate->CurrentLevel, 1);
    EXPECT_EQ(gate->BarSlider->color, gate->BarGradient.Evaluate(0));
}

TEST_F(FuelGateTest, PastTheEndOfTheListALevelNeedsOneAndAHalfTimesItself) {
    // The list is read from level 1, so level 3 still takes the last entry, 30. Level 4 is past
    // the end and needs 4 * 1.5 = 6, which is less than the level before it.
    for (const auto& [level, need] : {std::pair{3.0f, 30.0f}, {4.0f, 6.0f}, {5.0f, 7.5f}}) {
        FuelGate* gate = Gate({{"ReqXpList", {10, 20, 30}}, {"CurrentLevel", level}});
        EXPECT_FLOAT_EQ(gate->ReqXP, need) << "level " << level;
    }
}

TEST_F(FuelGateTest, AWallTakesTheHitsUntilItFallsAndAGateFlownIntoWithItsWallSinks) {
    FuelGate* gate = Gate({{"HasWall", true}, {"WallHealth", 2}});
    EXPECT_TRUE(gate->WallParent->activeSelf());
    EXPECT_EQ(gate->WallHealthText->text, "2");
    // A hit costs the wall one point whatever its damage: 5 takes the health from 2 to 1, and no
    // experience passes through.
    gate->Hit(5);
    EXPECT_FLOAT_EQ(gate->CurrentXP, 0);
    EXPECT_EQ(gate->WallHealthText->text, "1");
    EXPECT_TRUE(gate->HasWall);

    FuelGate* walled = Gate({{"HasWall", true}, {"WallHealth", 2}}, {0, 0, 90});
    // The tank is emptied first, so any fuel given by the walled gate would show. It must sink to
    // -5 with its collider off and give none.
    stats->CurrentShipFuel = 0;
    walled->Interact();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(walled->transform()->position().y, -5);
    EXPECT_FALSE(walled->GetComponent<Collider>()->enabled());
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, 0);

    // This hit fells the wall but is used up by it. The next hit of 3 leaves 3 experience, where a
    // leak would have left 8.
    gate->Hit(5);
    EXPECT_FALSE(gate->HasWall);
    EXPECT_FALSE(gate->WallParent->activeSelf());
    gate->Hit(3);
    EXPECT_FLOAT_EQ(gate->CurrentXP, 3);
}

TEST_F(FuelGateTest, AFullTankShowsMaxFuelGivesNothingAndSpendsTheGate) {
    FuelGate* gate = Gate({{"CurrentLevel", 3}});
    stats->CurrentShipFuel = stats->MaxShipFuel();
    // The gate is spent even though it gives nothing: the collider goes off so it cannot be
    // entered again, while its items and its height stay as they were.
    gate->Interact();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"MAX FUEL!"});
    EXPECT_FALSE(gate->GetComponent<Collider>()->enabled());
    StepSeconds(1.5f);
    EXPECT_EQ(ActiveItems(gate->ShownGroup()), 3);
    EXPECT_FLOAT_EQ(gate->transform()->position().y, 0);
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, stats->MaxShipFuel());
}

TEST_F(FuelGateTest, ThreeItemsAtLevelThreeIntoFourFreeFillTheTankAndTheLastAddsNothing) {
    FuelGate* gate = Gate({{"CurrentLevel", 3}, {"FuelCount", 3}});
    const float max = stats->MaxShipFuel();
    // An item is worth the gate's level, so three items at level 3 carry 9 into 4 free units. The
    // first adds 3, the second the remaining 1, and the third nothing.
    stats->CurrentShipFuel = max - 4;
    GameObject* group = gate->ShownGroup();
    // The items are gathered before Interact(), which moves them out of the group. Ref turns false
    // once its object is destroyed, which the last loop relies on.
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < group->transform()->childCount(); ++i)
        items.emplace_back(group->transform()->GetChild(i)->gameObject());
    ASSERT_EQ(items.size(), 3u);
    gate->Interact();
    EXPECT_TRUE(Alerts().empty());
    // Partway through the flight the items must already be children of the ship, so that they
    // follow it while it moves on.
    StepSeconds(0.3f);
    for (const Ref<GameObject>& item : items)
        EXPECT_EQ(item->transform()->parent(), shipObject->transform());
    StepSeconds(1.2f);
    for (const Ref<GameObject>& item : items)
        EXPECT_FALSE(item);
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, max);
}

TEST_F(FuelGateTest, ItemsOfTheShownGroupCountAtAnyDepthAndOnlyWhileActive) {
    FuelGate* gate = Gate({{"CurrentLevel", 1}, {"FuelCount", 2}});
    stats->CurrentShipFuel = 0;
    GameObject* group = gate->ShownGroup();
    // The nested object counts as an item and the deactivated one does not, which leaves the first
    // child and "Extra", 2 fuel at level 1. Counting direct children alone would give 1, and
    // ignoring the active flag 3.
    GameObject::Create("Extra", group->transform()->GetChild(0));
    group->transform()->GetChild(1)->gameObject()->SetActive(false);
    gate->Interact();
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, 2);
}

TEST_F(FuelGateTest, AFuelCountOutsideItsGroupsIsNamedInTheLogAndTheNearestGroupShows) {
    // The capture is cleared before the gate is built, because the warning is logged during its
    // setup and must be found exactly once.
    Log::ClearCapture();
    FuelGate* gate = Gate({{"FuelCount", 7}});
    // 7 is brought down to 3, the nearest valid count, and the field itself is corrected along
    // with the group shown.
    EXPECT_EQ(gate->FuelCount, 3);
    EXPECT_TRUE(gate->ShownGroup()->activeSelf());
    EXPECT_FALSE(gate->FuelParents[0]->activeSelf());
    EXPECT_EQ(LogLines("FuelGate' has FuelCount 7"), 1);
}

}  // namespace
}  // namespace runtest
