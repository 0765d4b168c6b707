#pragma once
// The settings panel of the run, opened by its pause button: sound, vibration, steering
// sensitivity and reduced motion. Each change applies at once and is stored; the game is held
// while the panel is open. Sound and vibration go through the UI manager's toggles, so the
// hangar's toggles and this panel always agree.

#include "framework/Singleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SettingsPanel : public Singleton<SettingsPanel> {
    ORBIT_COMPONENT(SettingsPanel)
public:
    orbit::Ref<orbit::GameObject> Panel;
    orbit::Ref<orbit::GameObject> SoundStrike;  // the bar across the speaker, shown while off
    orbit::Ref<orbit::GameObject> HapticStrike;
    orbit::Ref<orbit::Text> SoundState;  // "ON" / "OFF"
    orbit::Ref<orbit::Text> HapticState;
    orbit::Ref<orbit::Text> MotionState;
    orbit::Ref<orbit::Slider> SensitivitySlider;
    orbit::Ref<orbit::Text> SensitivityText;

    void Start() override;

    void Open();
    void Close();
    void ToggleSound();
    void ToggleHaptic();
    void ToggleReduceMotion();
    // The slider's change: stores its value as the steering sensitivity.
    void SensitivityChanged();
    // Shows the stored values.
    void Refresh();

    bool isOpen() const { return Panel && Panel->activeSelf(); }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    bool refreshing_ = false;
};
