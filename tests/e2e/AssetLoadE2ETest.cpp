// Every shipped asset loads cleanly: the scene with its tuning, the hangar, and each of the
// twenty levels with its track, played for a moment. Any warning or error line the program
// prints fails the test and is quoted, so a misspelt field or a missing prefab in a data file
// shows up here before a player meets it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "RunGame.h"

namespace {

using namespace orbit::testing;

constexpr int kLevels = 20;

// The lines of `text` that report a warning or an error.
std::string ComplaintLines(const std::string& text) {
    std::istringstream in(text);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.find("[warning]") != std::string::npos ||
            line.find("[error]") != std::string::npos || line.rfind("error:", 0) == 0)
            found += line + "\n";
    }
    return found;
}

TEST(AssetLoad, EveryLevelAndTheSceneTuningLoadWithoutAComplaint) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        const auto dir = FreshDir("assetload-" + std::to_string(level));
        // A stored level N plays the level file N + 1; a second scene load exercises the hangar
        // and the reload path too.
        const std::string script = "store set int level " + std::to_string(level - 1) +
                                   "\nload\nframes 90\nload\nframes 30\nquit\n";
        const GameRun run = RunScript(dir, script);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ComplaintLines(run.out + run.err), "");
    }
}

}  // namespace
