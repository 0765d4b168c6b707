#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/App.h"
#include "app/DemoScene.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/OutboxSink.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/store/StorePath.h"

namespace orbit {
namespace {

std::string ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string AssetsFolder(const Options& options) {
    if (!options.assetsPath.empty())
        return options.assetsPath;
    if (const char* env = std::getenv("ORBITRUN_ASSETS"); env && *env)
        return env;
    return ExecutableDir() + "/assets";
}

// The store's folder once SetUpGame has resolved it; empty for a store named without a folder,
// which lives in the current directory.
std::optional<std::filesystem::path>& StoreFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

}  // namespace

bool SetUpGame(const Options& options) {
    const std::string assets = AssetsFolder(options);
    if (!std::filesystem::is_directory(assets)) {
        Log::Error("the assets folder '" + assets +
                   "' does not exist; build the game first or pass --assets DIR");
        return false;
    }
    Assets::SetRoot(assets);
    const int* safe = options.safeArea;
    Screen::SetSafeInsets(safe[0], safe[1], safe[2], safe[3]);
    const auto storePath = ResolveStorePath(
        options.storePath.empty() ? std::nullopt : std::optional<std::string>(options.storePath));
    Store::Install(SqliteStore::OpenOrFallback(storePath));
    // Analytics wait in an outbox next to the store until a transport sends them (a bare file name
    // puts both in the current directory).
    Analytics::SetSink(std::make_unique<OutboxSink>(storePath.parent_path()));
    StoreFolder() = storePath.parent_path();
    RegisterScenes();
    RegisterDemoScene();
    return true;
}

std::filesystem::path ProgramCachePath() {
    if (!StoreFolder())
        return {};
    return *StoreFolder() / ProgramBinaryCache::kFileName;
}

}  // namespace orbit
