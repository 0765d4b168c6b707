// The whole loop through the real program and its console, from a fresh store holding one
// level-1 pool gem: level 1 played to the finish with the fuel of its fuel gate, LAUNCH, the
// climb with a finger held, the orbit and the planet-unlocked panel, CONTINUE to the
// level-complete panel, the next level in the hangar with its planet gem and RUN back to the
// run; and a climb toward the second planet that runs dry on the same gate's fuel and is won
// 2 s later. The parked ship, the climb, the orbit and the panel are drawn and checked by region.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Picture.h"
#include "RunGame.h"

namespace orbit::testing {
namespace {

// Level 1 from the start to the launch control: through the gates and the fuel gate in the
// middle of the lane (a fresh tank's worth), the walls shot down, parked at the launch point;
// then LAUNCH and a finger held for the boost. `fuel`, when given, replaces what the gate gave,
// for the edge cases that need an exact amount; `parkedShot`, when given, is a picture of the
// parked ship with LAUNCH up.
std::string ToTheLaunch(const std::string& fuel = "", const std::string& parkedShot = "") {
    return "store set string GemsInPool 1\n"
           "load\n"
           "frames 2\n" ORBIT_TAP_TO_START ORBIT_STEER_TO_LEVEL_1_FUEL_GATE
           "steer 0 3.2\n"
           "get PlayerStatManager.CurrentShipFuel\n" +
           (fuel.empty() ? "" : "set PlayerStatManager.CurrentShipFuel " + fuel + "\n") +
           "steer 0 9\n"
           "wait 2.2\n"
           "get EX_GameManager.state\n"
           "get Canvas/PlayUI/LevelEndUI/LaunchButton.activeSelf\n" +
           (parkedShot.empty() ? "" : "screenshot " + parkedShot + " 540x960\n") +
           "tap 0.5 0.318\n"
           "touch down 0.5 0.6\n";
}

// The label of the third money icon on the height bar.
constexpr const char* kMoney2 =
    "Canvas/PlayUI/LevelEndUI/LevelEndHud/ScoreBar/Money2/Label:Text.text";

bool Orange(Rgb c) {
    return c.r > 190 && c.g > 70 && c.g < 190 && c.b < 90;
}
bool Green(Rgb c) {
    return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60;
}
float Brightness(const PixelImage& image, float y0, float y1) {
    const Color c =
        image.Mean(0, int(y0 * image.height), image.width, int((y1 - y0) * image.height));
    return c.r + c.g + c.b;
}

TEST(LevelEndE2E, ReachingThePlanetUnlocksItAndTheNextLevelOpensInTheHangar) {
    const auto dir = FreshDir("level-end-orbit");
    const auto parked = dir / "parked.png";
    const auto climb = dir / "climb.png";
    const auto orbitShot = dir / "orbit.png";
    const auto panel = dir / "unlocked.png";
    const std::string script = ToTheLaunch("", parked.string()) + "get PlayerController.canMove\n" +
                               "get \"" + kMoney2 + "\"\n" + "wait 5\n" + "screenshot " +
                               climb.string() + " 540x960\n" + "wait 5.2\n" +
                               "get LevelEnd.completed\n" + "wait 1\n" + "screenshot " +
                               orbitShot.string() + " 540x960\n" +
                               "touch up\n"
                               "wait 2.2\n"
                               "store get PlanetIndex\n"
                               "store get NewPlanet\n"
                               "get Canvas/PlanetUnlockedPanel.activeSelf\n"
                               "screenshot " +
                               panel.string() +
                               " 540x960\n"
                               // CONTINUE: the win and its level-complete panel.
                               "tap 0.5 0.156\n"
                               "get EX_GameManager.state\n"
                               "store get level\n"
                               "wait 1.2\n"
                               "get Canvas/LevelCompletePanel.activeSelf\n"
                               "get Canvas/PlanetUnlockedPanel.activeSelf\n"
                               // NEXT LEVEL: level 2 opens in the hangar; RUN leads to the run.
                               "tap 0.5 0.156\n"
                               "frames 3\n"
                               "get EX_LevelManager.currentLevelNumber\n"
                               "get Canvas/HangarUI.activeSelf\n"
                               "get Canvas/PlayUI/RunUI.activeSelf\n"
                               // The planet gem: one level-1 gem held (odd), so a second.
                               "wait 0.5\n"
                               "gems\n"
                               "store get GemsInPool\n"
                               "store get NewPlanet\n"
                               "store get PlanetIndex\n"
                               "tap 0.5 0.094\n"
                               "wait 1.6\n"
                               "get Canvas/HangarUI.activeSelf\n"
                               "get Canvas/PlayUI/RunUI.activeSelf\n"
                               "get Canvas/BlackImage.activeSelf\n";
    const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(AnswerLines(run.out),
              (std::vector<std::string>{"PlayerStatManager.CurrentShipFuel = 10",
                                        "EX_GameManager.state = LevelEnd",
                                        "Canvas/PlayUI/LevelEndUI/LaunchButton.activeSelf = true",
                                        "PlayerController.canMove = true",
                                        std::string(kMoney2) + " = 150",
                                        "LevelEnd.completed = true",
                                        "PlanetIndex = 1",
                                        "NewPlanet = 1",
                                        "Canvas/PlanetUnlockedPanel.activeSelf = true",
                                        "EX_GameManager.state = Win",
                                        "level = 1",
                                        "Canvas/LevelCompletePanel.activeSelf = true",
                                        "Canvas/PlanetUnlockedPanel.activeSelf = false",
                                        "EX_LevelManager.currentLevelNumber = 1",
                                        "Canvas/HangarUI.activeSelf = true",
                                        "Canvas/PlayUI/RunUI.activeSelf = false",
                                        "gems = pool [1,1] slots [0,0,0,0,0,0]",
                                        "GemsInPool = 1,1",
                                        "NewPlanet = 0",
                                        "PlanetIndex = 1",
                                        "Canvas/HangarUI.activeSelf = false",
                                        "Canvas/PlayUI/RunUI.activeSelf = true",
                                        "Canvas/BlackImage.activeSelf = false"}))
        << run.out;

    // Parked: the fuel bar up in the sky under the required fuel, and nothing orange low down,
    // where the ship's tail and the level label are.
    const Picture s(parked);
    EXPECT_GT(s.Count(0.3f, 0.17f, 0.7f, 0.22f, Orange), 3000) << "no full fuel bar at the top";
    EXPECT_EQ(s.Count(0.0f, 0.76f, 1.0f, 1.0f, Orange), 0) << "the fuel bar is over the ship";
    const Picture c(climb);
    // The fuel bar still showing the fuel, the last money icon on the height bar, and a sky
    // that is darker at the top than at the horizon.
    EXPECT_GT(c.Count(0.3f, 0.17f, 0.7f, 0.22f, Orange), 1500) << "no fuel bar";
    EXPECT_GT(c.Count(0.68f, 0.36f, 0.82f, 0.43f, Gold), 300) << "no money icon";
    EXPECT_LT(Brightness(c.image, 0, 0.1f), 0.6f * Brightness(c.image, 0.55f, 0.62f))
        << "the sky does not darken upward";
    const Picture o(orbitShot);
    EXPECT_GT(o.Count(0.3f, 0.4f, 0.7f, 0.65f, Orange), 20000) << "no planet";
    const Picture p(panel);
    EXPECT_GT(p.Count(0.1f, 0.17f, 0.9f, 0.24f, Gold), 2000) << "no title";
    EXPECT_GT(p.Count(0.3f, 0.3f, 0.7f, 0.52f, Orange), 8000) << "no icon of the new planet";
    EXPECT_GT(p.Count(0.25f, 0.8f, 0.75f, 0.88f, Green), 8000) << "no CONTINUE";
}

TEST(LevelEndE2E, AClimbThatRunsDryIsWonTwoSecondsLaterWithThePlanetLocked) {
    const auto dir = FreshDir("level-end-dry");
    // With the first planet reached, the second needs 12 units; the fuel gate fills the fresh
    // tank's 10, which burn at 1.17 a second: dry about 8.55 s after the launch, below 500. No
    // key of the planet is written.
    const std::string script = "store set int PlanetIndex 1\n" + ToTheLaunch() +
                               "wait 8.3\n"
                               "get LevelEnd.failed\n"
                               "wait 0.4\n"
                               "get LevelEnd.failed\n"
                               "wait 1.6\n"
                               "get EX_GameManager.state\n"
                               "wait 0.5\n"
                               "get EX_GameManager.state\n"
                               "get LevelEnd.completed\n"
                               "store get PlanetIndex\n"
                               "store get NewPlanet\n"
                               "store get level\n"
                               "wait 1.2\n"
                               "get Canvas/LevelCompletePanel/NextLevelButton.activeSelf\n";
    const GameRun run = RunScript(dir, script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(AnswerLines(run.out),
              (std::vector<std::string>{
                  "PlayerStatManager.CurrentShipFuel = 10", "EX_GameManager.state = LevelEnd",
                  "Canvas/PlayUI/LevelEndUI/LaunchButton.activeSelf = true",
                  "LevelEnd.failed = false", "LevelEnd.failed = true",
                  "EX_GameManager.state = LevelEnd", "EX_GameManager.state = Win",
                  "LevelEnd.completed = false", "PlanetIndex = 1", "NewPlanet = (absent)",
                  "level = 1", "Canvas/LevelCompletePanel/NextLevelButton.activeSelf = true"}))
        << run.out;
}

TEST(LevelEndE2E, AShipThatCoastsIntoOrbitAfterTheWinCanStillLeaveThePlanetPanel) {
    const auto dir = FreshDir("level-end-coast");
    // Dry at about 497: the win comes 2 s later, the unlock a second after that, its panel over
    // the level-complete panel; CONTINUE closes it and NEXT LEVEL leads on.
    const std::string script = ToTheLaunch("9.65") +
                               "wait 10.2\n"
                               "touch up\n"
                               "get LevelEnd.failed\n"
                               "get LevelEnd.completed\n"
                               "wait 3.2\n"
                               "get EX_GameManager.state\n"
                               "store get PlanetIndex\n"
                               "get Canvas/PlanetUnlockedPanel.activeSelf\n"
                               "tap 0.5 0.156\n"
                               "get Canvas/PlanetUnlockedPanel.activeSelf\n"
                               "get Canvas/LevelCompletePanel/NextLevelButton.activeSelf\n"
                               "tap 0.5 0.156\n"
                               "frames 3\n"
                               "get EX_LevelManager.currentLevelNumber\n";
    const GameRun run = RunScript(dir, script);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> answers = AnswerLines(run.out);
    EXPECT_EQ(
        std::vector<std::string>(answers.begin() + 3, answers.end()),
        (std::vector<std::string>{"LevelEnd.failed = true", "LevelEnd.completed = true",
                                  "EX_GameManager.state = Win", "PlanetIndex = 1",
                                  "Canvas/PlanetUnlockedPanel.activeSelf = true",
                                  "Canvas/PlanetUnlockedPanel.activeSelf = false",
                                  "Canvas/LevelCompletePanel/NextLevelButton.activeSelf = true",
                                  "EX_LevelManager.currentLevelNumber = 1"}))
        << run.out;
}

}  // namespace
}  // namespace orbit::testing
