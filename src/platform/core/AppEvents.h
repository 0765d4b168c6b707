#pragma once
// What the operating system tells the app about its window and its life: focus lost or gained,
// sent to the background or brought back. The window reports them as they arrive (SDL's window
// and app events); headless runs get them only from the console, so a test never pauses by
// itself. Listeners run at once, outside or inside a frame, on the main thread.

#include <functional>
#include <string_view>

namespace orbit {

enum class AppEvent { FocusLost, FocusGained, Background, Foreground };

class AppEvents {
public:
    static void Send(AppEvent event);
    // Returns an id for RemoveListener.
    static int AddListener(std::function<void(AppEvent)> listener);
    static void RemoveListener(int id);

    // True between focus lost or background and the matching return (focus gained or
    // foreground), whether or not anyone listens.
    static bool away();
    // Forgets the away state (tests, a fresh console start); listeners stay.
    static void Reset();

    // "focus-lost", "focus-gained", "background", "foreground": the console's names.
    static const char* Name(AppEvent event);
    static bool FromName(std::string_view name, AppEvent& event);
};

}  // namespace orbit
