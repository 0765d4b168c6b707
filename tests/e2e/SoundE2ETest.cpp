// Sound in the real program: every event of a level plays its effect (read from the console's
// `sounds` journal, which records plays whether or not a device exists), the sound toggle
// silences all of it and is remembered, and a run through SDL's disk audio driver writes sound.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "RunGame.h"

namespace orbit::testing {
namespace {

struct Journal {
    std::multiset<std::string> played, muted;
};

// "sound = GateHit pitch 1.06 played" lines.
Journal Sounds(const std::string& out) {
    Journal j;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("sound = ", 0) != 0)
            continue;
        std::istringstream words(line.substr(8));
        std::string name, pitch, value, state;
        words >> name >> pitch >> value >> state;
        (state == "played" ? j.played : j.muted).insert(name);
    }
    return j;
}

constexpr const char* kStart =
    "load\n"
    "frames 2\n" ORBIT_TAP_TO_START;

// Through the gates of level 1 and the finish walls shot down.
constexpr const char* kSteerThroughLevel1 = ORBIT_STEER_TO_LEVEL_1_FUEL_GATE
    "steer 2.2 3.2\n"
    "steer 0 9\n"
    "wait 1\n";

TEST(SoundE2E, EveryEventOfALevelPlaysItsSound) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"played through",
         std::string(kStart) + kSteerThroughLevel1 + "call EX_GameManager.Win\nsounds\n",
         {"Tap", "Shot", "GateHit", "GatePass", "WallHit", "WallBreak", "Win"}},
        {"into a standing wall",
         std::string(kStart) + "set PlayerController.canShoot false\nwait 20\nsounds\n",
         {"Crash", "Win"}},
        {"lost", std::string(kStart) + "call EX_GameManager.Lose\nsounds\n", {"Lose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = RunScript(FreshDir("sound-events"), c.script);
        ASSERT_EQ(run.status, 0) << run.err;
        const Journal j = Sounds(run.out);
        for (const std::string& s : c.sounds)
            EXPECT_GT(j.played.count(s), 0u) << s << " never played\n" << run.out;
        EXPECT_TRUE(j.muted.empty());
    }
}

// A short track straight ahead: a fuel gate to fly through, a planet to shoot for cargo, an
// obstacle to run into, then the finish.
constexpr const char* kPickupTrack = R"({ "name": "Pickups", "children": [
  { "prefab": "FuelGate", "name": "Fuel", "position": [0, 0, 25],
    "fields": { "FuelGate": { "CurrentLevel": 3 } } },
  { "prefab": "Planet", "name": "Cargo", "position": [0, 0, 60] },
  { "prefab": "ObstacleWall", "name": "Block", "position": [0, 0, 85] },
  { "prefab": "Finish", "name": "Finish", "position": [0, 0, 130] } ] })";

TEST(SoundE2E, PickupsAnObstacleAndTheLaunchPlayTheirSounds) {
    const auto dir = FreshDir("sound-pickups");
    const auto assets = dir / "assets";
    std::filesystem::copy(ORBIT_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Levels" / "Level_Pickups.json")
        << R"({ "LevelTemplate": "Tracks/Pickups" })";
    std::ofstream(assets / "Tracks" / "Pickups.json") << kPickupTrack;
    // Quick guns, so the planet falls before the ship reaches it; LAUNCH once at the finish.
    const std::string script = "store set string levels Pickups\n" + std::string(kStart) +
                               "set PlayerStatManager.GateFireRateValue 400\n"
                               "wait 14\n"
                               "sounds\n"
                               "get EX_GameManager.state\n"
                               "wait 1.2\n"
                               "tap 0.5 0.318\n"
                               "wait 0.5\n"
                               "sounds\n";
    const GameRun run = RunScript(dir, script, "--assets " + assets.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t split = run.out.find("EX_GameManager.state = LevelEnd");
    ASSERT_NE(split, std::string::npos) << "the ship never reached the finish\n" << run.out;
    const Journal before = Sounds(run.out.substr(0, split));
    for (const char* s : {"Fuel", "Cargo", "Crash"})
        EXPECT_GT(before.played.count(s), 0u) << s << " never played\n" << run.out;
    EXPECT_EQ(before.played.count("Boost"), 0u) << "a boost before the launch";
    EXPECT_GT(Sounds(run.out.substr(split)).played.count("Boost"), 0u) << "a silent launch";
}

TEST(SoundE2E, TheSoundToggleSilencesEverySoundAndIsRemembered) {
    const auto dir = FreshDir("sound-toggle");
    const GameRun first = RunScript(dir, "load\nframes 2\ncall EX_UIManager.SoundButton\n" +
                                             std::string(kStart) + "steer -2.2 3.2\nsounds\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const Journal j1 = Sounds(first.out);
    EXPECT_TRUE(j1.played.empty()) << first.out;
    EXPECT_GT(j1.muted.count("Shot"), 3u);
    EXPECT_GT(j1.muted.count("GateHit"), 0u);

    // The same store in a new run: still silent until the toggle turns sound on again.
    const GameRun second = RunScript(dir, std::string(kStart) +
                                              "wait 1\nsounds\ncall EX_UIManager.SoundButton\n"
                                              "store get SoundOn\nwait 1\nsounds\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const size_t split = second.out.find("SoundOn = 1");
    ASSERT_NE(split, std::string::npos) << second.out;
    const std::string before = second.out.substr(0, split);
    EXPECT_TRUE(Sounds(before).played.empty()) << second.out;
    EXPECT_FALSE(Sounds(before).muted.empty());
    EXPECT_GT(Sounds(second.out.substr(split)).played.count("Shot"), 0u);
}

// Mono float samples written by SDL's disk driver.
std::vector<float> ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float x = 0;
    while (in.read(reinterpret_cast<char*>(&x), sizeof x))
        samples.push_back(x);
    return samples;
}

TEST(SoundE2E, ARunThroughTheDiskAudioDriverIsHeardAndTheToggleSilencesIt) {
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        const auto dir = FreshDir("sound-disk");
        const auto file = dir / "sound.raw";
        const std::string mute = muted ? "store set int SoundOn 0\n" : "";
        const GameRun run = RunScript(dir, mute + kStart + "wait 1.5\n", "--audio",
                                      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file.string());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<float> s = ReadRecording(file);
        // Real time: about a second and a half was written.
        ASSERT_GT(s.size(), size_t(44100)) << run.err;
        double energy = 0, peak = 0;
        for (float x : s) {
            energy += double(x) * x;
            peak = std::max(peak, double(std::abs(x)));
        }
        const double rms = std::sqrt(energy / double(s.size()));
        if (muted) {
            EXPECT_EQ(peak, 0.0);
        } else {
            EXPECT_GT(rms, 0.005);
            EXPECT_GT(peak, 0.15);  // above what the quiet music alone reaches: effects played
            EXPECT_LE(peak, 1.0);
        }
    }
}

}  // namespace
}  // namespace orbit::testing
