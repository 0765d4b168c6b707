// The run's settings panel: opened from the run's pause button, every value applied at once
// and remembered across a scene load.

#include "ShellFixture.h"
#include "director/SettingsPanel.h"
#include "framework/PlayerSettings.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace shell_test {
namespace {

// Works the settings panel on the real main scene and reads results back where they take effect:
// the ship's position and swerve, the stored values, the sound, vibration and shake state, and the
// panel's own labels. A scene must be loaded first, through Load or StartRun, because the panel is
// then looked up by instance and its controls by path. The store outlives a scene load, which is
// how a choice made in one scene can be checked in the next.
class SettingsPanelTest : public ShellTest {
protected:
    static SettingsPanel* settings() { return SettingsPanel::Instance(); }
    static std::string State(const std::string& row) {
        return Find("ShellCanvas/SettingsPanel/Card/" + row + "/Switch/State")
            ->GetComponent<orbit::Text>()
            ->text;
    }
};

TEST_F(SettingsPanelTest, PauseButtonOpensAPanelThatHoldsTheRun) {
    StartRun();
    Tap("Canvas/PlayUI/RunUI/PauseButton");
    EXPECT_TRUE(Active("ShellCanvas/SettingsPanel"));
    const float z = ShipZ();
    Frames(60);
    EXPECT_FLOAT_EQ(ShipZ(), z);
    EXPECT_FALSE(Active("ShellCanvas/PauseOverlay"));  // a panel hold is no app pause

    // Leaving the app with the panel open: resuming the app leaves the panel holding.
    orbit::AppEvents::Send(orbit::AppEvent::FocusLost);
    // The overlay and the panel hold the run separately, so this tap may release only the
    // overlay's hold. The ship must still be at z half a second later.
    Tap("ShellCanvas/PauseOverlay");
    EXPECT_TRUE(Active("ShellCanvas/SettingsPanel"));
    Frames(30);
    EXPECT_FLOAT_EQ(ShipZ(), z);
    Tap("ShellCanvas/SettingsPanel/Card/CloseButton");
    EXPECT_FALSE(Active("ShellCanvas/SettingsPanel"));
    Frames(10);
    EXPECT_GT(ShipZ(), z);
}

TEST_F(SettingsPanelTest, ChangesApplyAtOnceAndAreRemembered) {
    Load(0);
    settings()->Open();
    EXPECT_EQ(State("Sound"), "ON");
    EXPECT_FALSE(Active("ShellCanvas/SettingsPanel/Card/Sound/Icon/Strike"));
    Tap("ShellCanvas/SettingsPanel/Card/Sound/Switch");
    EXPECT_EQ(store().GetInt("SoundOn"), 0);
    EXPECT_TRUE(orbit::Audio::muted());
    EXPECT_EQ(State("Sound"), "OFF");
    EXPECT_TRUE(Active("ShellCanvas/SettingsPanel/Card/Sound/Icon/Strike"));

    Tap("ShellCanvas/SettingsPanel/Card/Vibration/Switch");
    EXPECT_EQ(store().GetInt("HapticOn"), 0);
    EXPECT_FALSE(orbit::Haptics::enabled());

    // This switch starts off, so the first tap stores 1 where the two rows above went from on to
    // 0.
    Tap("ShellCanvas/SettingsPanel/Card/ReduceMotion/Switch");
    EXPECT_EQ(store().GetInt("ReduceMotion"), 1);
    EXPECT_FLOAT_EQ(orbit::Tweens::shakeStrengthScale, PlayerSettings::kReducedShake);

    settings()->SensitivitySlider->SetValue(1.7f);
    EXPECT_FLOAT_EQ(store().GetFloat("SteerSensitivity"), 1.7f);
    EXPECT_EQ(
        Find("ShellCanvas/SettingsPanel/Card/Steering/Value")->GetComponent<orbit::Text>()->text,
        "1.7x");

    // A new scene (the next level) comes up with every choice, the hangar's toggles agreeing.
    orbit::Tweens::shakeStrengthScale = 1;
    // The shake scale was just put back to 1, so it can match below only if the load applies the
    // stored choice. Level 1 opens in the hangar, which the toggle checks need because Active
    // looks at the whole hierarchy.
    Load(1);
    Frames(1);
    EXPECT_TRUE(orbit::Audio::muted());
    EXPECT_FALSE(orbit::Haptics::enabled());
    EXPECT_TRUE(Active("Canvas/HangarUI/SoundToggle/Off"));
    EXPECT_TRUE(Active("Canvas/HangarUI/HapticToggle/Off"));
    EXPECT_FLOAT_EQ(orbit::Tweens::shakeStrengthScale, PlayerSettings::kReducedShake);
    EXPECT_FLOAT_EQ(settings()->SensitivitySlider->value(), 1.7f);
    EXPECT_EQ(State("ReduceMotion"), "ON");
    EXPECT_EQ(State("Sound"), "OFF");
}

TEST_F(SettingsPanelTest, SensitivityScalesTheSwerveWithinItsRange) {
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {2.0f, 2.0f}, {7.0f, 2.0f}, {-3.0f, 0.5f}};
    for (auto [stored, used] : cases) {
        // Writing the store directly goes round the setter, so the limit has to hold on reading: 7
        // reads as 2 and -3 as 0.5.
        store().SetFloat("SteerSensitivity", stored);
        EXPECT_FLOAT_EQ(PlayerSettings::SteerSensitivity(), used) << stored;
    }
    store().SetFloat("SteerSensitivity", 1);
    StartRun();
    PlayerController* ship = EX_GameManager::Instance()->player.get();
    auto swerve = [&](float sensitivity) {
        PlayerSettings::SetSteerSensitivity(sensitivity);
        orbit::Input::QueueContactDown(0, {540, 500});
        Frames(1);
        orbit::Input::QueueContactMove(0, {560, 500});
        Frames(1);
        // Read while the finger is still down, one frame after its 20 pixel move.
        const float x = ship->delta.x;
        orbit::Input::QueueContactUp(0);
        Frames(2);
        return x;
    };
    const float normal = swerve(1);
    // A swerve of zero would satisfy both ratios below, so it is ruled out first.
    EXPECT_GT(normal, 0);
    EXPECT_FLOAT_EQ(swerve(2), 2 * normal);
    EXPECT_FLOAT_EQ(swerve(0.5f), 0.5f * normal);
}

}  // namespace
}  // namespace shell_test
