// The ship's stats: base rate and range with their floors and overrides, gate earnings with the
// multiplier and the cap, the curve input limit and the fuel and cargo limits from the gems.

#include <gtest/gtest.h>

#include "CaseName.h"

#include "framework/DPManager.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "runner/PlayerStatManager.h"

namespace runtest {
namespace {

// The ship's base stats are the design parameters' defaults (no stored override in these tests).
float BaseRate() {
    return DPManager::Instance()->BaseFireRate;
}
float BaseRange() {
    return DPManager::Instance()->BaseRange;
}

using namespace orbit;

class StatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Store::Install(nullptr);
        stats = GameObject::Create("Stats")->AddComponent<PlayerStatManager>();
    }
    void TearDown() override { Engine::Get().Reset(); }
    PlayerStatManager* stats = nullptr;
};

TEST_F(StatsTest, WithoutGatesTheRateAndRangeAreTheBaseValues) {
    EXPECT_FLOAT_EQ(stats->BulletRate(), BaseRate());
    EXPECT_FLOAT_EQ(stats->BulletRange(), BaseRange());
}

TEST_F(StatsTest, ACurveThatGoesNegativeCannotTakeTheStatsBelowTheirBase) {
    stats->FireRateCurve = AnimationCurve::Linear(0, 0, 100, -5);
    stats->BulletRangeCurve = AnimationCurve::Linear(0, -1, 100, -1);
    stats->GateFireRateValue = 50;
    EXPECT_FLOAT_EQ(stats->BulletRate(), BaseRate());
    EXPECT_FLOAT_EQ(stats->BulletRange(), BaseRange());
}

TEST_F(StatsTest, TheCurvesAreReadAtTheGateTotalsUpTo2000) {
    stats->FireRateCurve = AnimationCurve::Linear(0, 0, 4000, 40);
    stats->BulletRangeCurve = AnimationCurve::Linear(0, 0, 4000, 4);
    stats->GateFireRateValue = 500;
    stats->GateRangeValue = 2500;
    EXPECT_FLOAT_EQ(stats->BulletRate(), BaseRate() + 5);
    EXPECT_FLOAT_EQ(stats->BulletRange(), BaseRange() + 2);
}

struct EarnCase {
    const char* name;
    const char* stat;
    float gateValue;
    float fireRateTotal;
    float rangeTotal;
};

ORBIT_NAMED_CASE(EarnCase)

class GateEarningsTest : public StatsTest, public ::testing::WithParamInterface<EarnCase> {};

TEST_P(GateEarningsTest, AGateAddsItsValueTimesTheMultiplierCappedPerGate) {
    const EarnCase& c = GetParam();
    stats->SetGateValue(c.stat, c.gateValue);
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, c.fireRateTotal);
    EXPECT_FLOAT_EQ(stats->GateRangeValue, c.rangeTotal);
}

INSTANTIATE_TEST_SUITE_P(Gates, GateEarningsTest,
                         ::testing::Values(EarnCase{"FireRate", "FireRate", 10, 12.5f, 0},
                                           EarnCase{"Range", "Range", 10, 0, 12.5f},
                                           EarnCase{"FireRateCapped", "FireRate", 400, 200, 0},
                                           EarnCase{"NegativeEarnsNothing", "Range", -5, 0, 0},
                                           EarnCase{"UnknownStat", "Damage", 50, 0, 0},
                                           EarnCase{"WrongCase", "firerate", 50, 0, 0}),
                         testcase::ByName());

TEST_F(StatsTest, StoredOverridesReplaceTheDesignParameters) {
    Store::Current().SetFloat("BaseRate", 3);
    Store::Current().SetFloat("BaseRange", 1.5f);
    Store::Current().SetFloat("GateMultiplier", 2);
    Store::Current().SetFloat("GateMaxEarn", 30);
    stats->FireRateCurve = AnimationCurve::Linear(0, -1, 10, -1);
    EXPECT_FLOAT_EQ(stats->BulletRate(), 3);  // the floor rises with the base
    EXPECT_FLOAT_EQ(stats->BulletRange(), 1.5f);
    stats->SetGateValue("FireRate", 10);
    stats->SetGateValue("Range", 100);
    EXPECT_FLOAT_EQ(stats->GateFireRateValue, 20);
    EXPECT_FLOAT_EQ(stats->GateRangeValue, 30);
}

TEST_F(StatsTest, FuelAndCargoLimitsFollowTheirGemSlots) {
    EXPECT_FLOAT_EQ(stats->MaxShipCapacity(), 50);
    EXPECT_FLOAT_EQ(stats->MaxShipFuel(), 10);
    Store::Current().SetString("GemsInSlot", "0,0,0,0,2,3");
    EXPECT_FLOAT_EQ(stats->MaxShipCapacity(), 70);
    EXPECT_FLOAT_EQ(stats->MaxShipFuel(), 16);
}

// The slot levels are kept between reads: a store installed in place of the one read (a save
// loaded from elsewhere) must not leave the old gems in the ship.
TEST_F(StatsTest, AnotherStoreBringsItsOwnGemSlots) {
    Store::Current().SetString("GemsInSlot", "0,0,0,0,2,3");
    EXPECT_FLOAT_EQ(stats->MaxShipFuel(), 16);
    Store::Install(nullptr);
    EXPECT_FLOAT_EQ(stats->MaxShipFuel(), 10);
    EXPECT_FLOAT_EQ(stats->MaxShipCapacity(), 50);
}

TEST_F(StatsTest, AShortSlotListReadsTheMissingSlotsAsEmpty) {
    Store::Current().SetString("GemsInSlot", "1,2,3");
    EXPECT_FLOAT_EQ(stats->MaxShipFuel(), 10);
    EXPECT_TRUE(Log::Contains("\"GemsInSlot\" has 3 entries for 6 slots"));
}

}  // namespace
}  // namespace runtest
