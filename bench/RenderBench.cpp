// Frames per second of the demo scene drawn with software GL (SDL's offscreen driver, Mesa's
// llvmpipe), at the default window size and at the reference resolution, on GL and on GLES. Each
// iteration is one whole engine frame (simulation, then the renderer's Render step) waited out with
// glFinish.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/DemoScene.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"

namespace {

using namespace orbit;

void BM_DemoSceneFrame(benchmark::State& state) {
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
    Screen::SetSize(width, height);
    renderer->Install();
    BuildDemoScene();
    for (int i = 0; i < 5; ++i)
        Engine::Get().Frame(1.0f / 60);
    for (auto _ : state) {
        Engine::Get().Frame(1.0f / 60);
        context->Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = renderer->stats().meshes;
    state.counters["particles"] = renderer->stats().particles;
    state.SetLabel(context->description());
    renderer.reset();
    Engine::Get().Reset();
    Screen::SetSize(1080, 1920);
}

// Width, height, and 1 for the GLES path.
BENCHMARK(BM_DemoSceneFrame)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
