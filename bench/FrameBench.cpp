// One headless frame of the real game: the main scene at level 1, with the run under way (the
// ship flying, firing pooled bullets at the first gates).

#include <benchmark/benchmark.h>

#include "app/App.h"
#include "director/EX_GameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
    orbit::Log::SetStderrEnabled(false);
    orbit::Assets::SetRoot(ORBIT_TEST_ASSETS);
    orbit::Store::Install(nullptr);
    orbit::RegisterScenes();
    orbit::Engine& engine = orbit::Engine::Get();
    engine.LoadSceneNow(0);
    engine.Frame(1.0f / 60);
    EX_GameManager::Instance()->StartGame();
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    for (auto _ : state)
        engine.Frame(1.0f / 60);
    state.counters["objects"] = double(engine.objectCount());
    engine.Reset();
    orbit::Log::SetStderrEnabled(true);
}
// A few hundred frames: a run of level 1 lasts longer, but the ship must not pass the finish.
BENCHMARK(BM_GameFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
