// The app's pause on the real main scene: what leaving the app does mid-run, what brings the
// game back, and how it stands apart from the developer freeze and the settings panel.

#include <unistd.h>

#include <filesystem>

#include "ShellFixture.h"
#include "platform/store/SqliteStore.h"
#include "services/CheatManager.h"

namespace shell_test {
namespace {

using orbit::AppEvent;
using orbit::AppEvents;

class AppPauseTest : public ShellTest {
protected:
    static AppLifecycle* lifecycle() { return AppLifecycle::Instance(); }
};

TEST_F(AppPauseTest, LeavingMidRunPausesUntilATapOnTheOverlay) {
    for (AppEvent away : {AppEvent::FocusLost, AppEvent::Background}) {
        SCOPED_TRACE(AppEvents::Name(away));
        StartRun();
        const float z = ShipZ();
        EXPECT_GT(z, 0.5f);  // flying
        AppEvents::Send(away);
        EXPECT_TRUE(lifecycle()->paused());
        EXPECT_TRUE(orbit::Audio::paused());
        Frames(120);
        EXPECT_FLOAT_EQ(ShipZ(), z);
        EXPECT_TRUE(Active("ShellCanvas/PauseOverlay"));

        // Coming back shows the overlay still; nothing resumes by itself.
        AppEvents::Send(away == AppEvent::FocusLost ? AppEvent::FocusGained : AppEvent::Foreground);
        Frames(60);
        EXPECT_TRUE(lifecycle()->paused());
        EXPECT_TRUE(orbit::Audio::paused());
        EXPECT_FLOAT_EQ(ShipZ(), z);

        // The tap lands where the run's pause button is, under the overlay: it resumes and
        // opens nothing.
        Tap("Canvas/PlayUI/RunUI/PauseButton");
        EXPECT_FALSE(lifecycle()->paused());
        EXPECT_FALSE(orbit::Audio::paused());
        EXPECT_FALSE(Active("ShellCanvas/PauseOverlay"));
        EXPECT_FALSE(Active("ShellCanvas/SettingsPanel"));
        EXPECT_FLOAT_EQ(ShipZ(), z);  // the frames of the tap passed no game time
        Frames(10);
        EXPECT_GT(ShipZ(), z);
    }
}

TEST_F(AppPauseTest, PauseAndDeveloperFreezeLiftSeparately) {
    StartRun();
    CheatManager::Instance()->OpenCheatPanel();
    AppEvents::Send(AppEvent::FocusLost);
    AppEvents::Send(AppEvent::FocusGained);
    const float z = ShipZ();
    CheatManager::Instance()->CloseCheatPanel();
    Frames(30);
    EXPECT_FLOAT_EQ(ShipZ(), z);  // closing the panel left the app paused
    CheatManager::Instance()->OpenCheatPanel();
    lifecycle()->Resume();
    Frames(30);
    EXPECT_FLOAT_EQ(ShipZ(), z);  // resuming left the panel's freeze
    CheatManager::Instance()->CloseCheatPanel();
    Frames(30);
    EXPECT_GT(ShipZ(), z);
}

TEST_F(AppPauseTest, OutsideALevelOnlyTheSoundIsHeld) {
    Load(3);  // the hangar
    AppEvents::Send(AppEvent::Background);
    EXPECT_FALSE(lifecycle()->paused());
    EXPECT_TRUE(orbit::Audio::paused());
    EXPECT_FALSE(Active("ShellCanvas/PauseOverlay"));
    AppEvents::Send(AppEvent::Foreground);
    EXPECT_FALSE(orbit::Audio::paused());
}

TEST_F(AppPauseTest, ASceneLoadEndsThePause) {
    StartRun();
    AppEvents::Send(AppEvent::FocusLost);
    AppEvents::Send(AppEvent::FocusGained);
    ASSERT_TRUE(orbit::Time::paused);
    Load(0);
    EXPECT_FALSE(orbit::Time::paused);
    EXPECT_FALSE(lifecycle()->paused());
    EXPECT_FALSE(orbit::Audio::paused());
}

TEST_F(AppPauseTest, NothingIsLeftUnsavedWhenTheAppGoesAway) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("orbitrun-away-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    orbit::Store::Install(orbit::SqliteStore::Open(dir / "settings.db"));
    StartRun();
    store().SetFloat("Currency", 1234);
    AppEvents::Send(AppEvent::Background);
    // What another process would read if the system ended this one now.
    auto reader = orbit::SqliteStore::Open(dir / "settings.db");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetFloat("Currency", 0), 1234);
    reader.reset();
    orbit::Engine::Get().Reset();
    orbit::Store::Install(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace shell_test
