// Edges that used to trap a player: level numbers out of range, a game with no level that
// loads, and the revive ring of a second offer.

#include <unistd.h>

#include <filesystem>
#include <limits>

#include "ShellFixture.h"
#include "director/EX_TimeManager.h"
#include "director/EX_UIManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/LevelNumber.h"
#include "platform/ui/Text.h"

namespace shell_test {
namespace {

class ShellEdgesTest : public ShellTest {
protected:
    static std::string LevelLabel() {
        return Find("Canvas/PlayUI/LevelText")->GetComponent<orbit::Text>()->text;
    }
};

TEST_F(ShellEdgesTest, HandEditedLevelNumbersShowAndWinWithinRange) {
    Load(-2);
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    EXPECT_TRUE(orbit::Log::Contains("\"level\" = -2 is outside 0..1000000; it reads as 0"));

    Load(LevelNumber::kMax);
    EXPECT_EQ(LevelLabel(), "LEVEL 1000001");
    EX_GameManager::Instance()->Win();
    EXPECT_EQ(store().GetInt("level"), LevelNumber::kMax);
    // The replay takes back the advance the win could not make; it never goes below zero.
    store().SetInt("level", std::numeric_limits<int>::min());
    EX_UIManager::Instance()->ReplayButton();
    EXPECT_EQ(store().GetInt("level"), 0);
}

TEST_F(ShellEdgesTest, NoLoadableLevelShowsTheNoticeAndTheWayBack) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("orbitrun-nolevel-scene-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(ORBIT_TEST_ASSETS, root, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(root / "Levels");
    orbit::Assets::SetRoot(root.string());

    Load(0);
    EXPECT_FALSE(EX_LevelManager::Instance()->hasLevel());
    EXPECT_TRUE(Active("ShellCanvas/NoLevelPanel"));
    Tap("ShellCanvas/NoLevelPanel/BackButton");
    Frames(90);  // the iris
    EXPECT_FALSE(Active("ShellCanvas/NoLevelPanel"));
    EXPECT_TRUE(Active("Canvas/HangarUI"));

    // Back in the run, the start cannot start a run that would never end.
    EX_GameManager::Instance()->ShowRunnerScene();
    Frames(90);
    EX_GameManager::Instance()->StartGame();
    EXPECT_EQ(EX_GameManager::Instance()->state, STATE::Pause);
    EXPECT_TRUE(Active("ShellCanvas/NoLevelPanel"));
    std::filesystem::remove_all(root);
}

TEST_F(ShellEdgesTest, EveryReviveOfferStartsWithAnEmptyRing) {
    Load(0);
    EX_UIManager* ui = EX_UIManager::Instance();
    ui->ShowRevivePanel();
    Frames(200);  // the first offer ran out: the ring is full
    ASSERT_FLOAT_EQ(ui->fillbar->fillAmount(), 1.0f);
    ui->SkipButton();
    // The second offer, made from a timed call as a game's flow would, after the frame's
    // tweens have run.
    EX_TimeManager::CallAfter(0.1f, [ui] { ui->ShowRevivePanel(); });
    for (int i = 0; i < 30 && !Active("Canvas/RevivePanel"); ++i)
        Frames(1);
    ASSERT_TRUE(Active("Canvas/RevivePanel"));
    EXPECT_LT(ui->fillbar->fillAmount(), 0.02f);  // what the first drawn frame shows
    Frames(120);
    EXPECT_NEAR(ui->fillbar->fillAmount(), 1.0f - 1.0f / 9.0f, 0.02f);
}

}  // namespace
}  // namespace shell_test
