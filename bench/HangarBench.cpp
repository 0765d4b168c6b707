// One headless frame of the hangar: the main scene at level 2 (which opens in the hangar) with
// N gems lying in the pool under physics and six fitted gems, nothing dragged. Reports the heap
// allocations per frame, which should be none.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/App.h"
#include "framework/Keys.h"
#include "framework/StoredList.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace {

void BM_HangarFrame(benchmark::State& state) {
    orbit::Log::SetStderrEnabled(false);
    orbit::Assets::SetRoot(ORBIT_TEST_ASSETS);
    orbit::Store::Install(nullptr);
    std::vector<std::int32_t> pool;
    for (int i = 0; i < int(state.range(0)); ++i)
        pool.push_back(1 + i % 7);
    orbit::Store::Current().SetInt(Keys::Level, 1);
    orbit::Store::Current().SetString(Keys::GemsInPool, StoredList::Join(pool));
    orbit::Store::Current().SetString(Keys::GemsInSlot, "2,3,1,4,2,1");
    orbit::RegisterScenes();
    orbit::Engine& engine = orbit::Engine::Get();
    engine.LoadSceneNow(0);
    // The gems fall, collide and settle; the panel slides in.
    for (int i = 0; i < 180; ++i)
        engine.Frame(1.0f / 60);
    std::vector<uint64_t> perFrame;
    perFrame.reserve(4096);
    for (auto _ : state) {
        const uint64_t before = orbit::bench::AllocationCount();
        engine.Frame(1.0f / 60);
        perFrame.push_back(orbit::bench::AllocationCount() - before);
    }
    const orbit::bench::AllocationFigures allocs = orbit::bench::Summarise(perFrame);
    state.counters["allocs/frame median"] = allocs.median;
    state.counters["allocs/frame max"] = allocs.max;
    state.counters["objects"] = double(engine.objectCount());
    engine.Reset();
    orbit::Log::SetStderrEnabled(true);
}
// The pool gems as the argument; 0 gives the hangar's frame without them.
BENCHMARK(BM_HangarFrame)->Arg(30)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
