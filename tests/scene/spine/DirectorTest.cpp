// The director, the menus and the analytics wrappers, on the real main scene.

#include "SpineFixture.h"
#include "app/App.h"
#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "director/EX_UIManager.h"
#include "economy/EX_CurrencyManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "services/Facebook_Manager.h"

namespace spine_test {
namespace {

using orbit::GameObject;

// Runs the director through its states on the real main scene and checks what follows: which UI
// groups show, what is stored, and which analytics events and haptics are recorded. A test stores
// a level index and loads the scene with Load, then calls the director or the menus directly and
// steps frames to pass the timed parts. Frames count as sixtieths of a second, so 60 of them are
// one second. Stored levels start at 0 while labels and events show the index plus one. The event
// history runs on across the loads within a test.
class DirectorTest : public SpineTest {
protected:
    // The tests compare whole event lists and exact record counts, so both histories must start
    // empty. The scenes have to be registered before Load can ask for scene 0.
    void SetUp() override {
        SpineTest::SetUp();
        orbit::Analytics::Reset();
        orbit::Haptics::Reset();
        orbit::RegisterScenes();
    }
    // The level is stored before the load because the scene picks its level and opening view from
    // the store. The one frame runs the scene's start-up, without which the label and the level
    // event would not be there yet.
    void Load(int level) {
        store().SetInt("level", level);
        orbit::Engine::Get().LoadSceneNow(0);
        Frames(1);
    }
    // The lookup passes true so that hidden objects are found as well. A wrong path therefore
    // fails the test instead of passing as inactive.
    static bool Active(const std::string& path) {
        GameObject* go = GameObject::Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    static std::vector<std::string> Events(const std::string& service) {
        std::vector<std::string> out;
        for (const auto& e : orbit::Analytics::history()) {
            if (e.service == service)
                out.push_back(e.Describe());
        }
        return out;
    }
    static EX_GameManager* director() { return EX_GameManager::Instance(); }
    static EX_UIManager* ui() { return EX_UIManager::Instance(); }
};

TEST_F(DirectorTest, FirstLevelOpensInTheRun) {
    Load(0);
    EXPECT_FALSE(Active("Canvas/HangarUI"));
    EXPECT_FALSE(Active("Hangar World"));
    EXPECT_TRUE(Active("Canvas/PlayUI/RunUI"));
    EXPECT_FALSE(Active("Canvas/Banner"));
    EXPECT_EQ(director()->state, STATE::Pause);
    EXPECT_EQ(Events("publisher"), std::vector<std::string>{"publisher level_started level=1"});
    EXPECT_EQ(GameObject::Find("Canvas/PlayUI/LevelText")->GetComponent<orbit::Text>()->text,
              "LEVEL 1");
}

// Any index above 0 tried in these tests opens in the hangar, yet the level still reports its
// start on load, here index 3 as level 4.
TEST_F(DirectorTest, LaterLevelsOpenInTheHangar) {
    Load(3);
    EXPECT_TRUE(Active("Canvas/HangarUI"));
    EXPECT_FALSE(Active("Canvas/PlayUI/RunUI"));
    EXPECT_EQ(Events("publisher"), std::vector<std::string>{"publisher level_started level=4"});
    EXPECT_EQ(GameObject::Find("Canvas/PlayUI/LevelText")->GetComponent<orbit::Text>()->text,
              "LEVEL 4");
}

TEST_F(DirectorTest, IrisClosesSwitchesAndReopens) {
    Load(2);
    GameObject* black = GameObject::Find("Canvas/BlackImage", true);
    orbit::Transform* mask = director()->BlackImageMask.get();
    director()->ShowRunnerScene();
    EXPECT_TRUE(black->activeSelf());  // at once
    // 29 frames are about 0.48 s, one frame short of the switch, so the hangar must still be
    // showing behind the closing iris.
    Frames(29);
    EXPECT_TRUE(Active("Canvas/HangarUI"));
    Frames(1);  // 0.5 s: closed, groups switched
    EXPECT_FALSE(Active("Canvas/HangarUI"));
    EXPECT_TRUE(Active("Canvas/PlayUI/RunUI"));
    EXPECT_NEAR(mask->localScale().x, 0.01f, 1e-5f);
    Frames(30);  // 1.0 s: the opening starts
    EXPECT_NEAR(mask->localScale().x, 0.01f, 1e-5f);
    Frames(15);
    // 75 frames in, or 1.25 s, the opening is halfway through its half second. The check asks only
    // for clear growth from 0.01 towards 15, so it does not fix the exact curve.
    EXPECT_GT(mask->localScale().x, 1.0f);
    EXPECT_TRUE(black->activeSelf());
    Frames(15);  // 1.5 s
    EXPECT_FALSE(black->activeSelf());
    EXPECT_NEAR(mask->localScale().x, 15, 1e-4f);

    director()->ShowIdleScene();
    Frames(30);
    EXPECT_TRUE(Active("Canvas/HangarUI"));
    EXPECT_FALSE(Active("Canvas/PlayUI/RunUI"));
}

// The first result stands and later calls change nothing. A second win that counted would store
// level 2, add another event and play a second success haptic.
TEST_F(DirectorTest, WinThenLoseDecidesOnce) {
    Load(0);
    director()->StartGame();
    director()->Win();
    director()->Lose();
    director()->Win();
    EXPECT_EQ(director()->state, STATE::Win);
    EXPECT_EQ(store().GetInt("level"), 1);
    // The completed event names the level just played, 1, although the store already holds the
    // index of the next one.
    EXPECT_EQ(Events("publisher"), (std::vector<std::string>{"publisher level_started level=1",
                                                             "publisher level_completed level=1"}));
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    EXPECT_TRUE(Active("Canvas/Confetti"));
    EXPECT_FALSE(Active("Canvas/PlayUI"));
    EXPECT_FALSE(Active("Canvas/GameOverPanel"));
    int successes = 0;
    // Other haptics, such as the selection from StartGame, are in the same records, so only
    // success presets are counted.
    for (const auto& r : orbit::Haptics::records()) {
        successes +=
            r.kind == orbit::HapticRecord::Kind::Preset && r.preset == orbit::HapticPreset::Success;
    }
    EXPECT_EQ(successes, 1);
}

TEST_F(DirectorTest, LoseShowsGameOverAndReportsAFailure) {
    Load(0);
    director()->Lose();
    director()->Win();
    EXPECT_EQ(director()->state, STATE::Lose);
    EXPECT_EQ(store().GetInt("level"), 0);
    EXPECT_TRUE(Active("Canvas/GameOverPanel"));
    // The failure is still the last event after the refused Win, so that call reported nothing.
    EXPECT_EQ(Events("publisher").back(), "publisher level_failed level=1");
}

TEST_F(DirectorTest, StartGameAndStartEndGame) {
    Load(0);
    int raised = 0;
    // The listener is added before StartGame because the event is raised inside that call, and it
    // must be raised once.
    director()->SetCollectablesHealth.AddListener([&] { ++raised; });
    director()->StartGame();
    EXPECT_EQ(director()->state, STATE::Play);
    EXPECT_FALSE(director()->HangarBtn->activeSelf());
    EXPECT_EQ(EX_CameraManager::Instance()->currentCameraState, CameraState::Run);
    EXPECT_EQ(raised, 1);
    // Checked before StartEndGame, which adds its own record to the end of the list.
    EXPECT_EQ(orbit::Haptics::records().back().Describe(), "selection played");

    director()->StartEndGame();
    EXPECT_FLOAT_EQ(EX_CameraManager::Instance()->smoothedSpeed, 0.75f);
    EXPECT_EQ(orbit::Haptics::records().back().Describe(), "constant 0.5 0.1 1 played");
}

TEST_F(DirectorTest, LevelEndSceneShowsTheLaunchControlAfterASecond) {
    Load(0);
    director()->ShowLevelEndScene();
    EXPECT_TRUE(Active("Canvas/PlayUI/LevelEndUI"));
    EXPECT_FALSE(Active("Canvas/PlayUI/RunUI"));
    EXPECT_FALSE(Active("Canvas/PlayUI/LevelEndUI/LaunchButton"));
    Frames(60);
    EXPECT_TRUE(Active("Canvas/PlayUI/LevelEndUI/LaunchButton"));
}

TEST_F(DirectorTest, LevelCompleteBanksTheMoneyAndShowsNextLevelASecondLater) {
    Load(4);
    EX_CurrencyManager::Instance()->EarnInGameMoney(50);
    director()->Win();
    EXPECT_EQ(store().GetInt("level"), 5);
    EXPECT_FLOAT_EQ(store().GetFloat("Currency"), 50);
    // The money label sits in the hangar, which may be hidden here, hence the lookup that includes
    // inactive objects.
    EXPECT_EQ(GameObject::Find("Canvas/HangarUI/Money/MoneyText", true)
                  ->GetComponent<orbit::Text>()
                  ->text,
              "50");
    EXPECT_FALSE(Active("Canvas/LevelCompletePanel/NextLevelButton"));
    Frames(60);
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel/NextLevelButton"));

    // Replay after a win takes the advance back; the next load plays level index 4 again.
    ui()->ReplayButton();
    // The win moved the index from 4 to 5, and the replay stores 4 again before the scene reloads.
    EXPECT_EQ(store().GetInt("level"), 4);
    Frames(2);  // the load happens at the end of the frame; its start-up in the next
    EXPECT_EQ(GameObject::Find("Canvas/PlayUI/LevelText")->GetComponent<orbit::Text>()->text,
              "LEVEL 5");
    EXPECT_EQ(Events("publisher").size(), 3u);  // started, completed, started again
}

TEST_F(DirectorTest, LevelDesignButtonsAndReplayAfterALoss) {
    Load(0);
    // At index 0 there is no level before, so the button must not even ask for a load.
    ui()->PreviousLevelButtonForLevelDesign();
    EXPECT_FALSE(orbit::Engine::Get().sceneLoadPending());
    ui()->NextLevelButtonForLevelDesign();
    EXPECT_EQ(store().GetInt("level"), 1);
    // The button only requests the load. This frame lets it happen before the next button is
    // pressed on the new scene's manager.
    Frames(1);
    EX_UIManager::Instance()->PreviousLevelButtonForLevelDesign();
    EXPECT_EQ(store().GetInt("level"), 0);
    Frames(1);
    director()->Lose();
    ui()->ReplayButton();
    EXPECT_EQ(store().GetInt("level"), 0);
    // After a loss the index had not advanced, so the replay keeps it and just asks for the
    // reload, which is still waiting when the call returns.
    EXPECT_TRUE(orbit::Engine::Get().sceneLoadPending());
}

TEST_F(DirectorTest, DebugKeysJumpLevelsAndShiftRWipesTheStore) {
    Load(2);
    store().SetFloat("Currency", 99);
    orbit::Input::SetKey(orbit::KeyCode::RightArrow, true);
    Frames(1);
    // The key is held for a single frame, so the level moves one step, from 2 to 3.
    orbit::Input::SetKey(orbit::KeyCode::RightArrow, false);
    EXPECT_EQ(store().GetInt("level"), 3);
    Frames(1);
    orbit::Input::SetKey(orbit::KeyCode::LeftShift, true);
    orbit::Input::SetKey(orbit::KeyCode::R, true);
    Frames(1);
    orbit::Input::Reset();
    // Checking for the key itself tells a wiped store from one where the currency was merely set
    // to 0.
    EXPECT_FALSE(store().HasKey("Currency"));
    EXPECT_EQ(store().GetInt("level"), 0);
}

TEST_F(DirectorTest, TogglesFromAFreshInstall) {
    Load(1);  // the toggles live in the hangar
    EXPECT_TRUE(Active("Canvas/HangarUI/HapticToggle/On"));
    EXPECT_FALSE(Active("Canvas/HangarUI/HapticToggle/Off"));
    EXPECT_TRUE(orbit::Haptics::enabled());
    // Loading may have left records behind, and the size check below expects only what the button
    // causes.
    orbit::Haptics::ClearRecords();
    ui()->HapticButton();
    EXPECT_EQ(store().GetInt("HapticOn"), 0);
    EXPECT_FALSE(orbit::Haptics::enabled());
    EXPECT_TRUE(Active("Canvas/HangarUI/HapticToggle/Off"));
    ASSERT_EQ(orbit::Haptics::records().size(), 1u);
    EXPECT_EQ(orbit::Haptics::records()[0].Describe(), "stop");
    ui()->HapticButton();
    EXPECT_EQ(store().GetInt("HapticOn"), 1);
    // Switching back on plays a short sample, which can only be recorded as played once haptics
    // are enabled again.
    EXPECT_EQ(orbit::Haptics::records().back().Describe(), "constant 0.25 0.22 0.2 played");

    ui()->SoundButton();
    EXPECT_EQ(store().GetInt("SoundOn"), 0);
    EXPECT_TRUE(Active("Canvas/HangarUI/SoundToggle/Off"));
    EXPECT_TRUE(orbit::Audio::muted());
    ui()->SoundButton();
    EXPECT_FALSE(orbit::Audio::muted());
}

TEST_F(DirectorTest, ReviveCountdownEndsInGameOverUnlessRevived) {
    Load(0);
    ui()->ShowRevivePanel();
    EXPECT_TRUE(Active("Canvas/RevivePanel"));
    // The offer lasts 3 s, or 180 frames, and running out leads to game over without any button.
    Frames(180);
    EXPECT_FALSE(Active("Canvas/RevivePanel"));
    EXPECT_TRUE(Active("Canvas/GameOverPanel"));

    Load(0);
    ui()->ShowRevivePanel();
    // 120 of 180 frames leave one third of the time, and the out-quad ease gives 1 - (1/3)^2,
    // about 0.889.
    Frames(120);
    // Two thirds of the time on the default out-quad ease.
    EXPECT_NEAR(ui()->fillbar->fillAmount(), 1.0f - 1.0f / 9.0f, 0.02f);
    ui()->ReviveButton();
    // Together with the 120 frames before the revive this passes the 180 frame limit, so a
    // countdown that was still running would have shown game over by now.
    Frames(120);
    EXPECT_FALSE(Active("Canvas/RevivePanel"));
    EXPECT_FALSE(Active("Canvas/GameOverPanel"));
}

TEST_F(DirectorTest, AppIsActivatedOncePerLaunch) {
    Load(0);
    Load(1);
    Load(0);
    EXPECT_EQ(Events("app-events"),
              (std::vector<std::string>{"app-events initialize", "app-events activate_app"}));
    EXPECT_EQ(Events("publisher").size(), 3u);  // one level start per load
    // The survivor from the first load is the one wrapper.
    EXPECT_EQ(orbit::FindObjectsOfType<Facebook_Manager>().size(), 1u);
}

TEST_F(DirectorTest, AppEventsWrapperSendsItsNamedEvents) {
    Load(0);
    Facebook_Manager::Instance()->LogRevivePanel("1", "run", 10, 5, 30, "wall");
    Facebook_Manager::Instance()->LogGameOver("1", "run", 10, 5, 30, "wall");
    const auto& history = orbit::Analytics::history();
    // The index size() - 2 is unsigned and would wrap round on a shorter history, so the test
    // stops here in that case.
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2].Describe(),
              "app-events Level_End fb_level=1 fb_content_type=run obstacle=wall");
    EXPECT_EQ(history.back().Describe(),
              "app-events Game_Over fb_level=1 fb_content_type=run virtual_currency=10 score=5 "
              "time_spent=30 obstacle=wall");
}

// A manager looked up while the scene is still being built is not found yet, and the lookup
// makes a second, empty one that whatever holds it then talks to.
TEST_F(DirectorTest, BuildingTheSceneMakesNoSecondManager) {
    // Level 0 opens in the run and level 1 in the hangar, so both ways of starting the scene are
    // covered.
    for (int level : {0, 1}) {
        Load(level);
        Frames(2);
        for (const orbit::Transform* root : orbit::Engine::Get().RootTransforms()) {
            const std::string& name = root->gameObject()->name;
            // A manager made by a lookup carries this suffix in its object's name, which is how a
            // stray one is recognised among the root objects.
            EXPECT_EQ(name.find("(Singleton)"), std::string::npos)
                << "level " << level << ": " << name;
        }
    }
}

}  // namespace
}  // namespace spine_test
