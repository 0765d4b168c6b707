/*
 * Picks the store path from the first source that gives a non-empty answer. The overload without a
 * reader supplies the process environment and hands over to the other, which holds the whole order
 * of precedence. A flag or ORBITRUN_STORE may name the file itself, while the later sources name a
 * base directory under which the usual subdirectory and file name are added. No directory is
 * created here.
 */
#include "platform/store/StorePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"

namespace orbit {
namespace fs = std::filesystem;

namespace {

// A blank variable counts as unset and falls through to the next source. This also keeps FileAt
// from calling back() on an empty string, which is undefined.
std::optional<std::string> NonEmpty(std::optional<std::string> value) {
    if (value && value->empty())
        return std::nullopt;
    return value;
}

fs::path FileAt(const std::string& location) {
    std::error_code ec;
    // A failed directory check yields false instead of throwing, so the location is then taken as
    // a file name.
    if (location.back() == '/' || fs::is_directory(location, ec)) {
        return fs::path(location) / kStoreFileName;
    }
    return fs::path(location);
}

// HOME can be unset under some launchers; the account database still knows the home directory.
std::optional<std::string> AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account entry is reported as success with a null result, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return std::nullopt;
    }
    return NonEmpty(std::string(found->pw_dir));
}

}  // namespace

fs::path ResolveStorePath(const std::optional<std::string>& flagValue) {
    return ResolveStorePath(flagValue, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    });
}

fs::path ResolveStorePath(const std::optional<std::string>& flagValue, const EnvReader& env) {
    if (auto flag = NonEmpty(flagValue))
        return FileAt(*flag);
    if (auto fromEnv = NonEmpty(env(kStoreEnvVar)))
        return FileAt(*fromEnv);
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules require.
    if (auto xdg = NonEmpty(env("XDG_DATA_HOME")); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "orbitrun" / kStoreFileName;
    }
    std::optional<std::string> home = NonEmpty(env("HOME"));
    if (!home)
        home = AccountHome();
    if (home)
        return fs::path(*home) / ".local" / "share" / "orbitrun" / kStoreFileName;
    Log::Warning(
        "[store] no home directory is known; the store file goes to the current "
        "directory");
    return fs::path("orbitrun") / kStoreFileName;
}

}  // namespace orbit
