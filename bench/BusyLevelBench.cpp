// A busy level: the pieces of Track 10, which holds every kind (stat gates, walled and locked
// gates, a fuel gate behind a wall, a speed platform, planets, a wall, a saw, a sliding spike, a
// piston trap), repeated N times along the track, then its finish walls and finish. Level 1 of a
// copy of the assets plays it; after the tap the ship flies, steers nowhere and fires from four
// guns, so its bullets are in flight and striking pieces. Measured: the whole headless frame, and
// one physics step alone over the same live scene (a frame of 1/60 s runs 0 or 1 steps of
// 0.02 s).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Console.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Store.h"
#include "runner/BulletBehaviour.h"

namespace {

namespace fs = std::filesystem;
using orbit::Engine;

constexpr float kDt = 1.0f / 60;
// Track 10's pieces stand from z 30 to 380; a copy follows every kBlock metres.
constexpr float kBlock = 385;
constexpr float kPiecesEnd = 400;

// A copy of the assets whose Track 1 holds Track 10's pieces `blocks` times, then its finish.
std::string AssetsWithBlocks(int blocks) {
    const fs::path dir = fs::temp_directory_path() / ("orbit-bench-busy-" + std::to_string(blocks));
    fs::remove_all(dir);
    fs::copy(ORBIT_TEST_ASSETS, dir, fs::copy_options::recursive);
    std::ifstream in(dir / "Tracks/Track_10.json");
    nlohmann::json track = nlohmann::json::parse(in);
    std::vector<nlohmann::json> pieces, finish;
    for (const nlohmann::json& child : track["children"])
        (child["position"][2].get<float>() < kPiecesEnd ? pieces : finish).push_back(child);
    nlohmann::json children = nlohmann::json::array();
    for (int b = 0; b < blocks; ++b) {
        for (nlohmann::json piece : pieces) {
            piece["name"] = piece["name"].get<std::string>() + "_" + std::to_string(b);
            piece["position"][2] = piece["position"][2].get<float>() + float(b) * kBlock;
            children.push_back(piece);
        }
    }
    for (nlohmann::json piece : finish) {
        piece["position"][2] = piece["position"][2].get<float>() + float(blocks - 1) * kBlock;
        children.push_back(piece);
    }
    track["name"] = "Track 1";
    track["children"] = children;
    std::ofstream(dir / "Tracks/Track_1.json") << track.dump();
    return dir.string();
}

struct BusyGame {
    explicit BusyGame(const std::string& assets) : assets_(assets) {
        orbit::Log::SetStderrEnabled(false);
        orbit::Assets::SetRoot(assets);
        orbit::Store::Install(nullptr);
        orbit::Random::InitState(1);
        orbit::RegisterScenes();
        std::ostringstream out, err;
        orbit::Console console(out, err, kDt, [] { Engine::Get().Frame(kDt); });
        // Four armed guns and a fire rate and range that gates would give late in a level, so
        // bullets are in flight all the time.
        std::istringstream script(
            "store set string GemsInSlot 8,8,8,8,0,0\n"
            "load\n"
            "frames 2\n"
            "tap 0.5 0.25\n"
            "set PlayerStatManager.GateFireRateValue 60\n"
            "set PlayerStatManager.GateRangeValue 60\n"
            "wait 3\n");
        ok = console.RunScript(script) == 0;
        error = err.str();
    }
    ~BusyGame() {
        Engine::Get().Reset();
        orbit::Assets::SetRoot(ORBIT_TEST_ASSETS);
        orbit::Log::SetStderrEnabled(true);
        std::error_code ec;
        fs::remove_all(assets_, ec);
    }
    void Count(benchmark::State& state) const {
        int bullets = 0;
        Engine::Get().ForEachObject([&bullets](orbit::GameObject& go) {
            bullets += go.GetComponent<BulletBehaviour>() != nullptr;
        });
        const orbit::PhysicsWorld& world = orbit::PhysicsWorld::Get();
        state.counters["blocks"] = double(state.range(0));
        state.counters["colliders"] = double(world.colliderCount());
        state.counters["bodies"] = double(world.bodyCount());
        state.counters["trigger_pairs"] = double(world.triggerPairCount());
        state.counters["bullets_active"] = double(bullets);
        state.counters["objects"] = double(Engine::Get().objectCount());
    }

    bool ok = false;
    std::string error;

private:
    std::string assets_;
};

void BM_BusyLevelFrame(benchmark::State& state) {
    BusyGame game(AssetsWithBlocks(int(state.range(0))));
    if (!game.ok) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : state)
        Engine::Get().Frame(kDt);
    game.Count(state);
}
BENCHMARK(BM_BusyLevelFrame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(40)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The physics step alone, over the live scene: each iteration runs a frame of the game untimed
// (its bullets keep flying and new ones are fired), then times one further physics step.
void BM_BusyLevelPhysicsStep(benchmark::State& state) {
    BusyGame game(AssetsWithBlocks(int(state.range(0))));
    if (!game.ok) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    orbit::PhysicsWorld& world = orbit::PhysicsWorld::Get();
    for (auto _ : state) {
        Engine::Get().Frame(kDt);
        const auto start = std::chrono::steady_clock::now();
        world.FixedStep();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    game.Count(state);
}
BENCHMARK(BM_BusyLevelPhysicsStep)
    ->Arg(1)
    ->Arg(10)
    ->Arg(40)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
