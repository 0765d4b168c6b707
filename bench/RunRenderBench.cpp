// The real game's run drawn with software GL (SDL's offscreen driver): the main scene at level 1
// with the ship flying and firing, at the default window size and at the reference resolution.
// Each iteration is one whole engine frame (simulation, then the renderer's Render step) waited
// out with glFinish.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/App.h"
#include "director/EX_GameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace {

using namespace orbit;

void BM_RunFrameDrawn(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetStderrEnabled(false);
    GlContext::Settings s;
    s.visible = false;
    s.vsync = false;
    s.offscreen = true;
    s.width = width;
    s.height = height;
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
    Engine& engine = Engine::Get();
    engine.Reset();
    Assets::SetRoot(ORBIT_TEST_ASSETS);
    Store::Install(nullptr);
    Screen::SetSize(width, height);
    RegisterScenes();
    renderer->Install();
    engine.LoadSceneNow(0);
    engine.Frame(1.0f / 60);
    EX_GameManager::Instance()->StartGame();
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    // A run of level 1 lasts longer than this, so every measured frame is mid-run.
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        context->Finish();
    }
    state.counters["meshes"] = renderer->stats().meshes;
    state.SetLabel(context->description());
    renderer.reset();
    engine.Reset();
    Screen::SetSize(1080, 1920);
    Log::SetStderrEnabled(true);
}

BENCHMARK(BM_RunFrameDrawn)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
