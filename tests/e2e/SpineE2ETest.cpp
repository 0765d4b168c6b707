// A level played through the console on the real program: start, win, bank, next level; with
// pictures of the opening scene and the level-complete panel.

#include <gtest/gtest.h>
#include <cmath>

#include "RunGame.h"
#include "platform/render/PixelImage.h"

namespace orbit::testing {
namespace {

// Mean and spread of the brightness: a blank frame has no spread.
double Spread(const PixelImage& p) {
    double sum = 0, sq = 0;
    const size_t n = size_t(p.width) * p.height;
    for (size_t i = 0; i < n; ++i) {
        const double v = (p.rgba[4 * i] + p.rgba[4 * i + 1] + p.rgba[4 * i + 2]) / 3.0;
        sum += v;
        sq += v * v;
    }
    const double mean = sum / double(n);
    return std::sqrt(std::max(0.0, sq / double(n) - mean * mean));
}

// The pixel at fractions of the picture, y from the top.
const uint8_t* At(const PixelImage& p, float fx, float fy) {
    const int x = std::min(p.width - 1, int(fx * p.width));
    const int y = std::min(p.height - 1, int(fy * p.height));
    return &p.rgba[4 * (size_t(y) * p.width + x)];
}

PixelImage Load(const std::filesystem::path& file) {
    PixelImage p;
    std::string error;
    EXPECT_TRUE(PixelImage::ReadPng(file.string(), p, error)) << error;
    return p;
}

TEST(SpineE2E, WinBanksTheLevelAndTheNextLevelFollows) {
    const auto dir = FreshDir("spine");
    const std::string script =
        "load\n"
        "frames 2\n"
        "screenshot " +
        (dir / "open.png").string() +
        " 270x480\n"
        "get EX_GameManager.state\n"
        "call EX_GameManager.StartGame\n"
        "frames 10\n"
        "call EX_CurrencyManager.EarnInGameMoney 25\n"
        "call EX_GameManager.Win\n"
        "store get level\n"
        "get Canvas/LevelCompletePanel.activeSelf\n"
        "store get Currency\n"
        "get Canvas/LevelCompletePanel/NextLevelButton.activeSelf\n"
        "wait 1\n"
        "get Canvas/LevelCompletePanel/NextLevelButton.activeSelf\n"
        "screenshot " +
        (dir / "complete.png").string() +
        " 270x480\n"
        "call EX_UIManager.NextLevelButton\n"
        "frames 2\n"
        "get Canvas/PlayUI/LevelText.text\n"
        "get EX_LevelManager.currentLevelNumber\n";
    const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string expected = "screenshot " + (dir / "open.png").string() +
                                 " 270x480\n"
                                 "EX_GameManager.state = Pause\n"
                                 "level = 1\n"
                                 "Canvas/LevelCompletePanel.activeSelf = true\n"
                                 "Currency = 25\n"
                                 "Canvas/LevelCompletePanel/NextLevelButton.activeSelf = false\n"
                                 "Canvas/LevelCompletePanel/NextLevelButton.activeSelf = true\n"
                                 "screenshot " +
                                 (dir / "complete.png").string() +
                                 " 270x480\n"
                                 "Canvas/PlayUI/LevelText.text = LEVEL 2\n"
                                 "EX_LevelManager.currentLevelNumber = 1\n";
    EXPECT_EQ(run.out, expected);

    const PixelImage open = Load(dir / "open.png");
    ASSERT_EQ(open.width, 270);
    EXPECT_GT(Spread(open), 10.0) << "the opening scene is a blank frame";
    const PixelImage complete = Load(dir / "complete.png");
    ASSERT_EQ(complete.width, 270);
    EXPECT_GT(Spread(complete), 10.0);
    // The dimmed panel covers the middle of the screen; the green next-level button sits low.
    const uint8_t* middle = At(complete, 0.1f, 0.55f);
    EXPECT_LT(middle[0] + middle[1] + middle[2], 3 * 60);
    const uint8_t* button = At(complete, 0.5f, 0.84f);
    EXPECT_GT(button[1], button[0] + 40) << "no green next-level button";
}

}  // namespace
}  // namespace orbit::testing

namespace orbit::testing {
namespace {

// The controls answer taps where they are drawn: the hangar's RUN opens the run through the
// iris, the start prompt starts it, the toggle switches haptics off.
TEST(SpineE2E, ControlsRespondToTaps) {
    const auto dir = FreshDir("spine-taps");
    const GameRun run = RunScript(dir,
                                  "store set int level 1\n"
                                  "load\n"
                                  "frames 2\n"
                                  "tap 0.5 0.094\n"
                                  "wait 1.6\n"
                                  "get Canvas/HangarUI.activeSelf\n"
                                  "get Canvas/PlayUI/RunUI.activeSelf\n" ORBIT_TAP_TO_START
                                  "get EX_GameManager.state\n"
                                  "call EX_GameManager.ShowIdleScene\n"
                                  "wait 1.6\n"
                                  "tap 0.083 0.953\n"
                                  "store get HapticOn\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Canvas/HangarUI.activeSelf = false\n"
              "Canvas/PlayUI/RunUI.activeSelf = true\n"
              "EX_GameManager.state = Play\n"
              "HapticOn = 0\n");
}

}  // namespace
}  // namespace orbit::testing
