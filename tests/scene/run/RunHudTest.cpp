// The run's display on the "RunHud" and "LevelEndHud" prefabs: bullet icons, fuel and cargo
// bars, the height bar, the money icons, the sky tint and the flights of what the ship collects.

#include "CaseName.h"
#include "app/prefabs/RunHud.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/EndMoney.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Prefabs.h"
#include "platform/core/SceneData.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ColorUtil.h"
#include "platform/render/Sky.h"
#include "platform/store/Store.h"
#include "platform/ui/RectTransform.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/run/RunFixture.h"

namespace runtest {
namespace {

using namespace orbit;

// Adds both displays and a finish to the running scene. The tests then set fuel, cargo, height or
// gems by hand, call one of the director's update methods and read the resulting labels and bars.
class RunHudTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        BuildScene();
        // The canvas needs a RectTransform from the start, because the display prefabs below it
        // are laid out relative to their parent.
        GameObject* canvas =
            GameObject::Create("Canvas", nullptr, std::make_unique<RectTransform>());
        runHud = Prefabs::Create("RunHud", canvas->transform());
        endHud = Prefabs::Create("LevelEndHud", canvas->transform());
        // Wiring connects the director's fields to the prefab parts, and must be done before any
        // of the director's display methods is tested.
        WireRunHud(*director, *runHud);
        WireLevelEndHud(*director, *endHud);
        GameObject* finish = Prefabs::Create("Finish");
        levelEnd = finish->GetComponentInChildren<LevelEnd>();
        // Fixed values replace the prefab's lists, so the expected numbers do not shift when the
        // game is tuned: the sky starts at 100 percent, and the first planet's icons read 50, 100
        // and 150.
        SceneData::ApplyFields(
            *levelEnd,
            Json{{"HSVList", {100, 85}}, {"PlanetEndMoneyList", {{50, 100, 150}, {100, 200, 300}}}},
            "test");
        Step();
    }
    // Passing true includes inactive children, so the text of a hidden icon can be read as well.
    std::string Label(const Ref<GameObject>& icon) {
        return icon->GetComponentInChildren<Text>(true)->text;
    }
    GameObject* runHud = nullptr;
    GameObject* endHud = nullptr;
    LevelEnd* levelEnd = nullptr;
};

TEST_F(RunHudTest, TheWiringReachesEveryPartOfBothPrefabs) {
    // Wiring reports a part it cannot find in the log, so the absence of such lines covers every
    // part without naming each one.
    EXPECT_FALSE(Log::Contains("[RunHud] has no"));
    EXPECT_FALSE(Log::Contains("[LevelEndHud] has no"));
    EXPECT_EQ(director->Bullets.size(), 4u);
    EXPECT_EQ(director->MoneyIcons.size(), 3u);
    EXPECT_EQ(director->levelEnd.get(), levelEnd);
}

TEST_F(RunHudTest, BulletIconsShowTheDamageOfTheirGunAndMarkTheNextOne) {
    // The first four slots belong to the guns and each label is the level plus one: 2, 0, 5, 0
    // become 3, 1, 6, 1. Index 2 marks the third icon.
    Store::Current().SetString("GemsInSlot", "2,0,5,0,1,3");
    ship->BulletIndex = 2;
    director->SetBulletUI();
    std::vector<std::string> labels;
    std::vector<bool> markers;
    for (const auto& icon : director->Bullets) {
        labels.push_back(Label(icon));
        // The marker is the icon's first child, so reordering the prefab's children would break
        // this check.
        markers.push_back(icon->transform()->GetChild(0)->gameObject()->activeSelf());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "1", "6", "1"}));
    EXPECT_EQ(markers, (std::vector<bool>{false, false, true, false}));

    // Hand-edited extremes: the top of the int range must not overflow, a negative level shows
    // as an empty slot.
    Store::Current().SetString("GemsInSlot", "2147483647,-5,0,0,1,3");
    director->SetBulletUI();
    // Only asks for some text, since the point is that adding one to the largest int does no harm.
    EXPECT_FALSE(Label(director->Bullets[0]).empty());
    EXPECT_EQ(Label(director->Bullets[1]), "1");
}

TEST_F(RunHudTest, TheFuelBarShowsTheRoomLeftAndTheRequiredFuelTruncated) {
    SceneData::ApplyFields(*levelEnd, Json{{"ReqFuelGemList", {13.95}}}, "test");
    // With a tank of 10 the bar stands at 7.2 / 10 = 0.72. The room left, 2.8, reads 3 and the end
    // display's 7.2 reads 8, so both round up, while the required fuel is cut off.
    stats->CurrentShipFuel = 7.2f;
    director->SetFuelBar();
    EXPECT_EQ(director->ReqFuelText->text, "REQ FUEL:\n37");
    EXPECT_NEAR(director->FuelBarSlider->fillAmount(), 0.72f, 1e-6f);
    EXPECT_NEAR(director->FuelBarSlider_End->fillAmount(), 0.72f, 1e-6f);
    EXPECT_EQ(director->RemainingFuelText->text, "3");
    EXPECT_EQ(director->RemainingFuelEndText->text, "8");
}

TEST_F(RunHudTest, TheCargoBarShowsTheFillAndTheRoomLeft) {
    // Level 2 in the fifth slot enlarges the hold from 50 to 70. With 12.5 aboard, 57.5 is left
    // and reads 58.
    Store::Current().SetString("GemsInSlot", "0,0,0,0,2,0");
    stats->CurrentShipCapacity = 12.5f;
    director->SetCapacityBar();
    EXPECT_NEAR(director->CapacityBarSlider->fillAmount(), 12.5f / 70, 1e-6f);
    EXPECT_EQ(director->RemainingCapacityText->text, "58");
}

// A ship height with the marker position and text it should give. The marker travels from -100 to
// 100 while the ship climbs from 0 to 500.
struct HeightCase {
    const char* name;
    float height;
    int planet;
    float markerY;
    const char* text;
};

ORBIT_NAMED_CASE(HeightCase)

class ScoreBarTest : public RunHudTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ScoreBarTest, TheMarkerClimbsWithTheShipAndTheReadOutCountsPlanets) {
    const HeightCase& c = GetParam();
    Store::Current().SetInt("PlanetIndex", c.planet);
    // The ship is moved directly and SetScoreBar called at once, with no frame between them in
    // which flight could change the height.
    shipObject->transform()->SetPosition({0, c.height, 0});
    director->SetScoreBar();
    EXPECT_EQ(director->ScoreBarSlider->localPosition(), Vector3(15, c.markerY, 0));
    EXPECT_EQ(director->ScoreBarText->text, c.text);
}

// 12.5 of 500 is 2.5 percent of the 200 units of travel, so the marker stands at -100 + 5 = -95.
// At 250 it is in the middle, and with planet index 1 the text doubles to 500m. Heights outside 0
// to 500 are held at the ends.
INSTANTIATE_TEST_SUITE_P(Heights, ScoreBarTest,
                         ::testing::Values(HeightCase{"BelowTheGround", -4, 0, -100, "0m"},
                                           HeightCase{"HalfwaySecondPlanet", 250, 1, 0, "500m"},
                                           HeightCase{"PastTheTop", 800, 0, 100, "500m"},
                                           HeightCase{"Fractional", 12.5f, 0, -95, "12.5m"}),
                         testcase::ByName());

TEST_F(RunHudTest, CollectingAnEndMoneyPickupBanksItAndHidesItsIcon) {
    director->SetScoreBarMoneyIcons();
    EXPECT_EQ(Label(director->MoneyIcons[1]), "100");
    GameObject* pickup = Prefabs::Create("EndMoney");
    pickup->transform()->SetPosition({0, 300, 0});
    auto* money = pickup->GetComponent<EndMoney>();
    money->Money = 100;
    // The index ties the pickup to its icon and to the store key "Money1Collected"; the icons on
    // either side must stay as they were.
    money->Index = 1;
    director->CollectEndMoney(money);
    EXPECT_FLOAT_EQ(EX_CurrencyManager::Instance()->InGameMoney, 100);
    EXPECT_EQ(Store::Current().GetInt("Money1Collected"), 1);
    EXPECT_FALSE(director->MoneyIcons[1]->activeSelf());
    EXPECT_TRUE(director->MoneyIcons[0]->activeSelf());
    EXPECT_EQ(Label(director->MoneyIcons[2]), "150");
    EXPECT_FALSE(pickup->activeSelf());
}

TEST_F(RunHudTest, TheSkyDarkensWithHeightKeepingItsHue) {
    GameObject* skyObject = GameObject::Create("Sky");
    auto* sky = skyObject->AddComponent<Sky>();
    sky->material = Material::Sky(Color::white(), Color::white(), Color::white());
    // A clearly coloured tint, because a grey one would have no hue to keep. Its value of 0.8
    // differs from the 1.0 expected at the ground, which shows that the brightness comes from
    // HSVList.
    sky->material.SetColor("_TintColor", {0.2f, 0.4f, 0.8f, 1});
    const auto hsv = [&] {
        float h, s, v;
        ColorUtil::RGBToHSV(sky->material.GetColor("_TintColor"), h, s, v);
        return Vector3(h, s, v);
    };
    const Vector3 before = hsv();
    shipObject->transform()->SetPosition({0, 0, 0});
    director->SetEndSkybox();
    EXPECT_NEAR(hsv().z, 1.0f, 1e-5f);  // HSVList[0] is 100 %
    EXPECT_NEAR(hsv().x, before.x, 1e-5f);
    // Half of the 500 climb leaves half the brightness. Above 500 it stays at 0, where the colour
    // is black and has no hue left to compare.
    shipObject->transform()->SetPosition({0, 250, 0});
    director->SetEndSkybox();
    EXPECT_NEAR(hsv().z, 0.5f, 1e-5f);
    shipObject->transform()->SetPosition({0, 600, 0});
    director->SetEndSkybox();
    EXPECT_NEAR(hsv().z, 0, 1e-6f);
}

TEST_F(RunHudTest, AFuelItemFliesIntoTheShipAndFillsTheTankUpToItsMaximum) {
    // One below the maximum of 10, so the item's 3 units must be cut to 1.
    stats->CurrentShipFuel = 9;
    GameObject* item = GameObject::Create("Fuel Item");
    item->transform()->SetPosition({2, 1, 20});
    // A Ref becomes empty when its object is destroyed, so the test can ask about the item after
    // it is gone, which a raw pointer would not allow.
    Ref<GameObject> handle(item);
    // Cleared so that the last record checked below belongs to this item.
    Haptics::ClearRecords();
    director->CollectFuel(item->transform(), 3);
    // Partway through the flight the item already hangs under the ship, so it follows the ship's
    // movement for the rest of the way.
    StepSeconds(0.3f);
    EXPECT_EQ(item->transform()->parent(), shipObject->transform());
    StepSeconds(1.0f);
    EXPECT_FALSE(handle);
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, 10);
    EXPECT_EQ(director->RemainingFuelText->text, "0");
    ASSERT_FALSE(Haptics::records().empty());
    EXPECT_EQ(Haptics::records().back().preset, HapticPreset::RigidImpact);
}

TEST_F(RunHudTest, PlanetCellsFallAwayWhenTheHoldIsFull) {
    stats->CurrentShipCapacity = stats->MaxShipCapacity();
    GameObject* cell = GameObject::Create("Cell");
    cell->AddComponent<Rigidbody>()->isKinematic = true;
    Ref<GameObject> handle(cell);
    director->DropPlanetCell(cell, true, 2);
    director->DropPlanetCell(cell, false, 1);
    StepSeconds(1.0f);
    // After one second the cell still exists but is not attached to the ship, as a collected one
    // would be. Two seconds later it is destroyed and the cargo has not changed.
    EXPECT_FALSE(handle->transform()->IsChildOf(shipObject->transform()));
    StepSeconds(2.0f);
    EXPECT_FALSE(handle);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, stats->MaxShipCapacity());
}

TEST_F(RunHudTest, PlanetCellsFillTheHoldWhenThereIsRoom) {
    GameObject* cell = GameObject::Create("Cell");
    cell->AddComponent<Rigidbody>()->isKinematic = true;
    // The same cell is dropped five times and each drop counts: 5 * 2 = 10 units, which leaves 40
    // of the 50 in an unimproved hold.
    for (int i = 0; i < 5; ++i)
        director->DropPlanetCell(cell, true, 2);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, 10);
    EXPECT_EQ(director->RemainingCapacityText->text, "40");
}

}  // namespace
}  // namespace runtest
