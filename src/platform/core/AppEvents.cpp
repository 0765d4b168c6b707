/*
 * Keeps process-wide focus and background flags and passes each event on to the listeners. Send
 * updates the flags before it calls anyone, so a listener that asks away() sees the state after
 * the event. Nothing here locks.
 */
#include "platform/core/AppEvents.h"

#include <utility>
#include <vector>

namespace orbit {
namespace {

struct AppEventsState {
    std::vector<std::pair<int, std::function<void(AppEvent)>>> listeners;
    int nextId = 1;
    bool unfocused = false;
    bool background = false;
};

AppEventsState& S() {
    static AppEventsState s;
    return s;
}

// Indexed by AppEvent's value in Name and FromName, so the order must match the enum.
constexpr const char* kNames[] = {"focus-lost", "focus-gained", "background", "foreground"};

}  // namespace

void AppEvents::Send(AppEvent event) {
    AppEventsState& s = S();
    switch (event) {
        case AppEvent::FocusLost:
            s.unfocused = true;
            break;
        case AppEvent::FocusGained:
            s.unfocused = false;
            break;
        case AppEvent::Background:
            s.background = true;
            break;
        case AppEvent::Foreground:
            s.background = false;
            break;
    }
    // A copy, so a listener may add or remove listeners.
    const auto listeners = s.listeners;
    // A listener removed during this loop still gets the event; one added gets the next.
    for (const auto& listener : listeners)
        listener.second(event);
}

int AppEvents::AddListener(std::function<void(AppEvent)> listener) {
    AppEventsState& s = S();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids count up and are not reused after a removal, so a stale id removes nothing.
    return s.nextId++;
}

void AppEvents::RemoveListener(int id) {
    std::erase_if(S().listeners, [id](const auto& l) { return l.first == id; });
}

// The flags are separate: after focus lost and background, regaining focus alone still leaves the
// app away.
bool AppEvents::away() {
    return S().unfocused || S().background;
}

void AppEvents::Reset() {
    S().unfocused = false;
    S().background = false;
}

const char* AppEvents::Name(AppEvent event) {
    return kNames[int(event)];
}

bool AppEvents::FromName(std::string_view name, AppEvent& event) {
    for (int i = 0; i < 4; ++i) {
        if (name == kNames[i]) {
            event = AppEvent(i);
            return true;
        }
    }
    return false;
}

}  // namespace orbit
