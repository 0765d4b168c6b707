// Frame time of a real run of level 1 drawn with software GL (SDL's offscreen driver, Mesa's
// llvmpipe) at the default window size and at the reference resolution, on GL and on GLES. Each
// iteration is one whole engine frame waited out with glFinish; the median and the 99th
// percentile of the frame times are reported next to the mean. Pin the cores with taskset.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Console.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace {

using namespace orbit;

void BM_RunRenderFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool es = state.range(2) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetStderrLevel(LogLevel::Error);
    GlContext::Settings s = GlContext::Settings::Offscreen(width, height);
    s.api = es ? GlApi::Es : GlApi::Core;
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(s, error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    std::unique_ptr<Renderer> renderer = Renderer::Create(*context, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::Get().Reset();
    Assets::SetRoot(ORBIT_TEST_ASSETS);
    Store::Install(nullptr);
    Random::InitState(1);
    RegisterScenes();
    Screen::SetSize(width, height);
    renderer->Install();
    renderer->SetMagnifiedSplit(state.range(3) != 0);
    constexpr float kDt = 1.0f / 60;
    std::ostringstream out, err;
    Console console(out, err, kDt, [] { Engine::Get().Frame(kDt); });
    std::istringstream script("load\nframes 2\ntap 0.5 0.25\nframes 30\n");
    if (console.RunScript(script) != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    // The warm-up frames are never shown, so software GL still holds them all: drawn here, they
    // would otherwise land in the first measured frame.
    context->Finish();
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::Get().Frame(kDt);
        context->Finish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    // Rows drawn without mipmaps where the track's texture is magnified (the same pixels).
    state.counters["magnified_rows"] = renderer->stats().magnifiedRows;
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(context->description());
    renderer.reset();
    Engine::Get().Reset();
    Screen::SetSize(1080, 1920);
}

// Width, height, 1 for the GLES path, and 0 to draw flat meshes whole rather than split where
// their texture is magnified. Ten seconds of the run at most: the ship must not reach the finish
// within the measurement.
BENCHMARK(BM_RunRenderFrame)
    ->Args({540, 960, 0, 1})
    ->Args({540, 960, 1, 1})
    ->Args({1080, 1920, 0, 1})
    ->Args({1080, 1920, 1, 1})
    ->Args({1080, 1920, 0, 0})
    ->Args({1080, 1920, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace
