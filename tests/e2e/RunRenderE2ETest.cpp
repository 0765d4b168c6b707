// The run as it is drawn on the offscreen driver: a row of gates with their numbers (blue for a
// positive number, red for a negative one), the ship and the run's HUD; and a short track with a
// boost platform, a fuel gate, a planet and an obstacle in front of the ship, region by region
// (amber fuel frame with green canisters, blue planet, striped obstacle, teal arrows).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include "Picture.h"

#include "RunGame.h"

namespace orbit::testing {
namespace {

// The start prompt's button.
bool Green(Rgb c) {
    return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40;
}

// The progress bar's fill.
bool Mint(Rgb c) {
    return c.g > 180 && c.r < 140 && c.b > 120 && c.b < 220;
}

// The same view at a phone's half and full resolution: every region below is a share of the
// picture, so the HUD must scale with the screen for both to pass.
TEST(RunRenderE2E, TheRunDrawsGatesWithTheirNumbersTheShipAndTheHud) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        const auto dir = FreshDir("run-render");
        const auto shot = dir / "run.png";
        // Level 1: past the first two rows, the third (10 | 5 | -4) fills the view.
        const std::string script =
            "load\n"
            "frames 2\n" ORBIT_TAP_TO_START
            "steer -2.2 5\n"
            "steer 0 2.0\n"
            "screenshot " +
            shot.string() + " " + size + "\n";
        const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture p(shot);
        ASSERT_EQ(p.width, std::string(size) == "540x960" ? 540 : 1080);

        // The gates' band: the left gate is blue, the right one red, and both carry white numbers.
        EXPECT_GT(p.Count(0.08f, 0.24f, 0.38f, 0.44f, Blue), 2000) << "no positive gate";
        EXPECT_GT(p.Count(0.62f, 0.24f, 0.92f, 0.44f, Red), 2000) << "no negative gate";
        EXPECT_GT(p.Count(0.14f, 0.31f, 0.34f, 0.38f, White), 150) << "no number on the blue gate";
        EXPECT_GT(p.Count(0.66f, 0.31f, 0.86f, 0.38f, White), 100) << "no number on the red gate";
        // The ship, light grey and white, low in the middle.
        EXPECT_GT(p.Count(0.35f, 0.58f, 0.65f, 0.75f, White), 400) << "no ship";
        // The HUD keeps the upper half clear for the gates: the progress bar alone at the top, the
        // gold marker of the next gun at the left edge beside the ship, the bars' labels low down.
        EXPECT_GT(p.Count(0.2f, 0.0f, 0.8f, 0.06f, Mint), 300) << "no progress bar";
        EXPECT_EQ(p.Count(0.0f, 0.1f, 0.2f, 0.5f, Gold), 0) << "a gun icon in the upper half";
        EXPECT_GT(p.Count(0.0f, 0.5f, 0.15f, 0.8f, Gold), 300) << "no gun marker at the left edge";
        EXPECT_GT(p.Count(0.05f, 0.8f, 0.95f, 0.88f, White), 150) << "no fuel and cargo numbers";
    }
}

// Before the start, at a phone's half and full resolution: TAP TO START stands clear above the
// fuel and cargo captions, and the fuel bar's drop keeps off the screen's left edge.
TEST(RunRenderE2E, TheStartPromptAndTheBarsKeepClearOfEachOtherAndOfTheEdge) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        const auto dir = FreshDir("start-prompt");
        const auto shot = dir / "start.png";
        const std::string script =
            "load\nframes 2\nwait 1\nscreenshot " + shot.string() + " " + size + "\n";
        const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture p(shot);
        const auto amber = [](Rgb c) { return c.r > 190 && c.g > 70 && c.g < 190 && c.b < 90; };
        EXPECT_GT(p.Count(0.3f, 0.72f, 0.7f, 0.78f, Green), 4000) << "no start prompt";
        EXPECT_EQ(p.Count(0.0f, 0.805f, 1.0f, 0.83f, Green), 0) << "the prompt is on the captions";
        EXPECT_GT(p.Count(0.03f, 0.8f, 0.12f, 0.88f, amber), 50) << "no fuel drop";
        EXPECT_EQ(p.Count(0.0f, 0.8f, 0.03f, 0.88f, amber), 0) << "the fuel drop is on the edge";
    }
}

// A desktop-wide window shows the whole portrait game in the middle, pillarboxed, never
// stretched: the start prompt and the level label are inside the middle band, and the bands
// beside it are one flat colour.
TEST(RunRenderE2E, AWideWindowShowsTheWholePortraitGameInTheMiddle) {
    const auto dir = FreshDir("wide-window");
    const auto shot = dir / "wide.png";
    const std::string cmd = "SDL_VIDEODRIVER=offscreen " + std::string(ORBIT_EXECUTABLE) +
                            " --store " + (dir / "settings.db").string() +
                            " --size 1280x720 --after 1.5 --screenshot " + shot.string() + " > " +
                            (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(dir / "out.txt");
    const Picture p(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // The portrait game is 720 * 9 / 16 = 405 pixels wide: from x 437 to 842.
    const float left = 437.0f / 1280, right = 843.0f / 1280;
    EXPECT_GT(p.Count(left, 0.7f, right, 0.85f, Green), 3000) << "no start prompt in the middle";
    EXPECT_GT(p.Count(left, 0.86f, right, 0.97f, White), 100) << "no level label";
    EXPECT_EQ(p.Count(0.0f, 0.0f, left - 0.01f, 1.0f, Green), 0) << "the game spills to the left";
    EXPECT_EQ(p.Count(right + 0.01f, 0.0f, 1.0f, 1.0f, Green), 0) << "the game spills right";
    const uint8_t* corner = &p.image.rgba[0];
    const Rgb band{corner[0], corner[1], corner[2]};
    const auto other = [band](Rgb c) {
        return std::abs(c.r - band.r) + std::abs(c.g - band.g) + std::abs(c.b - band.b) > 6;
    };
    EXPECT_EQ(p.Count(0.0f, 0.0f, left - 0.01f, 1.0f, other), 0) << "the left band is not flat";
}

constexpr const char* kTrack = R"({ "name": "Showcase", "children": [
  { "prefab": "Platform", "name": "Boost", "position": [0, 0, 20], "scale": [8, 1, 14],
    "fields": { "Platforms": { "PlatformType": "forward" } } },
  { "prefab": "FuelGate", "name": "Fuel", "position": [-2.2, 0, 30],
    "fields": { "FuelGate": { "CurrentLevel": 3 } } },
  { "prefab": "Planet", "name": "Cargo", "position": [2.3, 0, 30] },
  { "prefab": "ObstacleWall", "name": "Block", "position": [0, 0, 40] },
  { "prefab": "Finish", "name": "Finish", "position": [0, 0, 120] } ] })";

TEST(TrackRenderE2E, AFuelGateAPlanetAnObstacleAndAPlatformReadAtAGlance) {
    const auto dir = FreshDir("track-render");
    const auto assets = dir / "assets";
    std::filesystem::copy(ORBIT_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Levels" / "Level_Showcase.json")
        << R"({ "LevelTemplate": "Tracks/Showcase" })";
    std::ofstream(assets / "Tracks" / "Showcase.json") << kTrack;
    const auto shot = dir / "track.png";
    const std::string script =
        "store set string levels Showcase\n"
        "load\n"
        "frames 2\n" ORBIT_TAP_TO_START
        "wait 0.3\n"
        "screenshot " +
        shot.string() + " 540x960\n";
    const GameRun run =
        RunScript(dir, script, "--assets " + assets.string(), "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture p(shot);
    ASSERT_EQ(p.width, 540);
    auto amber = [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 90; };
    auto green = [](Rgb c) { return c.g > 170 && c.r < 140 && c.b < 140; };
    auto blue = [](Rgb c) { return c.b > 170 && c.b > c.r + 60; };
    auto yellow = [](Rgb c) { return c.r > 190 && c.g > 170 && c.b < 90; };
    auto teal = [](Rgb c) { return c.g > 120 && c.b > 110 && c.r < c.g - 30; };
    EXPECT_GT(p.Count(0.41f, 0.2f, 0.57f, 0.32f, amber), 60) << "no fuel gate frame";
    EXPECT_GT(p.Count(0.43f, 0.26f, 0.54f, 0.3f, green), 100) << "no fuel canisters";
    EXPECT_GT(p.Count(0.63f, 0.2f, 0.79f, 0.29f, blue), 1000) << "no planet";
    EXPECT_GT(p.Count(0.55f, 0.22f, 0.65f, 0.28f, yellow), 500) << "no obstacle";
    EXPECT_GT(p.Count(0.22f, 0.32f, 0.95f, 0.46f, teal), 6000) << "no platform arrows";
}

// The mean colour of a box, fractions of the picture with y from the top.
Color MeanOf(const Picture& p, float x0, float y0, float x1, float y1) {
    return p.image.Mean(int(x0 * p.width), int(y0 * p.height), int((x1 - x0) * p.width),
                        int((y1 - y0) * p.height));
}

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(RunRenderE2E, NeighbouringLevelsHaveTheirOwnColourTheme) {
    struct Shot {
        Color horizon, rail, track;
    };
    std::vector<Shot> shots;
    // Levels 1 and 2 (the second opens in the hangar), a second into the run.
    for (const int level : {0, 1}) {
        const auto dir = FreshDir("themes");
        const auto shot = dir / "run.png";
        const std::string toRun =
            level == 0 ? "" : "call EX_GameManager.ShowRunnerScene\nwait 1.5\n";
        const std::string script =
            "store set int level " + std::to_string(level) + "\nload\nframes 2\n" + toRun +
            ORBIT_TAP_TO_START "wait 1\nscreenshot " + shot.string() + " 540x960\n";
        const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture p(shot);
        // Below the horizon at the left edge, the right rail, the track before the ship.
        shots.push_back({MeanOf(p, 0.0f, 0.3f, 0.12f, 0.36f), MeanOf(p, 0.84f, 0.4f, 1.0f, 0.47f),
                         MeanOf(p, 0.3f, 0.5f, 0.7f, 0.56f)});
    }
    EXPECT_GT(Distance(shots[0].horizon, shots[1].horizon), 0.25f) << "the same horizon";
    EXPECT_GT(Distance(shots[0].rail, shots[1].rail), 0.25f) << "the same rails";
    EXPECT_GT(Distance(shots[0].track, shots[1].track), 0.05f) << "the same track";
    // The track stays darker than its rails and the horizon on every theme.
    for (const Shot& s : shots) {
        const float track = s.track.r + s.track.g + s.track.b;
        EXPECT_LT(track, s.rail.r + s.rail.g + s.rail.b);
        EXPECT_LT(track, s.horizon.r + s.horizon.g + s.horizon.b);
    }
}

}  // namespace
}  // namespace orbit::testing
