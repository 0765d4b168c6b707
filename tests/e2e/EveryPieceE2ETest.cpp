// One level with every kind of track piece, played headless through the console on a fresh
// store: the ship flies the centre of the lane unsteered, firing, and the script samples it every
// frame. Each piece must show its effect: the fuel gate fills the tank, the forward platform
// speeds the ship up 1.5 times, the planet's cells fill the hold, the wall throws the ship back
// to -35 and the speed comes back, the piston trap runs through its phases, the felled finish
// wall's coins add to the level's money, and the run reaches the finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace orbit::testing {
namespace {

namespace fs = std::filesystem;

// Pieces along the centre of the lane, in the order the ship meets them.
constexpr float kFuelZ = 30, kPlatformZ = 70, kPlatformHalf = 10, kPlanetZ = 120, kWallZ = 160,
                kTrapZ = 200, kFinishWallZ = 240, kFinishZ = 280;
constexpr float kRunSpeed = 14;  // PlayerController.runSpeed
constexpr float kCoins = 50;
constexpr int kFrames = 25 * 60;

std::string EveryPieceTrack() {
    std::ostringstream t;
    t << R"({ "name": "Track 1", "children": [
      { "prefab": "FuelGate", "name": "Fuel", "position": [0, 0, )"
      << kFuelZ << R"(],
        "fields": { "FuelGate": { "CurrentLevel": 3, "FuelCount": 3 } } },
      { "prefab": "Platform", "name": "Platform", "position": [0, 0, )"
      << kPlatformZ << R"(], "scale": [8, 1, )" << 2 * kPlatformHalf << R"(],
        "fields": { "Platforms": { "PlatformType": "forward", "speedFactor": 1 } } },
      { "prefab": "Planet", "name": "Planet", "position": [0, 0, )"
      << kPlanetZ << R"(],
        "fields": { "PlanetBehaviour": { "Health": 30 } } },
      { "prefab": "ObstacleWall", "name": "Wall", "position": [0, 0, )"
      << kWallZ << R"(],
        "fields": { "Obstacles": { "ObstacleHealth": 1 } } },
      { "prefab": "TrapPiston", "name": "Trap", "position": [-2.5, 0, )"
      << kTrapZ << R"(] },
      { "prefab": "FinishWall", "name": "FinishWall", "position": [0, 0, )"
      << kFinishWallZ << R"(],
        "fields": { "FinWall": { "_wallHealth": 2 }, "Money:MoneyPickup": { "Money": )"
      << kCoins << R"( } } },
      { "prefab": "Finish", "name": "Finish", "position": [0, 0, )"
      << kFinishZ << R"(] } ] })";
    return t.str();
}

// One sample of the run: the `ship` line, the body's velocity, the trap's next phase, the money.
struct Sample {
    float z = 0, speed = 0, fuel = 0, cargo = 0, velocityZ = 0, money = 0, trapX = NAN;
    int trapPhase = -1;
    std::string state;
};

// The number after `key ` in a `ship` line.
float After(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + " ");
    return at == std::string::npos ? NAN : std::stof(line.substr(at + key.size() + 2));
}

// The z of "(x, y, z)".
float ThirdOf(const std::string& vector) {
    return std::stof(vector.substr(vector.rfind(',') + 1));
}

// The x of "(x, y, z)".
float FirstOf(const std::string& vector) {
    return std::stof(vector.substr(vector.find('(') + 1));
}

std::string ValueOf(const std::string& line) {
    const size_t eq = line.find(" = ");
    return eq == std::string::npos ? "" : line.substr(eq + 3);
}

std::vector<Sample> Samples(const std::string& out) {
    std::vector<Sample> samples;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ship = ", 0) == 0) {
            Sample s;
            s.z = ThirdOf(line.substr(0, line.find(')')));
            s.speed = After(line, "speed");
            s.fuel = After(line, "fuel");
            s.cargo = After(line, "cargo");
            samples.push_back(s);
        } else if (samples.empty()) {
            continue;
        } else if (line.rfind("Ship:Rigidbody.velocity = ", 0) == 0) {
            samples.back().velocityZ = ThirdOf(ValueOf(line));
        } else if (line.rfind("Track 1/Trap/Block:Traps.phaseCount = ", 0) == 0) {
            samples.back().trapPhase = std::stoi(ValueOf(line));
        } else if (line.rfind("Track 1/Trap/Block.position = ", 0) == 0) {
            samples.back().trapX = FirstOf(ValueOf(line));
        } else if (line.rfind("EX_CurrencyManager.InGameMoney = ", 0) == 0) {
            samples.back().money = std::stof(ValueOf(line));
        } else if (line.rfind("EX_GameManager.state = ", 0) == 0) {
            samples.back().state = ValueOf(line);
        }
    }
    return samples;
}

class EveryPieceE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshDir("every-piece");
        assets_ = dir_ / "assets";
        fs::copy(ORBIT_TEST_ASSETS, assets_, fs::copy_options::recursive);
        // Level 1, which a fresh store plays, runs this track.
        std::ofstream(assets_ / "Tracks/Track_1.json") << EveryPieceTrack();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_, assets_;
};

TEST_F(EveryPieceE2E, EachPieceOfALevelShowsItsEffectOnTheShipAndTheRunReachesTheFinish) {
    std::string script =
        "load\n"
        "frames 2\n" ORBIT_TAP_TO_START;
    // 25 s of flight; the ship is parked at the finish after about 21 s.
    for (int i = 0; i < kFrames; ++i) {
        script +=
            "frames 1\n"
            "ship\n"
            "get Ship:Rigidbody.velocity\n"
            "get \"Track 1/Trap/Block:Traps.phaseCount\"\n"
            "get \"Track 1/Trap/Block.position\"\n"
            "get EX_CurrencyManager.InGameMoney\n"
            "get EX_GameManager.state\n";
    }
    script += "log\n";
    const GameRun run = RunScript(dir_, script, "--assets " + assets_.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Sample> samples = Samples(run.out);
    ASSERT_EQ(samples.size(), size_t(kFrames)) << run.out.substr(0, 2000);

    // No piece of the level is reported as broken.
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[warning]"), std::string::npos) << run.out;

    const auto before = [&](float z) {
        Sample last = samples.front();
        for (const Sample& s : samples) {
            if (s.z < z)
                last = s;
        }
        return last;
    };
    const auto firstPast = [&](float z) {
        for (const Sample& s : samples) {
            if (s.z > z)
                return s;
        }
        return samples.back();
    };

    // The fuel gate: an empty tank before it; fuel from its canisters 0.25 s after flying in.
    EXPECT_EQ(before(kFuelZ - 2).fuel, 0);
    EXPECT_GT(firstPast(kFuelZ + 15).fuel, 0);

    // The forward platform: 1.5 times the run speed while over it, the run speed before it.
    EXPECT_NEAR(before(kPlatformZ - kPlatformHalf - 2).velocityZ, kRunSpeed, 0.5f);
    EXPECT_NEAR(firstPast(kPlatformZ).velocityZ, 1.5f * kRunSpeed, 0.5f);
    EXPECT_NEAR(firstPast(kPlatformZ + kPlatformHalf + 4).velocityZ, kRunSpeed, 0.5f);

    // The planet: no cargo before the bullets reach it, cells in the hold after it.
    EXPECT_EQ(before(kPlatformZ).cargo, 0);
    EXPECT_GT(firstPast(kPlanetZ + 20).cargo, 0);

    // The wall: thrown back to -35 at the contact (the frame's own speed step already eases it
    // toward the run speed before the sample), then back to the run speed.
    size_t hit = samples.size();
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].speed < 0 && samples[i].z < kWallZ + 1 && samples[i].z > kPlanetZ) {
            hit = i;
            break;
        }
    }
    ASSERT_LT(hit, samples.size()) << "the ship never bounced off the wall";
    EXPECT_LT(samples[hit].speed, -30);
    EXPECT_GE(samples[hit].speed, -35);
    bool recovered = false;
    for (size_t i = hit; i < samples.size() && i < hit + 180; ++i)
        recovered = recovered || samples[i].speed == kRunSpeed;
    EXPECT_TRUE(recovered) << "the speed did not come back within 3 s of the contact";

    // The trap: its two phases run in turn, over and over, pushing the block five units across
    // the lane and back.
    std::vector<int> phases;
    float low = 1e9f, high = -1e9f;
    for (const Sample& s : samples) {
        if (phases.empty() || phases.back() != s.trapPhase)
            phases.push_back(s.trapPhase);
        low = std::min(low, s.trapX);
        high = std::max(high, s.trapX);
    }
    ASSERT_GE(phases.size(), 4u);
    for (size_t i = 0; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], i % 2 ? 2 : 1) << "phase change " << i;
    EXPECT_NEAR(low, -2.5f, 0.01f);
    EXPECT_NEAR(high, 2.5f, 0.01f);

    // The finish wall's coins: no money before the wall, its coins once the ship has been
    // through them.
    EXPECT_EQ(before(kFinishWallZ - 5).money, 0);
    EXPECT_GE(firstPast(kFinishWallZ + 5).money, kCoins);

    // The finish: the run ends in the level-end state.
    EXPECT_EQ(samples.back().state, "LevelEnd");
}

}  // namespace
}  // namespace orbit::testing
