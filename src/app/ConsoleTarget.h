#pragma once
// How the console finds what `get`, `set` and `call` name: "PATH.MEMBER", where PATH is a
// component type ("EX_GameManager", found like Instance), an object path ("Canvas/LevelText"),
// or an object path with a component type ("Canvas/LevelText:Text").

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Field.h"

namespace orbit {

class GameObject;
class Component;

struct ConsoleTarget {
    GameObject* object = nullptr;    // set when PATH named an object
    Component* component = nullptr;  // set when PATH named a component
};

// Splits "PATH.MEMBER" at the last dot outside the path's components.
bool SplitMemberPath(const std::string& text, std::string& path, std::string& member);
bool FindConsoleTarget(const std::string& path, ConsoleTarget& target, std::string& error);

// A field or property by name on the target: text reads and writes.
bool GetMemberText(const ConsoleTarget& target, const std::string& member, std::string& value,
                   std::string& error);
bool SetMemberText(const ConsoleTarget& target, const std::string& member, const std::string& value,
                   std::string& error);
// The value with its unit, range and description, when the field was listed with them.
bool DescribeMember(const ConsoleTarget& target, const std::string& member, std::string& line,
                    std::string& error);
bool CallMember(const ConsoleTarget& target, const std::string& method,
                const std::vector<std::string>& args, std::optional<std::string>& result,
                std::string& error);

}  // namespace orbit
