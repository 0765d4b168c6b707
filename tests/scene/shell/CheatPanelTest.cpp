// The developer panel on the real main scene: the tap code, the freeze, the stored switches
// and every handler.

#include "ShellFixture.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/EX_LevelManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/CheatManager.h"

namespace shell_test {
namespace {

class CheatPanelTest : public ShellTest {
protected:
    static CheatManager* cheats() { return CheatManager::Instance(); }
    static bool PanelOpen() { return Active("Canvas/CheatPanel"); }
    static std::string Label(const std::string& button) {
        return Find("Canvas/CheatPanel/" + button)->GetComponentInChildren<orbit::Text>(true)->text;
    }
    static void TapCode(const std::string& letters) {
        for (char c : letters)
            Tap(c == 'L' ? "Canvas/CheatButtons/Left" : "Canvas/CheatButtons/Right");
    }
};

TEST_F(CheatPanelTest, SevenTapsSlideIntoTheSixLetterCode) {
    Load(1);
    ASSERT_EQ(cheats()->PanelCode, "LLRRLR");
    // The tap areas take taps but show nothing.
    for (auto* image : Find("Canvas/CheatButtons")->GetComponentsInChildren<orbit::Image>(true))
        EXPECT_EQ(image->color.a, 0.0f);
    TapCode("RLLRRL");
    EXPECT_FALSE(PanelOpen());
    TapCode("R");  // the last six now read LLRRLR
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(cheats()->CurrentCheatText.size(), CheatManager::kTapMemory);
    EXPECT_EQ(store().GetInt("CheatPanelOn"), 1);
    EXPECT_EQ(orbit::Time::timeScale, 0.0f);

    // The window keeps sliding; the code again stores the open state again.
    store().SetInt("CheatPanelOn", 0);
    TapCode("LLRRL");
    EXPECT_EQ(store().GetInt("CheatPanelOn"), 0);
    TapCode("R");
    EXPECT_EQ(store().GetInt("CheatPanelOn"), 1);
}

TEST_F(CheatPanelTest, OpenPanelFreezesTheRunButAnswersAndComesBackAfterAReload) {
    StartRun();
    cheats()->OpenCheatPanel();
    const float z = ShipZ();
    const float money = EX_CurrencyManager::Instance()->Money();
    Frames(60);
    EXPECT_FLOAT_EQ(ShipZ(), z);
    Tap("Canvas/CheatPanel/AddMoney");
    EXPECT_FLOAT_EQ(EX_CurrencyManager::Instance()->Money(), money + 10000);

    // A level jump from the open panel comes back open and frozen: the stored state says so.
    Tap("Canvas/CheatPanel/NextLevel");
    Frames(1);
    EXPECT_EQ(EX_LevelManager::Instance()->currentLevelNumber, 1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(orbit::Time::timeScale, 0.0f);
    Tap("Canvas/CheatPanel/CloseButton");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(store().GetInt("CheatPanelOn"), 0);
    EXPECT_EQ(orbit::Time::timeScale, 1.0f);
    Load(1);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(CheatPanelTest, SpeedButtonSurvivesAReloadStillInvisible) {
    Load(0);
    EXPECT_FALSE(Active("Canvas/SpeedButton"));
    EXPECT_EQ(Label("SpeedONOFF"), "Speed: OFF");
    cheats()->ShowSpeedButton();
    EXPECT_EQ(store().GetInt("CheatSpeedBtn"), 1);
    EXPECT_EQ(Label("SpeedONOFF"), "Speed: ON");
    Load(0);
    EXPECT_TRUE(Active("Canvas/SpeedButton"));
    EXPECT_EQ(Label("SpeedONOFF"), "Speed: ON");
    EXPECT_EQ(Find("Canvas/SpeedButton")->GetComponent<orbit::Image>()->color.a, 0.0f);
    EXPECT_FALSE(cheats()->speedMode);
    Tap("Canvas/SpeedButton");
    EXPECT_TRUE(cheats()->speedMode);
    cheats()->ShowSpeedButton();
    EXPECT_EQ(store().GetInt("CheatSpeedBtn"), 0);
    EXPECT_FALSE(Active("Canvas/SpeedButton"));
    EXPECT_TRUE(cheats()->speedMode);  // the mode is the button's, not the switch's

    // The run's start hides the tap areas and keeps the speed button invisible.
    EX_GameManager::Instance()->StartGame();
    EXPECT_FALSE(Active("Canvas/CheatButtons"));
}

TEST_F(CheatPanelTest, AdsSwitchFlipsTheStoredValueAndReplays) {
    Load(2);
    EXPECT_EQ(Label("AdsONOFF"), "ADS: ON");
    cheats()->ShowAds();
    EXPECT_EQ(store().GetInt("ShowAds"), 0);
    EXPECT_TRUE(orbit::Engine::Get().sceneLoadPending());
    Frames(2);
    EXPECT_EQ(Label("AdsONOFF"), "ADS: OFF");
    EXPECT_EQ(EX_LevelManager::Instance()->currentLevelNumber, 2);
    cheats()->ShowAds();
    EXPECT_EQ(store().GetInt("ShowAds"), 1);
}

TEST_F(CheatPanelTest, ResetFromTheHangarEmptiesTheStoreAndStartsOver) {
    Load(3);
    store().SetFloat("Currency", 500);
    store().SetString("GemsInPool", "2,3");
    store().SetInt("ShipIndex", 2);
    cheats()->OpenCheatPanel();
    cheats()->ResetGame();
    EXPECT_TRUE(store().Entries().empty());
    Frames(1);
    EXPECT_EQ(EX_LevelManager::Instance()->currentLevelNumber, 0);
    EXPECT_EQ(EX_CurrencyManager::Instance()->Money(), 0.0f);
    EXPECT_EQ(store().GetString("GemsInPool", ""), "");
    EXPECT_EQ(store().GetInt("ShipIndex"), 0);
    EXPECT_FALSE(PanelOpen());  // the open state went with everything else
    EXPECT_EQ(orbit::Time::timeScale, 1.0f);
}

TEST_F(CheatPanelTest, PreviousLevelAtTheFirstDoesNothing) {
    Load(0);
    cheats()->PrevLevel();
    EXPECT_FALSE(orbit::Engine::Get().sceneLoadPending());
    Load(4);
    cheats()->PrevLevel();
    Frames(1);
    EXPECT_EQ(EX_LevelManager::Instance()->currentLevelNumber, 3);
}

}  // namespace
}  // namespace shell_test
