#pragma once
// The command line of orbitrun.

#include <optional>
#include <string>

namespace orbit {

struct Options {
    bool headless = false;
    std::string script;  // "-" = standard input
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;
    int frames = -1;  // headless without a script: frames to run
    std::string storePath;
    std::string assetsPath;
    std::string screenshot;
    float screenshotAfterSec = 1.0f;
    int width = 540;
    int height = 960;
    bool demo = false;  // open the renderer's demo scene instead of the game
    // Headless: open the sound device and keep frames at real time, so that what plays is heard
    // (or written by SDL's disk driver).
    bool audio = false;
    // Pixels a notch or rounded corners cover at the top, right, bottom and left; the HUD stays
    // inside the rest.
    int safeArea[4] = {0, 0, 0, 0};
    // Play by itself through touch events, `levels` levels (0: until the window closes).
    bool autoplay = false;
    int levels = 20;
    std::string progressionPath;  // autoplay: the per-level CSV; the plot goes beside it (.png)
    std::string recordPath;       // write the run's input as a replay file
    std::string replayPath;       // play a replay file back instead of live input
    bool help = false;
    bool version = false;
};

// Fills `options` from argv; false with a message in `error` on a bad command line.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* UsageText();

}  // namespace orbit
