// The app's pause played through the console on a fresh store: the window loses focus during
// the run, the game holds still through two seconds, and only a tap brings it back.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "RunGame.h"

namespace orbit::testing {
namespace {

TEST(AppPauseE2E, FocusLostMidRunHoldsTheShipUntilATap) {
    const auto dir = FreshDir("app-pause");
    // Each get prints one line, so the answers come back in script order: three pause flags and
    // three positions.
    const GameRun run = RunScript(dir,
                                  "load\n"
                                  "frames 2\n" ORBIT_TAP_TO_START
                                  "wait 1\n"
                                  "app focus-lost\n"
                                  "get AppLifecycle.paused\n"
                                  "get PlayerController.position\n"
                                  "wait 2\n"
                                  "get PlayerController.position\n"
                                  "app focus-gained\n"
                                  "wait 1\n"
                                  "get AppLifecycle.paused\n"
                                  "tap 0.5 0.5\n"
                                  "get AppLifecycle.paused\n"
                                  "wait 0.5\n"
                                  "get PlayerController.position\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> paused;
    std::vector<float> z;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        // The prefix is 22 characters long, so what remains is the bare value; the two must change
        // together.
        if (line.rfind("AppLifecycle.paused = ", 0) == 0)
            paused.push_back(line.substr(22));
        // Takes the text after the last comma, which is z; stof skips the leading space and stops
        // at the closing bracket.
        if (line.rfind("PlayerController.position = ", 0) == 0)
            z.push_back(std::stof(line.substr(line.rfind(',') + 1)));
    }
    // The second true is read a second after focus came back, so regaining focus alone does not
    // resume the game.
    EXPECT_EQ(paused, (std::vector<std::string>{"true", "true", "false"})) << run.out;
    ASSERT_EQ(z.size(), 3u) << run.out;
    // Without this check a ship that never set off would pass the standstill check below.
    EXPECT_GT(z[0], 5.0f);
    EXPECT_FLOAT_EQ(z[1], z[0]);
    EXPECT_GT(z[2], z[1] + 3.0f);
}

}  // namespace
}  // namespace orbit::testing
