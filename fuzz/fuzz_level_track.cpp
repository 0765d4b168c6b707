// A track as the game plays it: the input becomes level 1's track in a scratch copy of the
// assets, the main scene loads (the level catalogue builds the track and spawns it among the
// live managers), the run starts and a second of it plays, so every piece runs its set-up, its
// frames and its contacts on whatever fields the data gave it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzDir.h"
#include "app/App.h"
#include "director/EX_GameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"

namespace {

constexpr float kDt = 1.0f / 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path assets = [] {
        orbit::Log::SetStderrEnabled(false);
        const fs::path copy = orbit::fuzz::ScratchDir() / "assets";
        fs::copy(ORBIT_FUZZ_ASSETS, copy, fs::copy_options::recursive);
        orbit::Assets::SetRoot(copy.string());
        orbit::RegisterScenes();
        return copy;
    }();
    std::ofstream(assets / "Tracks/Track_1.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    orbit::Store::Install(nullptr);
    orbit::Random::InitState(1);
    orbit::Engine& engine = orbit::Engine::Get();
    engine.Reset();
    engine.LoadSceneNow(0);
    engine.Frame(kDt);
    if (EX_GameManager* director = EX_GameManager::Instance())
        director->StartGame();
    for (int i = 0; i < 60; ++i)
        engine.Frame(kDt);
    engine.Reset();
    orbit::Log::ClearCapture();
    return 0;
}
