// Stat gates: plain sums, limited steps and their material switch, locked gates, walls, closing
// rows, and the "DAMAGE" gate; flown through by calling the contracts the ship and bullets use.

#include <algorithm>

#include "platform/core/Prefabs.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/run/RunFixture.h"
#include "track/GateBehaviour.h"

namespace runtest {
namespace {

using namespace orbit;
using Json = orbit::Json;

// Each test starts with the scene already built, so a value stored inside a test reaches only what
// reads it later, such as a gate added afterwards.
class StatGateTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        BuildScene();
    }
    // The Step lets the new gate start and set up its texts and materials from the fields, which
    // the tests read straight away.
    GateBehaviour* Gate(const Json& fields, const Vector3& at = {0, 0, 30}) {
        GateBehaviour* gate = AddGate(at, fields);
        Step();
        return gate;
    }
    static std::string Number(GateBehaviour* g) { return g->GateValueText->text; }
    static const Material& Frame(GateBehaviour* g) {
        return g->GateObject->GetComponent<MeshRenderer>()->sharedMaterial();
    }
    // Closing disables the collider at once, before the gate has sunk.
    static bool Open(GateBehaviour* g) { return g->GetComponent<Collider>()->enabled(); }
};

TEST_F(StatGateTest, APlainGateSumsTheDamageAndEarnsItsNumberTimesTheMultiplier) {
    GateBehaviour* gate = Gate({{"_gateValue", 5}});
    EXPECT_EQ(Number(gate), "5");
    EXPECT_EQ(gate->GateTitleText->text, "FIRE RATE");
    // Each hit adds its damage: 5 + 1 + 1 + 3 = 10, and 10 at the default multiplier of 1.25 earns
    // 12.5.
    for (float damage : {1.0f, 1.0f, 3.0f})
        gate->Hit(damage);
    EXPECT_EQ(Number(gate), "10");
    gate->Interact();
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 12.5f);
    EXPECT_FLOAT_EQ(stats->GateRangeValue, 0);
    EXPECT_FALSE(Open(gate));
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(gate->transform()->position().y, -5);
}

TEST_F(StatGateTest, NumbersShowTruncatedTowardZeroAndNegativeGatesTurnRed) {
    GateBehaviour* gate = Gate({{"_gateValue", -3.7}, {"_gateType", "Range"}});
    // Rounding down would show -4; dropping the fraction gives -3.
    EXPECT_EQ(Number(gate), "-3");
    EXPECT_EQ(gate->GateTitleText->text, "RANGE");
    EXPECT_EQ(Frame(gate), gate->GateMaterials[0]);
    EXPECT_EQ(gate->GateBG->color, gate->GateColors[0]);
    // The value becomes -3.7 + 16.6 = 12.9, shown as 12, and the change of sign swaps the red look
    // for the positive one.
    gate->Hit(16.6f);
    EXPECT_EQ(Number(gate), "12");
    // A positive range gate wears the range colour, not the fire rate's blue.
    ASSERT_TRUE(gate->RangeMaterial);
    // The assertion before this guards it: two unset materials could compare equal and prove
    // nothing.
    EXPECT_EQ(Frame(gate), gate->RangeMaterial);
    EXPECT_EQ(gate->GateBG->color, gate->RangeColor);
    gate->Interact();
    // The earning uses the full 12.9, not the 12 on show.
    EXPECT_FLOAT_EQ(stats->GateRangeValue, 1.25f * 12.9f);
}

TEST_F(StatGateTest, ALimitedGateStepsByItsLimitWhateverTheDamageAndSwitchesItsLooks) {
    GateBehaviour* gate = Gate({{"isLimitedGate", true}, {"LimitValue", -1}, {"_gateValue", 2}});
    EXPECT_EQ(gate->LimitText->text, "-1");
    EXPECT_TRUE(gate->LimitHolder->activeSelf());
    EXPECT_FLOAT_EQ(gate->GateValueText->resizeTextMaxSize, 0.75f);
    EXPECT_FLOAT_EQ(gate->LimitText->color.g, 0.30588236f);  // a falling step reads pale red
    const auto limited = [&] {
        return gate->LimitedObject->GetComponent<MeshRenderer>()->sharedMaterial();
    };
    std::vector<std::string> shown;
    // Each hit moves the number by -1 whatever the damage: 2, 1, 0, -1. The frame is read before
    // each hit, so the positive look is required at 2, 1 and 0, and only -1 changes it.
    for (float damage : {1.0f, 5.0f, 3.0f}) {
        EXPECT_EQ(Frame(gate), gate->GateMaterials[1]);
        gate->Hit(damage);
        shown.push_back(Number(gate));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "-1"}));
    EXPECT_EQ(Frame(gate), gate->GateMaterials[0]);
    EXPECT_EQ(limited(), gate->LimitedMaterials[0]);
    EXPECT_EQ(gate->GateBG->color, gate->GateColors[0]);
    gate->Interact();
    // A gate at -1 earns 0; it does not take 1.25 off the total.
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 0);
}

TEST_F(StatGateTest, ALimitedGateWithARisingStepShowsItWithAPlusInWhite) {
    GateBehaviour* gate = Gate({{"isLimitedGate", true}, {"LimitValue", 2.5}, {"_gateValue", 0}});
    EXPECT_EQ(gate->LimitText->text, "+2.5");
    EXPECT_EQ(gate->LimitText->color, Color::white());
    gate->Hit(1);
    // A limited gate shows its fraction, 0 + 2.5, where the plain gate above drops it.
    EXPECT_EQ(Number(gate), "2.5");
}

TEST_F(StatGateTest, ALockedGateUnlocksAtZeroLosingTheExcessAndThenShowsItsOwnNumber) {
    GateBehaviour* gate =
        Gate({{"isLockedGate", true}, {"_lockedGateValue", 10}, {"_gateValue", 7}});
    EXPECT_TRUE(gate->LockedGateCanvas->activeSelf());
    EXPECT_FALSE(gate->GateCanvas->activeSelf());
    EXPECT_EQ(Frame(gate), gate->LockedGateMaterial);
    EXPECT_FLOAT_EQ(gate->LockedGateSlider->fillAmount(), 1);
    std::vector<float> fills;
    for (int i = 0; i < 2; ++i) {
        // The slider shows what is left of the lock over its full value: 6 / 10, then 2 / 10.
        gate->Hit(4);
        fills.push_back(gate->LockedGateSlider->fillAmount());
    }
    EXPECT_NEAR(fills[0], 0.6f, 1e-6f);
    EXPECT_NEAR(fills[1], 0.2f, 1e-6f);
    EXPECT_TRUE(gate->isLockedGate);
    // Only 2 of the lock remain, so 2 of this hit's 4 are left over and dropped: the gate opens
    // with 7, not 9.
    gate->Hit(4);
    EXPECT_FALSE(gate->isLockedGate);
    EXPECT_FALSE(gate->LockedGateCanvas->activeSelf());
    EXPECT_TRUE(gate->GateCanvas->activeSelf());
    EXPECT_EQ(Number(gate), "7");
    EXPECT_EQ(Frame(gate), gate->GateMaterials[1]);
    gate->Hit(1);
    EXPECT_EQ(Number(gate), "8");
}

TEST_F(StatGateTest, TheLockValueScalesWithTheStoredMultiplier) {
    // Stored before the gate is added, so that the gate finds it when it works out its full lock
    // value, 4 * 2.5 = 10.
    Store::Current().SetFloat("LockedGateMultiplier", 2.5f);
    GateBehaviour* gate = Gate({{"isLockedGate", true}, {"_lockedGateValue", 4}});
    EXPECT_FLOAT_EQ(gate->_lockedGateMaxValue, 10);
}

TEST_F(StatGateTest, ALockedGateFlownThroughGivesNothingButClosesItsRow) {
    GateBehaviour* locked =
        Gate({{"isLockedGate", true}, {"_lockedGateValue", 10}, {"_gateValue", 9}});
    GateBehaviour* other = Gate({{"_gateValue", 3}}, {3, 0, 30});
    // The link runs one way; that is enough, since Interact on the locked gate closes the gates in
    // its own list.
    locked->NeighbourGates = {other};
    locked->Interact();
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 0);
    EXPECT_FALSE(Open(locked));
    EXPECT_FALSE(Open(other));
}

TEST_F(StatGateTest, AWallOfThreeHitsLosesThreeThenTwoThenOneOfSevenParts) {
    GateBehaviour* gate = Gate({{"HasWall", true}, {"WallHealth", 3}, {"_gateValue", 4}});
    ASSERT_EQ(gate->WallParts.size(), 9u);
    // Two parts go before the test, leaving the seven of the example.
    gate->WallParts.resize(7);
    std::vector<size_t> left;
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        // A hit takes 1 from the wall's health even with a damage of 5. The parts fall from 7 by 3
        // to 4, by 2 to 2, then by 1 to 1.
        gate->Hit(5);
        left.push_back(gate->WallParts.size());
        labels.push_back(gate->WallHealthText->text);
        EXPECT_EQ(Number(gate), "4") << "a standing wall takes the hit";
    }
    // The last part goes with the wall.
    EXPECT_EQ(left, (std::vector<size_t>{4, 2, 1}));
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_FALSE(gate->HasWall);
    EXPECT_FALSE(gate->WallParent->activeSelf());
    gate->Hit(2);
    EXPECT_EQ(Number(gate), "6");
}

TEST_F(StatGateTest, AFlyingWallPartTumblesBackAndIsGoneTwoSecondsLater) {
    GateBehaviour* gate = Gate({{"HasWall", true}, {"WallHealth", 9}});
    // The hit removes the flown part from WallParts, so it can be found only by comparing the list
    // with this copy.
    std::vector<Ref<GameObject>> before(gate->WallParts.begin(), gate->WallParts.end());
    gate->Hit(1);
    Ref<GameObject> flown;
    for (const auto& part : before) {
        if (std::find(gate->WallParts.begin(), gate->WallParts.end(), part) ==
            gate->WallParts.end())
            flown = part;
    }
    ASSERT_TRUE(flown);
    // Cut loose from its parent, the part no longer moves or hides with the wall.
    EXPECT_EQ(flown->transform()->parent(), nullptr);
    EXPECT_FALSE(flown->GetComponent<Collider>()->isTrigger);
    const float z = flown->transform()->position().z;
    StepSeconds(0.5f);
    EXPECT_LT(flown->transform()->position().z, z - 1);
    StepSeconds(1.6f);
    // A Ref tests false once its object is destroyed, so the ones held here do not keep the part
    // alive.
    EXPECT_FALSE(flown);
}

TEST_F(StatGateTest, FlyingIntoAWalledGateClosesItAloneAndEarnsNothing) {
    GateBehaviour* walled = Gate({{"HasWall", true}, {"WallHealth", 2}, {"_gateValue", 50}});
    GateBehaviour* neighbour = Gate({{"_gateValue", 3}}, {3, 0, 30});
    // Linked as in the locked-gate test, yet this neighbour has to stay open: a wall closes its
    // own gate alone, a lock the whole row.
    walled->NeighbourGates = {neighbour};
    walled->Interact();
    EXPECT_FALSE(Open(walled));
    EXPECT_TRUE(Open(neighbour));
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 0);
}

TEST_F(StatGateTest, ADamageGateGrowsUnderFireButFeedsNoStatAndStillClosesItsRow) {
    GateBehaviour* gate = Gate({{"_gateType", "Damage"}, {"_gateValue", 2}});
    GateBehaviour* other = Gate({{"_gateValue", 3}}, {3, 0, 30});
    gate->NeighbourGates = {other};
    EXPECT_EQ(gate->GateTitleText->text, "DAMAGE");
    gate->Hit(3);
    EXPECT_EQ(Number(gate), "5");
    gate->Interact();
    // The ship's stats know no stat called "Damage", so the 5 adds to neither total, while the
    // neighbour closes all the same.
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 0);
    EXPECT_FLOAT_EQ(stats->GateRangeValue, 0);
    EXPECT_FALSE(Open(other));
}

TEST_F(StatGateTest, TheShipFlyingThroughARowTakesOneGateAndSinksTheRow) {
    GameObject* row = Prefabs::Create("GateRow3");
    row->transform()->SetPosition({0, 0, 12});
    // After this step each of the three gates must have the other two as neighbours.
    Step();
    auto gates = row->GetComponentsInChildren<GateBehaviour>();
    ASSERT_EQ(gates.size(), 3u);
    for (GateBehaviour* g : gates)
        EXPECT_EQ(g->NeighbourGates.size(), 2u);
    ship->canShoot = false;  // unshot, the gates keep their number 1
    // Here the ship meets the gates by flying, where the other tests call Interact themselves.
    StepSeconds(1.5f);
    // The ship flew down the middle through gate 1, a range gate of 1.
    EXPECT_FLOAT_EQ(stats->GateRangeValue, 1.25f);
    // Only the gate flown through pays, although the whole row closes.
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 0);
    for (GateBehaviour* g : gates)
        EXPECT_FALSE(Open(g));
}

}  // namespace
}  // namespace runtest
