// The run as it is drawn on the offscreen driver: a row of gates with their numbers (blue for a
// positive number, red for a negative one), the ship and the run's HUD.

#include <gtest/gtest.h>

#include "Picture.h"
#include "RunGame.h"

namespace orbit::testing {
namespace {

TEST(RunRenderE2E, TheRunDrawsGatesWithTheirNumbersTheShipAndTheHud) {
    const auto dir = FreshDir("run-render");
    const auto shot = dir / "run.png";
    // Level 1: past the first two rows, the third (10 | locked | -5) fills the view.
    const std::string script =
        "load\n"
        "frames 2\n"
        "tap 0.5 0.21\n"
        "steer -2.2 5\n"
        "steer 0 2.4\n"
        "screenshot " +
        shot.string() + " 540x960\n";
    const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture p(shot);
    ASSERT_EQ(p.width, 540);

    // The gates' band: the left gate is blue, the right one red, and both carry white numbers.
    EXPECT_GT(p.Count(0.08f, 0.24f, 0.38f, 0.44f, Blue), 2000) << "no positive gate";
    EXPECT_GT(p.Count(0.62f, 0.24f, 0.92f, 0.44f, Red), 2000) << "no negative gate";
    EXPECT_GT(p.Count(0.14f, 0.31f, 0.34f, 0.38f, White), 150) << "no number on the blue gate";
    EXPECT_GT(p.Count(0.66f, 0.31f, 0.86f, 0.38f, White), 100) << "no number on the red gate";
    // The ship, light grey and white, low in the middle.
    EXPECT_GT(p.Count(0.35f, 0.58f, 0.65f, 0.75f, White), 400) << "no ship";
    // The HUD: the gold marker of the next gun and the bars' light labels at the top.
    EXPECT_GT(p.Count(0.1f, 0.1f, 0.9f, 0.24f, Gold), 300) << "no gun marker";
    EXPECT_GT(p.Count(0.05f, 0.0f, 0.95f, 0.09f, White), 150) << "no fuel and cargo labels";
}

}  // namespace
}  // namespace orbit::testing
