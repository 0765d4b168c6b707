// The upgrade panel: prices and their captions, the overlay at the balance's edge, the reward
// button with "ShowRw", the purchases of "AddOre" (a saved gem of the next planet's level) and
// "Evolve" (priced from EvolveCosts), the reward purchase, and the overlays following EarnMoney.

#include "economy/EX_CurrencyManager.h"
#include "framework/Keys.h"
#include "platform/store/Store.h"
#include "scene/hangar/HangarFixture.h"

namespace hangartest {
namespace {

using namespace orbit;
using Incremental = EX_IncrementalManager::Incremental;

// Ore and Evolve dereference the lookup's result, so they may be called only after Build has
// filled the upgrade list. Money reads the store, so a check on it also proves that the new
// balance was saved.
class UpgradesTest : public HangarFixture {
protected:
    void Build(float money) {
        Store::Current().SetFloat(Keys::Currency, money);
        BuildScene();
    }
    Incremental& Ore() { return *upgrades->FindIncremental("AddOre"); }
    Incremental& Evolve() { return *upgrades->FindIncremental("Evolve"); }
    float Money() const { return Store::Current().GetFloat(Keys::Currency, 0); }
};

TEST_F(UpgradesTest, BuyingAddOrePaysLevelsRepricesAndDropsASavedGemOfTheNextPlanet) {
    Store::Current().SetInt(Keys::PlanetIndex, 1);
    Build(1000);
    EXPECT_EQ(Ore().CostText->text, "100");
    // The label already reads "Lv 2" before anything is bought. It follows the planet index plus
    // one, like the level of the gem dropped below, and not the number of purchases, which is
    // saved as IncAddOreLevel.
    EXPECT_EQ(Ore().LevelText->text, "Lv 2");
    upgrades->BuyIncremental("AddOre");
    EXPECT_FLOAT_EQ(Money(), 900);
    EXPECT_EQ(Store::Current().GetInt("IncAddOreLevel"), 1);
    // The next price is 100 + 1 x 50 = 150, and after the second purchase 100 + 2 x 50 = 200.
    EXPECT_FLOAT_EQ(Store::Current().GetFloat("IncAddOreCost", 0), 150);
    EXPECT_EQ(Ore().CostText->text, "150");
    ASSERT_EQ(PoolGems().size(), 1u);
    EXPECT_EQ(PoolGems()[0]->GemLevel, 2);
    EXPECT_EQ(Stored("GemsInPool"), "2");
    upgrades->BuyIncremental("AddOre");
    EXPECT_EQ(Store::Current().GetInt("IncAddOreLevel"), 2);
    EXPECT_FLOAT_EQ(Store::Current().GetFloat("IncAddOreCost", 0), 200);
}

TEST_F(UpgradesTest, StoredLevelsAndPricesAreLoaded) {
    Store::Current().SetInt("IncAddOreLevel", 3);
    // The stored price differs on purpose from what level 3 would give, 100 + 3 x 50 = 250, so the
    // caption "1.25K" shows that the saved price is used and not worked out again.
    Store::Current().SetFloat("IncAddOreCost", 1250);
    Build(0);
    EXPECT_EQ(Ore().level, 3);
    EXPECT_EQ(Ore().CostText->text, "1.25K");
}

// The price in these cases is 100, so 99 and 100 sit on either side of the edge, and a balance
// equal to the price is enough to buy.
struct OverlayCase {
    float money;
    int showRw;  // -1: absent
    bool overlay;
    bool reward;
};

class OverlayTest : public UpgradesTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTest, TheOverlayCoversWhatCannotBeBoughtAndTheRewardButtonNeedsShowRw) {
    const OverlayCase& c = GetParam();
    if (c.showRw >= 0)
        Store::Current().SetInt(Keys::ShowRw, c.showRw);
    Build(c.money);
    EXPECT_EQ(Ore().DisableBtn->activeSelf(), c.overlay) << c.money;
    EXPECT_EQ(Ore().RwBtn->activeSelf(), c.reward) << c.money;
    // The buy button stays active under the overlay. Being unaffordable is shown by covering it,
    // not by hiding it.
    EXPECT_TRUE(Ore().EnabledBtn->activeSelf());
}

// The reward button needs both a balance that is too small and a ShowRw of exactly 1: it is off at
// 100 with 1, and off at 99 with 2 or with no value.
INSTANTIATE_TEST_SUITE_P(Balances, OverlayTest,
                         ::testing::Values(OverlayCase{99, -1, true, false},
                                           OverlayCase{100, -1, false, false},
                                           OverlayCase{99, 1, true, true},
                                           OverlayCase{100, 1, false, false},
                                           OverlayCase{99, 2, true, false}));

TEST_F(UpgradesTest, OverlaysFollowEarnedMoneyWithoutAPurchase) {
    Build(50);
    EXPECT_TRUE(Ore().DisableBtn->activeSelf());
    // No frame is stepped after this call, so the overlay must be refreshed within EarnMoney
    // itself. The 50 held is short of the price of 100, and 60 more covers it.
    EX_CurrencyManager::Instance()->EarnMoney(60, 1);
    EXPECT_FALSE(Ore().DisableBtn->activeSelf());
}

TEST_F(UpgradesTest, ARewardPurchaseLevelsAndRepricesWithoutPayingOrAGem) {
    // The balance of 10 could not pay the price of 100, so the level and the new price of 150 can
    // come only from the reward path.
    Build(10);
    upgrades->BuyIncrementalRW("AddOre");
    EXPECT_FLOAT_EQ(Money(), 10);
    EXPECT_EQ(Store::Current().GetInt("IncAddOreLevel"), 1);
    EXPECT_FLOAT_EQ(Store::Current().GetFloat("IncAddOreCost", 0), 150);
    EXPECT_TRUE(PoolGems().empty());
}

TEST_F(UpgradesTest, EvolveCostsItsBaseFirstThenTheEntryOfTheShipItWasBoughtAt) {
    // Levels 5 + 5 give the 10 that the first ship requires, so this Evolve can go through.
    Store::Current().SetString(Keys::GemsInSlot, "5,5,0,0,0,0");
    Build(2000);
    EXPECT_EQ(Evolve().CostText->text, "300");
    upgrades->BuyIncremental("Evolve");
    EXPECT_FLOAT_EQ(Money(), 1700);
    EXPECT_EQ(Store::Current().GetInt(Keys::ShipIndex), 1);
    // The index is that of the ship before the purchase, 0, and not the new one, which would give
    // EvolveCosts[1] = 900.
    EXPECT_FLOAT_EQ(Evolve().currentCost, 500);     // EvolveCosts[0]
    EXPECT_FALSE(hangar->EvolveBtn->activeSelf());  // 10 of the next ship's 12
}

// The console edits an upgrade as JSON text: what it prints reads back, and text that is not
// JSON (a number out of range too) is refused with the upgrade left as it was.
TEST_F(UpgradesTest, AnUpgradeReadsBackItsTextAndRefusesTextThatIsNotJson) {
    Build(500);
    using Traits = FieldTraits<Incremental>;
    Incremental copy;
    std::string error;
    ASSERT_TRUE(Traits::FromText(copy, Traits::ToText(Ore()), error)) << error;
    EXPECT_EQ(Traits::ToText(copy), Traits::ToText(Ore()));
    // The copy is reused for all three texts, so a partial write by one of them would show up in
    // the comparison. The last text is well-formed in shape, but 1e999 is too large for a double.
    for (const char* bad : {"{\"ID\": ", "not json", "{\"currentCost\": 1e999}"}) {
        const std::string before = Traits::ToText(copy);
        EXPECT_FALSE(Traits::FromText(copy, bad, error)) << bad;
        EXPECT_EQ(error, "not JSON") << bad;
        EXPECT_EQ(Traits::ToText(copy), before) << bad;
    }
}

TEST_F(UpgradesTest, AnUnknownUpgradeIsIgnoredWithAWarning) {
    Build(500);
    upgrades->BuyIncremental("Income");
    // An unknown name must leave the balance alone, so the lookup has to fail before anything is
    // paid.
    EXPECT_FLOAT_EQ(Money(), 500);
    EXPECT_TRUE(Log::Contains("no upgrade \"Income\""));
}

}  // namespace
}  // namespace hangartest
