#pragma once
// Data assets, reached by a path relative to the assets folder ("Levels/Level_1" loads
// assets/Levels/Level_1.json). Paths that would leave the folder are refused: parts of them
// can come from stored data.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orbit {

class Assets {
public:
    // The folder that holds the assets; by default "assets" next to the executable.
    static void SetRoot(std::string root);
    static const std::string& root();

    static bool IsSafePath(const std::string& path);
    // The file's text, or nothing with an error in the log naming the path.
    static std::optional<std::string> ReadText(const std::string& path);
    static bool Exists(const std::string& path);
    // Loads "path" or "path.json"; parse errors name the file, the line and the problem.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // LoadJson's document, kept while its file stays as it was (same size and modification time):
    // a level and its track are read again at every scene load. Null where LoadJson fails.
    static std::shared_ptr<const nlohmann::json> LoadJsonKept(const std::string& path);
};

}  // namespace orbit
