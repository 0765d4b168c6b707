#pragma once
// The app's pause. When the window loses focus, is minimised or the app goes to the background
// while a level is being played, the game pauses: no game time passes, audio is held and the
// "PAUSED — tap to resume" overlay shows until the player taps it; nothing resumes by itself.
//
// The pause is its own flag, apart from the game state and from the time scale the developer
// panel freezes the game with, so lifting one never lifts the other. The settings panel holds
// the game the same way (SetPanelHold) without the overlay.

#include "framework/Singleton.h"
#include "platform/core/AppEvents.h"

class AppLifecycle : public Singleton<AppLifecycle> {
    ORBIT_COMPONENT(AppLifecycle)
public:
    // The overlay, a full-screen control on top of everything that calls Resume when tapped.
    orbit::Ref<orbit::GameObject> PauseOverlay;

    void OnEnable() override;
    void OnDisable() override;

    // Pauses whatever the state; the app's events call it only while a level is played.
    void Pause();
    // The overlay's tap. The tap ends on the overlay, so it never reaches the game.
    void Resume();
    // Held while an in-game panel is open.
    void SetPanelHold(bool hold);

    bool paused() const { return paused_; }
    bool panelHold() const { return panelHold_; }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void OnAppEvent(orbit::AppEvent event);
    // Hands the two holds to the engine's clock and the audio.
    void Apply();

    bool paused_ = false;
    bool panelHold_ = false;
    int listener_ = 0;
};
