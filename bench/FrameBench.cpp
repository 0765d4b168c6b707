// Headless frames of the real game, one core's worth: a frame of the run, the hangar and the
// level-end flight with the heap allocations each frame makes (counted by the program's own
// operator new), the run frame on Track 1 rebuilt with 5 to 800 gate rows, a scene reload, and
// level 1 played end to end by the console at the fixed frame time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "app/App.h"
#include "app/Console.h"
#include "director/EX_GameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Store.h"

namespace {

using orbit::Engine;
using orbit::bench::AllocationCount;

constexpr float kDt = 1.0f / 60;

// The start of level 1 as a player makes it: the scene, then a tap on the start control.
constexpr const char* kStart =
    "load\n"
    "frames 2\n"
    "tap 0.5 0.25\n";
// Through the gates and the finish walls to the launch point (see the level's end-to-end test).
constexpr const char* kToTheFinish =
    "steer -2.2 3.2\n"
    "steer -2.2 2.6\n"
    "steer 0 3.0\n"
    "steer -2.2 3.2\n"
    "steer 2.2 3.2\n"
    "steer 0 9\n"
    "wait 1\n";
// The same run with fuel on board, parked at the launch point, then LAUNCH and a finger held
// for the boost: the level-end flight (see the level-end end-to-end test).
constexpr const char* kIntoTheFlight =
    "steer -2.2 3.2\n"
    "steer -2.2 2.6\n"
    "steer 0 3.0\n"
    "steer -2.2 3.2\n"
    "steer 2.2 3.2\n"
    "set PlayerStatManager.CurrentShipFuel 50\n"
    "steer 0 9\n"
    "wait 2.2\n"
    "tap 0.5 0.318\n"
    "touch down 0.5 0.6\n";

struct Game {
    explicit Game(const std::string& assets = ORBIT_TEST_ASSETS) {
        orbit::Log::SetStderrEnabled(false);
        orbit::Assets::SetRoot(assets);
        orbit::Store::Install(nullptr);
        orbit::Random::InitState(1);
        orbit::RegisterScenes();
    }
    ~Game() {
        Engine::Get().Reset();
        orbit::Assets::SetRoot(ORBIT_TEST_ASSETS);
        orbit::Log::SetStderrEnabled(true);
    }
    // Runs console lines; false when one failed.
    bool Run(const std::string& script) {
        std::ostringstream out, err;
        orbit::Console console(out, err, kDt, [this] {
            Engine::Get().Frame(kDt);
            ++frames;
        });
        std::istringstream in(script);
        const bool ok = console.RunScript(in) == 0;
        if (!ok)
            error = err.str();
        return ok;
    }
    long frames = 0;
    std::string error;
};

// Frame time and allocations of 600 frames after a warm-up.
void MeasureFrames(benchmark::State& state, Game& game) {
    for (int i = 0; i < 60; ++i)
        Engine::Get().Frame(kDt);
    std::vector<uint64_t> perFrame;
    perFrame.reserve(state.max_iterations);
    const uint64_t orderBefore = Engine::Get().orderVersion();
    const bool trace = orbit::bench::TraceWanted();
    for (auto _ : state) {
        if (trace)
            std::fprintf(stderr, "@@frame %zu\n", perFrame.size());
        const uint64_t before = AllocationCount();
        orbit::bench::SetTracing(trace);
        Engine::Get().Frame(kDt);
        orbit::bench::SetTracing(false);
        perFrame.push_back(AllocationCount() - before);
    }
    const orbit::bench::AllocationFigures f = orbit::bench::Summarise(perFrame);
    state.counters["allocs_median"] = f.median;
    state.counters["allocs_p99"] = f.p99;
    state.counters["allocs_max"] = f.max;
    state.counters["objects"] = double(Engine::Get().objectCount());
    // How often the scene order changed (objects made or moved to a new parent), per frame.
    state.counters["order_changes"] =
        double(Engine::Get().orderVersion() - orderBefore) / double(state.iterations());
    if (const orbit::PhysicsWorld* world = orbit::PhysicsWorld::Existing()) {
        state.counters["trigger_pairs"] = double(world->triggerPairCount());
        state.counters["colliders"] = double(world->colliderCount());
        state.counters["bodies"] = double(world->bodyCount());
    }
    (void)game;
}

void BM_RunFrame(benchmark::State& state) {
    Game game;
    if (!game.Run(kStart)) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    MeasureFrames(state, game);
}
// A run of level 1 lasts longer than these frames: the ship does not reach the finish.
BENCHMARK(BM_RunFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_HangarFrame(benchmark::State& state) {
    Game game;
    if (!game.Run("load\nframes 2\n")) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    MeasureFrames(state, game);
}
BENCHMARK(BM_HangarFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_LevelEndFrame(benchmark::State& state) {
    Game game;
    if (!game.Run(std::string(kStart) + kIntoTheFlight)) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    if (EX_GameManager::Instance()->state != STATE::LevelEnd) {
        state.SkipWithError("the scripted run did not reach the level end");
        return;
    }
    MeasureFrames(state, game);
    // Input outlives the scene: the finger goes up for the benchmarks that follow.
    game.Run("touch up\n");
}
BENCHMARK(BM_LevelEndFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// A copy of the assets whose Track 1 holds `rows` gate rows 40 m apart (the five rows of the
// real track over and over), then its finish walls and finish.
std::string AssetsWithRows(int rows) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("orbit-bench-rows-" + std::to_string(rows));
    fs::remove_all(dir);
    fs::copy(ORBIT_TEST_ASSETS, dir, fs::copy_options::recursive);
    std::ifstream in(dir / "Tracks/Track_1.json");
    nlohmann::json track = nlohmann::json::parse(in);
    std::vector<nlohmann::json> gates, rest;
    for (const nlohmann::json& child : track["children"])
        (child["prefab"].get<std::string>().rfind("GateRow", 0) == 0 ? gates : rest)
            .push_back(child);
    nlohmann::json children = nlohmann::json::array();
    float z = 35;
    for (int i = 0; i < rows; ++i, z += 40) {
        nlohmann::json row = gates[size_t(i) % gates.size()];
        row["name"] = "Row" + std::to_string(i);
        row["position"] = {0, 0, z};
        children.push_back(row);
    }
    const float shift = z - 250;
    for (nlohmann::json child : rest) {
        child["position"][2] = child["position"][2].get<float>() + shift;
        children.push_back(child);
    }
    track["children"] = children;
    std::ofstream(dir / "Tracks/Track_1.json") << track.dump();
    return dir.string();
}

void BM_RunFrameRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    const std::string assets = AssetsWithRows(rows);
    {
        Game game(assets);
        if (!game.Run(kStart)) {
            state.SkipWithError(game.error.c_str());
            return;
        }
        MeasureFrames(state, game);
    }
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_RunFrameRows)
    ->Arg(5)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void BM_SceneReload(benchmark::State& state) {
    Game game;
    Engine::Get().LoadSceneNow(0);
    Engine::Get().Frame(kDt);
    uint64_t allocations = 0;
    const bool trace = orbit::bench::TraceWanted();
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        orbit::bench::SetTracing(trace);
        Engine::Get().LoadSceneNow(0);
        orbit::bench::SetTracing(false);
        allocations += AllocationCount() - before;
        // Awake, Start and the first layout belong to the reload too.
        Engine::Get().Frame(kDt);
    }
    state.counters["allocs"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

// Level 1 from the tap to the launch point; "realtime" is game seconds per wall-clock second.
void BM_LevelOne(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        Game game;
        if (!game.Run(std::string(kStart) + kToTheFinish)) {
            state.SkipWithError(game.error.c_str());
            return;
        }
        frames += game.frames;
    }
    state.counters["realtime"] =
        benchmark::Counter(double(frames) * kDt, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
