// The console's level map of the real program, on a copy of the assets with two levels of the
// same length: one with a fuel gate and a planet, one with the finish alone. The map is the
// track's strips side by side at the size its length gives; a piece is drawn where it stands
// (the two maps differ there and agree where neither has anything), the scale's "0 m" and the
// finish line sit where the scale puts them; the scene looks as before the map; bad lines fail.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Picture.h"
#include "RunGame.h"

namespace orbit::testing {
namespace {

namespace fs = std::filesystem;

// The map's layout (MapCommands.cpp): strips of 120 m from z -5, 23 m across at 12 pixels a
// metre, 6 pixels between strips, the track seen at 55 degrees so a metre along it is
// 12 sin 55 pixels.
constexpr int kStripW = 276, kGap = 6;
const int kStripH = int(std::lround(120 * 12 * std::sin(55 * 3.14159265 / 180)));
constexpr float kFinishZ = 200;

// The picture row of ground point `z` in its strip, and the strip.
int StripOf(float z) {
    return int((z + 5) / 120);
}
int RowOf(float z) {
    const float middle = -5 + (StripOf(z) + 0.5f) * 120;
    return int(std::lround(kStripH / 2.0 - (z - middle) * 12 * std::sin(55 * 3.14159265 / 180)));
}
// The picture column of lane position `x` in strip `strip`.
int ColumnOf(float x, int strip) {
    return strip * (kStripW + kGap) + int(std::lround((x + 14) * 12));
}

// Pixels of the box (in pixels) where the two pictures differ clearly.
int Differing(const PixelImage& a, const PixelImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color ca = a.At(x, y), cb = b.At(x, y);
            n += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) > 0.1f;
        }
    }
    return n;
}

class LevelMapE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshDir("level-map");
        assets_ = dir_ / "assets";
        fs::copy(ORBIT_TEST_ASSETS, assets_, fs::copy_options::recursive);
        const std::string finish =
            R"({ "prefab": "Finish", "name": "Finish", "position": [0, 0, 200] })";
        std::ofstream(assets_ / "Tracks/Track_1.json") << R"({ "name": "Track 1", "children": [
                 { "prefab": "FuelGate", "name": "Fuel", "position": [0, 0, 30] },
                 { "prefab": "Planet", "name": "Planet", "position": [0, 0, 150] }, )"
                                                       << finish << "] }";
        std::ofstream(assets_ / "Tracks/Track_2.json")
            << R"({ "name": "Track 2", "children": [ )" << finish << "] }";
        // A slip of the pen: the finish a thousand kilometres away.
        std::ofstream(assets_ / "Tracks/Track_3.json") << R"({ "name": "Track 3", "children": [
                 { "prefab": "Finish", "name": "Finish", "position": [0, 0, 1e6] } ] })";
    }
    void TearDown() override { fs::remove_all(dir_); }

    GameRun Run(const std::string& script) {
        return RunScript(dir_, script, "--assets " + assets_.string());
    }

    fs::path dir_, assets_;
};

TEST_F(LevelMapE2E, AMapDrawsEachPieceWhereItStandsBesideTheScaleAndLeavesTheSceneAsItWas) {
    const fs::path pieces = dir_ / "pieces.png", bare = dir_ / "bare.png";
    const fs::path before = dir_ / "before.png", after = dir_ / "after.png";
    const GameRun run =
        Run("load\n"
            "wait 2\n"  // the camera settles on its start station
            "screenshot " +
            before.string() + " 270x480\nmap 1 " + pieces.string() + "\nmap 2 " + bare.string() +
            "\nscreenshot " + after.string() +
            " 270x480\n"
            "log\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("map Levels/Level_1 " + pieces.string() + " 558x" +
                           std::to_string(kStripH) + " length 200 m"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[warning]"), std::string::npos) << run.out;

    const Picture a(pieces), b(bare);
    ASSERT_EQ(a.width, 2 * kStripW + kGap);
    ASSERT_EQ(a.height, kStripH);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);

    // The fuel gate (3.6 m tall, drawn up the picture from its foot) and the planet: only the
    // first map has them.
    const int lane0 = ColumnOf(-2, 0), lane1 = ColumnOf(2, 0);
    EXPECT_GT(Differing(a.image, b.image, lane0, RowOf(30) - 30, lane1, RowOf(30) + 2), 300);
    const int planet0 = ColumnOf(-1.5f, StripOf(150)), planet1 = ColumnOf(1.5f, StripOf(150));
    EXPECT_GT(Differing(a.image, b.image, planet0, RowOf(150) - 45, planet1, RowOf(150)), 300);
    // Open track between them: the same in both.
    EXPECT_EQ(Differing(a.image, b.image, lane0, RowOf(90) - 20, lane1, RowOf(90) + 20), 0);

    // "0 m" in white left of the ground at the start; the finish line in gold across the lane.
    EXPECT_GT(a.Count(0, float(RowOf(0) - 12) / a.height, float(ColumnOf(-9, 0)) / a.width,
                      float(RowOf(0) + 12) / a.height, White),
              15);
    const int f = StripOf(kFinishZ);
    EXPECT_GT(b.Count(float(ColumnOf(-4, f)) / b.width, float(RowOf(kFinishZ) - 4) / b.height,
                      float(ColumnOf(4, f)) / b.width, float(RowOf(kFinishZ) + 4) / b.height, Gold),
              100);

    // The scene's own picture is back: the same frame but for the one frame the map ran.
    const Picture was(before), is(after);
    ASSERT_EQ(was.width, is.width);
    EXPECT_LT(Differing(was.image, is.image, 0, 0, was.width, was.height),
              was.width * was.height / 50);
}

TEST_F(LevelMapE2E, BadMapLinesFailWithTheirReason) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"map 99 m.png", "'Levels/Level_99' is no level asset"},
        {"map one m.png", "LEVEL is the number N"},
        {"map 1 m.txt", "must end in .png"},
        {"map 1", "usage: map"},
        {"map 3 m.png", "a map covers at most 6000 m"},
    };
    for (const Case& c : cases) {
        const GameRun run = Run(std::string("load\nframes 2\n") + c.line + "\n");
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.line << ": " << run.err;
    }
    const GameRun unloaded = Run("map 1 m.png\n");
    EXPECT_EQ(unloaded.status, 1);
    EXPECT_NE(unloaded.err.find("load the main scene first"), std::string::npos) << unloaded.err;
}

TEST_F(LevelMapE2E, MapAllDrawsEveryLevelAssetIntoTheFolderAndNamesTheOneItCannot) {
    const fs::path folder = dir_ / "maps";
    const GameRun run = Run("load\nframes 2\nmap all " + folder.string() + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("some levels were not drawn:\n  map: 'Levels/Level_3' runs to z"),
              std::string::npos)
        << run.err;
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(assets_ / "Levels")) {
        if (entry.path().extension() != ".json")
            continue;
        ++levels;
        const std::string name = entry.path().stem().string();
        EXPECT_EQ(fs::exists(folder / (name + ".png")), name != "Level_3") << name;
    }
    EXPECT_GE(levels, 20);
}

}  // namespace
}  // namespace orbit::testing
