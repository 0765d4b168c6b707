// Steering feel: a swipe across two thirds of the screen in half a second carries the ship from
// one lane edge to the other, on a small and on a large screen alike; the player's stored
// steering sensitivity scales how far the same swipe carries it.

#include <gtest/gtest.h>

#include <sstream>

#include "RunGame.h"

namespace orbit::testing {
namespace {

// The x of each "PlayerController.position = (x, y, z)" answer.
std::vector<float> ShipXs(const std::string& out) {
    std::vector<float> xs;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "PlayerController.position = (";
        if (line.rfind(key, 0) == 0)
            xs.push_back(std::stof(line.substr(key.size())));
    }
    return xs;
}

TEST(SteeringE2E, ATwoThirdsSwipeInHalfASecondCrossesTheLaneOnAnyScreen) {
    for (const char* size : {"540 960", "1080 1920"}) {
        SCOPED_TRACE(size);
        const std::string script = std::string("screen ") + size +
                                   "\n"
                                   "load\n"
                                   "frames 2\n" ORBIT_TAP_TO_START
                                   "set PlayerController.canShoot false\n"
                                   "steer -4 1.5\n"
                                   "get PlayerController.position\n"
                                   "drag 0.17 0.3 0.83 0.3 0.5\n"
                                   "wait 0.3\n"
                                   "get PlayerController.position\n";
        const GameRun run = RunScript(FreshDir("steering"), script);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<float> xs = ShipXs(run.out);
        ASSERT_EQ(xs.size(), 2u) << run.out;
        const float lane = 2 * 4.0f;  // clampValue 4 each side
        EXPECT_FLOAT_EQ(xs[0], -4) << "the ship did not start at the left edge";
        EXPECT_NEAR(xs[1] - xs[0], lane, 0.1f * lane) << run.out;
    }
}

// A slow device draws fewer frames, each with more finger movement: the same swipe still carries
// the ship about as far (it once went twice as far at 30 frames per second).
TEST(SteeringE2E, ASwipeCarriesTheShipAsFarAtAnyFrameRate) {
    const std::string script =
        "load\n"
        "frames 2\n" ORBIT_TAP_TO_START
        "set PlayerController.canShoot false\n"
        "steer -4 1.5\n"
        "get PlayerController.position\n"
        "drag 0.33 0.3 0.67 0.3 0.5\n"
        "wait 0.3\n"
        "get PlayerController.position\n";
    float moved[3] = {};
    const char* frameTimes[3] = {"0.0166667", "0.0333333", "0.1"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(frameTimes[i]);
        const GameRun run =
            RunScript(FreshDir("steering-fps"), script, std::string("--dt ") + frameTimes[i]);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<float> xs = ShipXs(run.out);
        ASSERT_EQ(xs.size(), 2u) << run.out;
        moved[i] = xs[1] - xs[0];
    }
    EXPECT_GT(moved[0], 3.0f) << "a third of the screen carries the ship across half the lane";
    EXPECT_LT(moved[0], 6.0f);
    EXPECT_NEAR(moved[1], moved[0], 0.15f * moved[0]) << "at 30 frames per second";
    EXPECT_NEAR(moved[2], moved[0], 0.15f * moved[0]) << "at 10 frames per second";
}

TEST(SteeringE2E, TheStoredSensitivityScalesHowFarASwipeCarriesTheShip) {
    // A tenth of the screen, well inside the lane at any sensitivity; a stored value outside
    // the range is used at its bound.
    const std::pair<const char*, float> cases[] = {{"1", 1}, {"0.5", 0.5f}, {"2", 2}, {"7", 2}};
    float normal = 0;
    for (const auto& [stored, used] : cases) {
        SCOPED_TRACE(stored);
        const std::string script = std::string("store set float SteerSensitivity ") + stored +
                                   "\n"
                                   "load\n"
                                   "frames 2\n" ORBIT_TAP_TO_START
                                   "set PlayerController.canShoot false\n"
                                   "get PlayerController.position\n"
                                   "drag 0.45 0.3 0.55 0.3 0.25\n"
                                   "wait 0.3\n"
                                   "get PlayerController.position\n";
        const GameRun run = RunScript(FreshDir("steer-sensitivity"), script);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<float> xs = ShipXs(run.out);
        ASSERT_EQ(xs.size(), 2u) << run.out;
        const float moved = xs[1] - xs[0];
        if (normal == 0)
            normal = moved;
        EXPECT_GT(normal, 0.2f) << run.out;
        EXPECT_LT(moved, 3.5f) << "the swipe reached the lane edge";
        EXPECT_NEAR(moved, used * normal, 0.02f * used * normal) << run.out;
    }
}

TEST(SteeringE2E, TheScriptedFingerSteersTheSameWhateverSensitivityThePlayerChose) {
    std::vector<float> ends;
    for (const char* stored : {"1", "0.5", "2"}) {
        const std::string script = std::string("store set float SteerSensitivity ") + stored +
                                   "\n"
                                   "load\n"
                                   "frames 2\n" ORBIT_TAP_TO_START
                                   "set PlayerController.canShoot false\n"
                                   "steer -2 0.6\n"
                                   "get PlayerController.position\n";
        const GameRun run = RunScript(FreshDir("steer-script"), script);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<float> xs = ShipXs(run.out);
        ASSERT_EQ(xs.size(), 1u) << run.out;
        ends.push_back(xs[0]);
    }
    EXPECT_NEAR(ends[0], -2, 0.1f);
    EXPECT_NEAR(ends[1], ends[0], 0.01f);
    EXPECT_NEAR(ends[2], ends[0], 0.01f);
}

}  // namespace
}  // namespace orbit::testing
