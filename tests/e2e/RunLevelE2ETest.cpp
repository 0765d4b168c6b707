// Level 1 of a fresh store played headless through the console: a tap on the start control,
// scripted steering through the gates, the finish walls shot down and the ship parked nose-up
// at the launch point; or a standing finish wall that ends the level as won 1.5 s later.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "RunGame.h"

namespace orbit::testing {
namespace {

// "PATH = VALUE" answers by path; a path asked twice keeps the last answer.
std::map<std::string, std::string> Answers(const std::string& out) {
    std::map<std::string, std::string> answers;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find(" = ");
        if (eq != std::string::npos)
            answers[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return answers;
}

float Number(const std::string& text) {
    return std::stof(text);
}

// "(x, y, z)" as three numbers.
std::vector<float> Vector(const std::string& text) {
    std::vector<float> v;
    std::istringstream in(text.substr(text.find('(') + 1));
    for (std::string part; std::getline(in, part, ',');)
        v.push_back(std::stof(part));
    return v;
}

void ExpectNear(const std::string& a, const std::vector<float>& b) {
    const std::vector<float> v = Vector(a);
    ASSERT_EQ(v.size(), b.size()) << a;
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i], b[i], 1e-3f) << a;
}

constexpr const char* kStart =
    "load\n"
    "frames 2\n" ORBIT_TAP_TO_START "get EX_GameManager.state\n";

TEST(RunLevelE2E, SteeringThroughTheGatesAndShootingTheWallsReachesTheLaunchPoint) {
    const auto dir = FreshDir("run-level");
    const std::string script = std::string(kStart) +
                               // Unsteered through the centre gate of the first row.
                               "steer 0 2.5\n"
                               "get PlayerStatManager.GateFireRateValue\n"
                               "steer 2.2 2.8\n"  // the range gate of the second row
                               "get PlayerStatManager.GateRangeValue\n"
                               "steer 0 5.8\n"  // the centre gates of rows three and four
                               "get PlayerStatManager.BulletRate\n"
                               "steer 0 12\n"  // the fuel gate, then the walls
                               "get PlayerStatManager.CurrentShipFuel\n"
                               "wait 1\n"
                               "get \"Track 1/Wall230.activeSelf\"\n"
                               "get \"Track 1/Wall290.activeSelf\"\n"
                               "get EX_GameManager.state\n"
                               "get PlayerController.canMove\n"
                               "get PlayerController.position\n"
                               "get \"Track 1/Finish/LaunchPad/LaunchPoint.position\"\n"
                               "get Ship:Transform.forward\n"
                               "get Ship:Rigidbody.isKinematic\n"
                               "get EX_CameraManager.currentCameraState\n";
    const GameRun run = RunScript(dir, script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto a = Answers(run.out);
    EXPECT_EQ(a["EX_GameManager.state"], "LevelEnd") << run.out;
    // The centre gate shows 6 and rises with every bullet that strikes it.
    EXPECT_GE(Number(a["PlayerStatManager.GateFireRateValue"]), 1.25f * 6);
    EXPECT_GE(Number(a["PlayerStatManager.GateRangeValue"]), 1.25f * 4);
    EXPECT_GT(Number(a["PlayerStatManager.BulletRate"]), 2);          // from 1.1
    EXPECT_GT(Number(a["PlayerStatManager.CurrentShipFuel"]), 9.9f);  // the fresh tank is full
    EXPECT_EQ(a["Track 1/Wall230.activeSelf"], "false");
    EXPECT_EQ(a["Track 1/Wall290.activeSelf"], "false");
    EXPECT_EQ(a["PlayerController.canMove"], "false");
    ExpectNear(a["PlayerController.position"],
               Vector(a["Track 1/Finish/LaunchPad/LaunchPoint.position"]));
    ExpectNear(a["Ship:Transform.forward"], {0, 1, 0});  // nose up
    EXPECT_EQ(a["Ship:Rigidbody.isKinematic"], "true");
    EXPECT_EQ(a["EX_CameraManager.currentCameraState"], "Finish");
}

TEST(RunLevelE2E, AShipThatHitsAStandingWallWinsTheLevelOneAndAHalfSecondsLater) {
    const auto dir = FreshDir("run-wall");
    const std::string script = std::string(kStart) +
                               "set PlayerController.canShoot false\n"
                               // The ship meets the first wall about 16.3 s after the tap.
                               "wait 16.5\n"
                               "get \"Track 1/Wall230:FinWall.WallHealth\"\n"
                               "get PlayerController.position\n"
                               "get EX_GameManager.state\n"
                               "wait 1.1\n"
                               "get EX_GameManager.state\n"
                               "wait 0.5\n"
                               "get EX_GameManager.state\n"
                               "store get level\n";
    const GameRun run = RunScript(dir, script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    std::vector<std::string> states;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("EX_GameManager.state = ", 0) == 0)
            states.push_back(line.substr(23));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Play", "Play", "Play", "Win"})) << run.out;
    auto a = Answers(run.out);
    EXPECT_EQ(a["Track 1/Wall230:FinWall.WallHealth"], "2");
    // Stopped in front of the wall's trigger.
    const std::string& at = a["PlayerController.position"];
    const float z = Number(at.substr(at.rfind(',') + 1));
    EXPECT_NEAR(z, 230 - 0.5f - 1.0f, 0.6f);
    EXPECT_EQ(a["level"], "1");
}

}  // namespace
}  // namespace orbit::testing
