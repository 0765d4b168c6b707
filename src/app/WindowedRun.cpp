#include <cstdio>
#include <cstdlib>

#include "app/App.h"

namespace orbit {

int RunWindowed(const Options&) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "orbitrun: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Run it headless instead: orbitrun --headless [--script FILE|-] [--frames N]\n"
                     "or give it a display, e.g. xvfb-run orbitrun.\n");
        return 1;
    }
    std::fprintf(stderr, "orbitrun: this build has no window support yet; use --headless.\n");
    return 1;
}

}  // namespace orbit
