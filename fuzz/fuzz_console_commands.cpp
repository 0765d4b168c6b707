// Console lines run against the live game: the main scene is loaded afresh for each input and
// every line goes through the console as a script's would (get, set and call on any path, the
// store, input, app events, the scene tree). Left out are the lines that draw or write files
// (screenshot, map) and those that run the game for long (wait, steer, drag, frames past a few,
// a scene load past the second), which only add time per input, not new code.

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Console.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Field.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 5;
constexpr int kMaxLines = 64;
constexpr int kMaxLoads = 2;

bool Skipped(const std::string& line, int& loads) {
    static const std::set<std::string> slow = {"screenshot", "map", "wait", "steer", "drag"};
    const std::vector<std::string> tokens =
        orbit::Console::Tokenize(orbit::Console::StripComment(line), nullptr);
    if (tokens.empty())
        return false;
    if (slow.count(tokens[0]))
        return true;
    if (tokens[0] == "load" && ++loads > kMaxLoads)
        return true;
    int frames = 0;
    return tokens[0] == "frames" && tokens.size() == 2 && orbit::ParseIntText(tokens[1], frames) &&
           frames > kMaxFrames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        orbit::Log::SetStderrEnabled(false);
        orbit::Assets::SetRoot(ORBIT_FUZZ_ASSETS);
        orbit::RegisterScenes();
        return true;
    }();
    (void)ready;
    orbit::Store::Install(nullptr);
    orbit::Random::InitState(1);
    orbit::Engine& engine = orbit::Engine::Get();
    engine.Reset();
    engine.LoadSceneNow(0);
    engine.Frame(kDt);

    std::ostringstream out, err;
    orbit::Console console(out, err, kDt, [&engine] { engine.Frame(kDt); });
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    int number = 0, loads = 0;
    for (std::string line; number < kMaxLines && std::getline(lines, line);) {
        ++number;
        if (!Skipped(line, loads))
            console.RunLine(line, number);
    }
    engine.Reset();
    orbit::Log::ClearCapture();
    return 0;
}
