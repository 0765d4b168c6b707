// Feedback in the real program, read through the console and drawn on the offscreen driver: the
// stat a flown gate gave pops up as "+N STAT" on the stat's colour, and the level-complete
// confetti falls.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "Picture.h"
#include "RunGame.h"

namespace orbit::testing {
namespace {

constexpr const char* kStart =
    "load\n"
    "frames 2\n" ORBIT_TAP_TO_START;
constexpr const char* kPop = "Canvas/PlayUI/RunUI/RunHud/GatePass";

// The value printed for `path` ("path = value"), or "" when it was not printed.
std::string Answer(const std::string& out, const std::string& path) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(path + " = ", 0) == 0)
            return line.substr(path.size() + 3);
    }
    return "";
}

bool Mint(Rgb c) {
    return c.g > 170 && c.b > 120 && c.r < 140;
}

TEST(FeedbackE2E, AFlownGatePopsTheStatItGaveInTheStatsColour) {
    struct Case {
        const char* name;
        const char* steer;  // into the left (fire rate) or right (range) gate of the first row
        const char* title;
        const char* total;  // the stat total the gate fed
        std::function<bool(Rgb)> colour;
    };
    const Case cases[] = {
        {"fire rate", "-2.2", "FIRE RATE", "PlayerStatManager.GateFireRateValue", Blue},
        {"range", "2.2", "RANGE", "PlayerStatManager.GateRangeValue", Mint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = FreshDir("gate-pop");
        const auto shot = dir / "pop.png";
        const std::string label = std::string(kPop) + "/Label:Text.text";
        const std::string script = std::string(kStart) + "steer " + c.steer + " 2.55\n" + "get " +
                                   kPop + ".activeSelf\n" + "get \"" + label + "\"\n" + "get " +
                                   c.total + "\n" + "screenshot " + shot.string() + " 540x960\n" +
                                   "wait 1.5\n" + "get " + kPop + ".activeSelf\n";
        const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string(kPop) + ".activeSelf = true"), std::string::npos)
            << run.out;
        // "+N STAT", N the gate's number: what the stat total grew by, before the multiplier
        // of the tuning (1.25).
        const std::string text = Answer(run.out, label);
        const std::string suffix = std::string(" ") + c.title;
        const size_t digits = text.size() > suffix.size() ? text.size() - suffix.size() - 1 : 0;
        ASSERT_TRUE(digits > 0 && text[0] == '+' &&
                    text.compare(1 + digits, suffix.size(), suffix) == 0 &&
                    text.find_first_not_of("0123456789", 1) == 1 + digits)
            << text << "\n"
            << run.out;
        EXPECT_FLOAT_EQ(std::stof(Answer(run.out, c.total)),
                        1.25f * std::stof(text.substr(1, digits)));
        const Picture p(shot);
        EXPECT_GT(p.Count(0.1f, 0.3f, 0.9f, 0.48f, c.colour), 6000)
            << "no pop in the stat's colour";
        EXPECT_GT(p.Count(0.1f, 0.3f, 0.9f, 0.48f, White), 1500) << "no text on the pop";
        // Gone again a moment later, leaving the track ahead clear.
        EXPECT_NE(run.out.rfind(std::string(kPop) + ".activeSelf = false"), std::string::npos)
            << run.out;
    }
}

// "(x, y)" or "(x, y, z)" as printed by the console.
Vector2 XY(const std::string& text) {
    Vector2 v{0, 0};
    EXPECT_EQ(std::sscanf(text.c_str(), "(%f, %f", &v.x, &v.y), 2) << text;
    return v;
}

TEST(FeedbackE2E, TheLevelCompleteConfettiFalls) {
    const auto dir = FreshDir("confetti");
    const auto a = dir / "a.png", b = dir / "b.png";
    const int pieces[] = {0, 7, 30};
    auto positions = [&pieces] {
        std::string s;
        for (int i : pieces)
            s += "get Canvas/Confetti/Bit" + std::to_string(i) + ".anchoredPosition\n";
        return s;
    };
    const std::string script = std::string(kStart) + "wait 1\ncall EX_GameManager.Win\nwait 1\n" +
                               positions() + "screenshot " + a.string() + " 540x960\nwait 0.5\n" +
                               positions() + "screenshot " + b.string() + " 540x960\n";
    const GameRun run = RunScript(dir, script, "", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    // Every piece went down by a good part of its fall in half a second (or started again
    // above the top), and swayed.
    for (int i : pieces) {
        SCOPED_TRACE(i);
        const std::string path = "Canvas/Confetti/Bit" + std::to_string(i) + ".anchoredPosition";
        const size_t first = run.out.find(path + " = "), second = run.out.rfind(path + " = ");
        ASSERT_NE(first, second) << run.out;
        const Vector2 p0 = XY(run.out.substr(first + path.size() + 3));
        const Vector2 p1 = XY(run.out.substr(second + path.size() + 3));
        EXPECT_TRUE(p1.y < p0.y - 80 || p1.y > p0.y + 1000) << p0.y << " to " << p1.y;
        EXPECT_NE(p1.x, p0.x);
    }
    const Picture first(a), second(b);
    ASSERT_EQ(first.image.rgba.size(), second.image.rgba.size());
    EXPECT_NE(first.image.rgba, second.image.rgba) << "the two pictures are the same";
}

}  // namespace
}  // namespace orbit::testing
