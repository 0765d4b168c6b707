// The first-run hints through the real program and its console on a fresh store: the hand and
// "SWIPE TO STEER" in the first run, gone after a steer and stored; on the first climb the hand
// and "HOLD TO BOOST", gone after a held finger and stored. Each is drawn and checked by region
// while it shows and after it has gone.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Picture.h"
#include "RunGame.h"

namespace orbit::testing {
namespace {

TEST(FirstRunHintsE2E, TheSteerHintShowsUntilTheFirstSteerAndIsStored) {
    const auto dir = FreshDir("hint-steer");
    const auto showing = dir / "showing.png";
    const auto gone = dir / "gone.png";
    const std::string script =
        "load\n"
        "frames 2\n" ORBIT_TAP_TO_START
        "wait 1.3\n"
        "get Canvas/PlayUI/RunUI/SteerHint/Hand:HintHand.playing\n"
        "screenshot " +
        showing.string() +
        " 540x960\n"
        "steer -1.5 1\n"
        "store get HintSteerDone\n"
        "wait 0.5\n"
        "get Canvas/PlayUI/RunUI/SteerHint/Hand.activeSelf\n"
        "screenshot " +
        gone.string() +
        " 540x960\n"
        // The next run of the same install: no hint.
        "load\n"
        "frames 2\n" ORBIT_TAP_TO_START
        "wait 1\n"
        "get Canvas/PlayUI/RunUI/SteerHint/Hand.activeSelf\n";
    const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(AnswerLines(run.out),
              (std::vector<std::string>{
                  "Canvas/PlayUI/RunUI/SteerHint/Hand:HintHand.playing = true", "HintSteerDone = 1",
                  "Canvas/PlayUI/RunUI/SteerHint/Hand.activeSelf = false",
                  "Canvas/PlayUI/RunUI/SteerHint/Hand.activeSelf = false"}))
        << run.out;

    // The caption between the ship and the gates, the hand low in the steering band.
    const Picture p(showing);
    EXPECT_GT(p.Count(0.2f, 0.47f, 0.8f, 0.53f, Gold), 2000) << "no caption";
    EXPECT_GT(p.Count(0.15f, 0.74f, 0.85f, 0.8f, White), 1000) << "no hand";
    const Picture q(gone);
    EXPECT_LT(q.Count(0.2f, 0.47f, 0.8f, 0.53f, Gold), 100) << "the caption stayed";
    EXPECT_LT(q.Count(0.15f, 0.74f, 0.85f, 0.8f, White), 100) << "the hand stayed";
}

TEST(FirstRunHintsE2E, TheBoostHintShowsAfterTheFirstLaunchUntilAFingerIsHeld) {
    const auto dir = FreshDir("hint-boost");
    const auto showing = dir / "showing.png";
    const auto gone = dir / "gone.png";
    // Level 1 to the launch point through its fuel gate, then LAUNCH with no finger down.
    const std::string script =
        "store set int HintSteerDone 1\n"
        "load\n"
        "frames 2\n" ORBIT_TAP_TO_START ORBIT_STEER_TO_LEVEL_1_FUEL_GATE
        "steer 0 3.2\n"
        "steer 0 9\n"
        "wait 2.2\n"
        "get Canvas/PlayUI/LevelEndUI/BoostHint/Hand.activeSelf\n"
        "tap 0.5 0.318\n"
        "wait 1.5\n"
        "get Canvas/PlayUI/LevelEndUI/BoostHint/Hand:HintHand.playing\n"
        "screenshot " +
        showing.string() +
        " 540x960\n"
        "touch down 0.6 0.5\n"
        "wait 0.7\n"
        "store get HintBoostDone\n"
        "touch up\n"
        "wait 0.5\n"
        "get Canvas/PlayUI/LevelEndUI/BoostHint/Hand.activeSelf\n"
        "screenshot " +
        gone.string() + " 540x960\n";
    const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        AnswerLines(run.out),
        (std::vector<std::string>{"Canvas/PlayUI/LevelEndUI/BoostHint/Hand.activeSelf = false",
                                  "Canvas/PlayUI/LevelEndUI/BoostHint/Hand:HintHand.playing = true",
                                  "HintBoostDone = 1",
                                  "Canvas/PlayUI/LevelEndUI/BoostHint/Hand.activeSelf = false"}))
        << run.out;

    // The caption under the required fuel, the hand beside the ship.
    const Picture p(showing);
    EXPECT_GT(p.Count(0.2f, 0.18f, 0.8f, 0.24f, Gold), 2000) << "no caption";
    EXPECT_GT(p.Count(0.15f, 0.7f, 0.4f, 0.79f, White), 1000) << "no hand";
    const Picture q(gone);
    EXPECT_LT(q.Count(0.2f, 0.18f, 0.8f, 0.24f, Gold), 100) << "the caption stayed";
    EXPECT_LT(q.Count(0.15f, 0.7f, 0.4f, 0.79f, White), 100) << "the hand stayed";
}

}  // namespace
}  // namespace orbit::testing
