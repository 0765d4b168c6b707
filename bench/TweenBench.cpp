// The tween step with 10,000 tweens running, and proof that it allocates nothing per frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace orbit;

// Run multiplies its steps by this count, so a benchmark that calls it must have started exactly
// this many tweens.
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// The vector owns none of the objects. The pointers are for use before the engine reset that ends
// Run.
std::vector<Transform*> MakeObjects(int n) {
    std::vector<Transform*> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.push_back(GameObject::Create("Tweened")->transform());
    return out;
}

// Measures whatever tweens the caller has already started, then resets the engine so that none of
// them reach the next benchmark.
void Run(benchmark::State& state) {
    TweenSystem& system = TweenSystem::Get();
    // One step first, so every tween has started and read its start value.
    system.Advance(kFrame, kFrame);
    // Read after the warm-up step, so what the tweens allocate on starting is not charged to the
    // measured steps.
    const uint64_t before = orbit::bench::AllocationCount();
    for (auto _ : state)
        system.Advance(kFrame, kFrame);
    // An average over the loop: 50 allocations in 1,000 steps would show as 0.05, so even a rare
    // one keeps this from being zero.
    state.counters["allocs/step"] = benchmark::Counter(
        double(orbit::bench::AllocationCount() - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Get().Reset();
}

// Moves, the commonest tween, looping for ever so none finishes during the run.
void BM_TweenStep_10kMoves(benchmark::State& state) {
    Engine::Get().Reset();
    // Half a second is 30 steps of kFrame, so each tween turns round every 30 steps and the loop
    // handling is measured too.
    for (Transform* t : MakeObjects(kTweens))
        Tweens::Move(t, {5, 1, 2}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Run(state);
}
BENCHMARK(BM_TweenStep_10kMoves)->Unit(benchmark::kMicrosecond);

// The game's mix: moves, turns, punches, shakes, jumps and generic values.
void BM_TweenStep_10kMixed(benchmark::State& state) {
    Engine::Get().Reset();
    // Sized once and never resized, so the pointers taken into it below stay valid. Being static,
    // it also outlives the tweens that write through them.
    static std::vector<float> values(kTweens);
    const std::vector<Transform*> objects = MakeObjects(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = objects[i];
        // 10,000 objects over six kinds give 1,667 tweens for each of cases 0 to 3, and 1,666 each
        // for case 4 and the default.
        switch (i % 6) {
            case 0:
                Tweens::LocalMoveX(t, 3.0f, 4.0f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::LocalRotate(t, {0, -360, 0}, 5.0f, RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetLoops(-1);
                break;
            case 2:
                Tweens::Scale(t, 0.1f, 0.1f).SetRelative().SetLoops(-1, LoopType::Yoyo);
                break;
            case 3:
                Tweens::ShakePosition(t, 1.0f, 0.15f, 40, 90.0f).SetLoops(-1);
                break;
            case 4:
                Tweens::LocalJump(t, {0, 0, 0}, 1.5f, 1, 0.5f).SetLoops(-1);
                break;
            default: {
                float* v = &values[i];
                // The lambdas copy the pointer itself, because they are called long after this
                // iteration's v has gone.
                Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 3.0f)
                    .SetTarget(t)
                    .SetLoops(-1);
                break;
            }
        }
    }
    Run(state);
}
BENCHMARK(BM_TweenStep_10kMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
