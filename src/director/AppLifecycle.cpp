/*
 * Combines two independent holds, the app pause and an open panel, with whether the app is away,
 * and passes the result to the clock, the audio and the overlay. Pause, Resume and SetPanelHold
 * change a flag and then call Apply, which works everything out afresh, so the order of calls
 * doesn't matter.
 */
#include "director/AppLifecycle.h"

#include "director/EX_GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"

void AppLifecycle::OnEnable() {
    orbit::Ref<AppLifecycle> self(this);
    listener_ = orbit::AppEvents::AddListener([self](orbit::AppEvent event) {
        // The reference is tested first, so an event that comes after the component is gone does
        // nothing.
        if (self)
            self->OnAppEvent(event);
    });
    Apply();
}

void AppLifecycle::OnDisable() {
    orbit::AppEvents::RemoveListener(listener_);
    listener_ = 0;
    // The holds belong to this scene; the next one starts running.
    paused_ = false;
    panelHold_ = false;
    // The clock and audio settings are global and outlast this component, so they are released
    // here.
    orbit::Time::paused = false;
    orbit::Audio::SetPaused(orbit::AppEvents::away());
}

void AppLifecycle::OnAppEvent(orbit::AppEvent event) {
    const bool leaving =
        event == orbit::AppEvent::FocusLost || event == orbit::AppEvent::Background;
    if (leaving) {
        // The store commits every write before returning, so nothing is left to save here.
        const STATE state = EX_GameManager::Instance()->state;
        if (state == STATE::Play || state == STATE::LevelEnd)
            Pause();
    }
    // Runs for other states and for returning events too: audio follows the app's absence even
    // when no level is paused.
    Apply();
}

void AppLifecycle::Pause() {
    if (paused_)
        return;
    paused_ = true;
    orbit::Log::Info("app paused");
    Apply();
}

void AppLifecycle::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    orbit::Log::Info("app resumed");
    Apply();
}

void AppLifecycle::SetPanelHold(bool hold) {
    panelHold_ = hold;
    Apply();
}

void AppLifecycle::Apply() {
    // A panel hold stops the clock but not the audio. If both holds are set, Resume hides the
    // overlay and time still stands.
    orbit::Time::paused = paused_ || panelHold_;
    orbit::Audio::SetPaused(paused_ || orbit::AppEvents::away());
    if (PauseOverlay)
        PauseOverlay->SetActive(paused_);
}

void AppLifecycle::fields(orbit::FieldVisitor& v) {
    v("PauseOverlay", PauseOverlay);
    // The empty setters make both properties read-only to visitors.
    v.Property<bool>(
        "paused", [this] { return paused_; }, [](bool) {});
    v.Property<bool>(
        "panelHold", [this] { return panelHold_; }, [](bool) {});
}

void AppLifecycle::methods(orbit::MethodVisitor& m) {
    m("Pause", this, &AppLifecycle::Pause);
    m("Resume", this, &AppLifecycle::Resume);
}
