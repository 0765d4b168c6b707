// The console's `app` command: the window's and the app's life events (focus lost or gained,
// background, foreground), sent exactly as the window would send them, so a headless script can
// check the pause. Headless runs get no such events otherwise.

#include <ostream>

#include "app/Console.h"
#include "platform/core/AppEvents.h"

namespace orbit {
namespace {

constexpr const char* kUsage = "usage: app focus-lost|focus-gained|background|foreground|state";

bool AppCommand(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 2) {
        e = kUsage;
        return false;
    }
    if (a[1] == "state") {
        c.out() << "app.away = " << (AppEvents::away() ? "true" : "false") << "\n";
        return true;
    }
    AppEvent event;
    if (!AppEvents::FromName(a[1], event)) {
        e = kUsage;
        return false;
    }
    AppEvents::Send(event);
    return true;
}

const ConsoleCommandRegistrar kCommands[] = {
    ConsoleCommandRegistrar({"app", "app focus-lost|focus-gained|background|foreground|state",
                             "send a window or app life event as the window would (state: "
                             "whether the app is away)",
                             AppCommand}),
};

}  // namespace
}  // namespace orbit
