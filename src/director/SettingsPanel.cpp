/*
 * Keeps the panel's widgets a mirror of the stored settings. A toggle or slider handler changes
 * the setting first and then calls Refresh, which rereads the settings and redraws the switches,
 * slider and text, so the widgets are not the source of any value. Open also sets the panel hold
 * on AppLifecycle and Close releases it. The refreshing_ flag separates Refresh's own slider
 * update from a change made by the player.
 */
#include "director/SettingsPanel.h"

#include <cstdio>

#include "director/AppLifecycle.h"
#include "director/EX_UIManager.h"
#include "framework/Keys.h"
#include "framework/PlayerSettings.h"
#include "platform/store/Store.h"

namespace {

const orbit::Color kOnColor{0.2f, 0.75f, 0.35f, 1};
const orbit::Color kOffColor{0.6f, 0.62f, 0.68f, 1};

void ShowSwitch(orbit::Text* state, bool on) {
    if (!state)
        return;
    state->text = on ? "ON" : "OFF";
    state->color = on ? kOnColor : kOffColor;
}

}  // namespace

void SettingsPanel::Start() {
    // The stored motion choice takes effect at scene start, without waiting for the panel to be
    // opened.
    PlayerSettings::ApplyMotion();
    Refresh();
}

void SettingsPanel::Open() {
    if (Panel)
        Panel->SetActive(true);
    AppLifecycle::Instance()->SetPanelHold(true);
    Refresh();
}

void SettingsPanel::Close() {
    if (Panel)
        Panel->SetActive(false);
    AppLifecycle::Instance()->SetPanelHold(false);
}

void SettingsPanel::ToggleSound() {
    EX_UIManager::Instance()->SoundButton();
    Refresh();
}

void SettingsPanel::ToggleHaptic() {
    EX_UIManager::Instance()->HapticButton();
    Refresh();
}

void SettingsPanel::ToggleReduceMotion() {
    PlayerSettings::SetReduceMotion(!PlayerSettings::ReduceMotion());
    Refresh();
}

void SettingsPanel::SensitivityChanged() {
    // Setting the slider from the store raises the same event; that is no change to store.
    if (refreshing_ || !SensitivitySlider)
        return;
    PlayerSettings::SetSteerSensitivity(SensitivitySlider->value());
    // If the stored value differs from the slider's, this moves the slider to it.
    Refresh();
}

void SettingsPanel::Refresh() {
    const orbit::SettingsStore& store = orbit::Store::Current();
    const bool sound = store.GetInt(Keys::SoundOn, Keys::SoundOnDefault) == 1;
    const bool haptic = store.GetInt(Keys::HapticOn, Keys::HapticOnDefault) == 1;
    // The strike marks the off state, so it is active exactly when the stored value is not 1.
    if (SoundStrike)
        SoundStrike->SetActive(!sound);
    if (HapticStrike)
        HapticStrike->SetActive(!haptic);
    ShowSwitch(SoundState.get(), sound);
    ShowSwitch(HapticState.get(), haptic);
    ShowSwitch(MotionState.get(), PlayerSettings::ReduceMotion());
    const float sensitivity = PlayerSettings::SteerSensitivity();
    if (SensitivitySlider && SensitivitySlider->value() != sensitivity) {
        // The flag is up only while SetValue runs, which covers an event raised inside that call.
        // Without it SensitivityChanged would store the value and enter Refresh again from within
        // Refresh.
        refreshing_ = true;
        SensitivitySlider->SetValue(sensitivity);
        refreshing_ = false;
    }
    if (SensitivityText) {
        // The text is rounded to one decimal while the slider keeps its full value: 1.37 reads
        // "1.4x". The size passed to snprintf limits the text to 15 characters and the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%.1fx", double(sensitivity));
        SensitivityText->text = text;
    }
}

void SettingsPanel::fields(orbit::FieldVisitor& v) {
    v("Panel", Panel);
    v("SoundStrike", SoundStrike);
    v("HapticStrike", HapticStrike);
    v("SoundState", SoundState);
    v("HapticState", HapticState);
    v("MotionState", MotionState);
    v("SensitivitySlider", SensitivitySlider);
    v("SensitivityText", SensitivityText);
}

void SettingsPanel::methods(orbit::MethodVisitor& m) {
    m("Open", this, &SettingsPanel::Open);
    m("Close", this, &SettingsPanel::Close);
    m("ToggleSound", this, &SettingsPanel::ToggleSound);
    m("ToggleHaptic", this, &SettingsPanel::ToggleHaptic);
    m("ToggleReduceMotion", this, &SettingsPanel::ToggleReduceMotion);
    m("SensitivityChanged", this, &SettingsPanel::SensitivityChanged);
    m("Refresh", this, &SettingsPanel::Refresh);
}
