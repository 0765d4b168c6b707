#pragma once
// Where the store file lives. In order of precedence: the command-line flag, the environment
// variable ORBITRUN_STORE, $XDG_DATA_HOME/orbitrun/, ~/.local/share/orbitrun/. A flag or variable
// naming a directory (existing, or written with a trailing "/") gets the usual file name inside it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orbit {

inline constexpr const char* kStoreFileName = "settings.db";
inline constexpr const char* kStoreEnvVar = "ORBITRUN_STORE";

// Looks up an environment variable; empty when it is unset.
using EnvReader = std::function<std::optional<std::string>(const char* name)>;

std::filesystem::path ResolveStorePath(const std::optional<std::string>& flagValue);
// The same with the environment read through `env`, so tests control it.
std::filesystem::path ResolveStorePath(const std::optional<std::string>& flagValue,
                                       const EnvReader& env);

}  // namespace orbit
