/*
 * Turns asset paths into files under a process-wide root and reads them as text or JSON. Resolve
 * does no checking of its own, so callers pass a path through IsSafePath first. LoadJson builds on
 * ReadText and LoadJsonKept on LoadJson; their failures are logged and come back as an empty
 * result.
 */
#include "platform/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"

namespace orbit {
namespace {
std::string& Root() {
    static std::string root = "assets";
    return root;
}

// The exact name wins over the one with .json added; an empty string means neither exists.
std::string Resolve(const std::string& path) {
    if (std::filesystem::exists(Root() + "/" + path))
        return Root() + "/" + path;
    if (std::filesystem::exists(Root() + "/" + path + ".json"))
        return Root() + "/" + path + ".json";
    return {};
}
}  // namespace

void Assets::SetRoot(std::string root) {
    Root() = std::move(root);
}
const std::string& Assets::root() {
    return Root();
}

// Looks only at the text, so the file need not exist. Whole parts are compared: "a/../b" is
// refused, "a/b..c" passes.
bool Assets::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    // A NUL would cut the name short in C file calls, and a backslash separates folders on some
    // platforms only, where others would see no ".." part.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..")
            return false;
    }
    return true;
}

bool Assets::Exists(const std::string& path) {
    return IsSafePath(path) && !Resolve(path).empty();
}

std::optional<std::string> Assets::ReadText(const std::string& path) {
    if (!IsSafePath(path)) {
        Log::Error("asset path '" + path + "' refused: it must stay inside the assets folder");
        return std::nullopt;
    }
    const std::string file = Resolve(path);
    if (file.empty()) {
        Log::Error("asset '" + path + "' not found in " + Root());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("asset '" + file + "' cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& path) {
    std::optional<std::string> text = ReadText(path);
    if (!text)
        return std::nullopt;
    try {
        // No callback, exceptions on, and comments in the JSON ignored.
        return nlohmann::json::parse(*text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("asset '" + path + "' is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const nlohmann::json> Assets::LoadJsonKept(const std::string& path) {
    struct Kept {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> document;
    };
    // By the file as resolved, so that another assets folder has documents of its own.
    static std::map<std::string, Kept, std::less<>> kept;
    // A refused or unresolved path leaves this empty, skips the cache and falls through to
    // LoadJson, which logs the reason.
    const std::string file = IsSafePath(path) ? Resolve(path) : std::string();
    std::error_code error;
    // Time and size are taken before the read: if the file changes in between, the new document is
    // kept under the old stamp and the next call reads it again.
    const auto written = file.empty() ? std::filesystem::file_time_type()
                                      : std::filesystem::last_write_time(file, error);
    const std::uintmax_t size = error || file.empty() ? 0 : std::filesystem::file_size(file, error);
    if (!file.empty() && !error) {
        const auto it = kept.find(file);
        if (it != kept.end() && it->second.written == written && it->second.size == size)
            return it->second.document;
    }
    std::optional<nlohmann::json> document = LoadJson(path);
    if (!document)
        return nullptr;
    auto shared = std::make_shared<const nlohmann::json>(std::move(*document));
    // Replacing an entry leaves documents already handed out alive through their shared pointers.
    // Without a usable stamp the document is returned but not kept.
    if (!file.empty() && !error)
        kept[file] = {written, size, shared};
    return shared;
}

}  // namespace orbit
