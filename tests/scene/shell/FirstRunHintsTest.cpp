// The first-run hints on the real main scene: the steering swipe in the first run and the held
// press after the first launch, each shown on a fresh install, gone once the player has done
// it, and never back after that; a run or climb left without doing it shows the hint again.

#include "ShellFixture.h"
#include "director/FirstRunHints.h"
#include "hangar/HintHand.h"
#include "platform/input/Screen.h"
#include "runner/PlayerStatManager.h"

namespace shell_test {
namespace {

constexpr const char* kSteerHand = "Canvas/PlayUI/RunUI/SteerHint/Hand";
constexpr const char* kSteerCaption = "Canvas/PlayUI/RunUI/SteerHint/Caption";
constexpr const char* kBoostHand = "Canvas/PlayUI/LevelEndUI/BoostHint/Hand";

class FirstRunHintsTest : public ShellTest {
protected:
    static HintHand* Hand(const char* path) {
        orbit::GameObject* go = Find(path);
        return go ? go->GetComponent<HintHand>() : nullptr;
    }
    // A finger that goes `pixels` sideways over `frames` frames and lifts.
    static void Swipe(float pixels, int frames) {
        const orbit::Vector2 from{0.3f * float(orbit::Screen::width()), 500};
        orbit::Input::QueueContactDown(0, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            orbit::Input::QueueContactMove(0, from + orbit::Vector2(pixels * float(i) / frames, 0));
            Frames(1);
        }
        orbit::Input::QueueContactUp(0);
        Frames(1);
    }
    static void Hold(float seconds) {
        orbit::Input::QueueContactDown(0, {540, 600});
        Frames(int(seconds * 60));
        orbit::Input::QueueContactUp(0);
        Frames(1);
    }
    // The first level at its launch point with fuel on board, the climb started.
    void Launch() {
        Load(0);
        EX_GameManager* director = EX_GameManager::Instance();
        director->state = STATE::LevelEnd;
        director->ShowLevelEndScene();
        director->player->canMove = false;
        PlayerStatManager::Instance()->CurrentShipFuel = 10;
        Frames(5);
        EXPECT_FALSE(Hand(kBoostHand)->playing());  // parked, nothing to boost yet
        director->StartEndGame();
        Frames(2);
    }
};

TEST_F(FirstRunHintsTest, TheSteerHintShowsInTheFirstRunUntilThePlayerSteers) {
    Load(0);
    EXPECT_FALSE(Hand(kSteerHand)->playing());  // the start control stands alone
    EX_GameManager::Instance()->StartGame();
    Frames(30);
    EXPECT_TRUE(Hand(kSteerHand)->playing());
    EXPECT_TRUE(Active(kSteerHand));
    EXPECT_TRUE(Active(kSteerCaption));

    // A tap, or a finger that barely moves, is no steer.
    TapAt({540, 500});
    Swipe(0.04f * float(orbit::Screen::width()), 10);
    Frames(30);
    EXPECT_TRUE(Active(kSteerHand));
    EXPECT_EQ(store().GetInt("HintSteerDone"), 0);

    // A real swipe: stored at once, the hand fades and is gone.
    Swipe(0.3f * float(orbit::Screen::width()), 20);
    EXPECT_EQ(store().GetInt("HintSteerDone"), 1);
    EXPECT_TRUE(Hand(kSteerHand)->fading());
    Frames(30);
    EXPECT_FALSE(Active(kSteerHand));
    EXPECT_FALSE(Active(kSteerCaption));

    // The next run, and every one after it, shows no hint.
    StartRun();
    Frames(60);
    EXPECT_FALSE(Active(kSteerHand));
}

TEST_F(FirstRunHintsTest, ARunLeftWithoutSteeringShowsTheHintAgain) {
    StartRun();
    EXPECT_TRUE(Active(kSteerHand));
    EX_GameManager::Instance()->Win();
    Frames(2);
    EXPECT_FALSE(Hand(kSteerHand)->playing());
    EXPECT_EQ(store().GetInt("HintSteerDone"), 0);
    StartRun();
    EXPECT_TRUE(Active(kSteerHand));
}

TEST_F(FirstRunHintsTest, AFingerMovedWhileTheGameIsHeldIsNoSteer) {
    StartRun();
    orbit::AppEvents::Send(orbit::AppEvent::FocusLost);
    Swipe(0.5f * float(orbit::Screen::width()), 20);  // on the overlay: resumes, steers nothing
    Frames(2);
    EXPECT_FALSE(AppLifecycle::Instance()->paused());
    EXPECT_EQ(store().GetInt("HintSteerDone"), 0);
    EXPECT_TRUE(Active(kSteerHand));
}

TEST_F(FirstRunHintsTest, TheBoostHintShowsAfterTheFirstLaunchUntilAFingerIsHeld) {
    Launch();
    EXPECT_TRUE(Hand(kBoostHand)->playing());
    EXPECT_TRUE(Active(kBoostHand));
    EXPECT_TRUE(Active("Canvas/PlayUI/LevelEndUI/BoostHint/Caption"));

    Hold(0.2f);  // a short press is not the held boost
    EXPECT_EQ(store().GetInt("HintBoostDone"), 0);
    EXPECT_TRUE(Active(kBoostHand));

    Hold(0.7f);
    EXPECT_EQ(store().GetInt("HintBoostDone"), 1);
    Frames(30);
    EXPECT_FALSE(Active(kBoostHand));

    Launch();
    Frames(60);
    EXPECT_FALSE(Active(kBoostHand));
}

TEST_F(FirstRunHintsTest, AClimbThatRunsDryBeforeTheHoldShowsTheHintAgain) {
    Launch();
    EXPECT_TRUE(Active(kBoostHand));
    PlayerStatManager::Instance()->CurrentShipFuel = 0;
    Frames(2);
    EXPECT_FALSE(Hand(kBoostHand)->playing());
    EXPECT_EQ(store().GetInt("HintBoostDone"), 0);
    Launch();
    EXPECT_TRUE(Active(kBoostHand));
}

}  // namespace
}  // namespace shell_test
