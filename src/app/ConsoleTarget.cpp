/*
 * Turns the text of a get, set or call into an object or component, and then into a field or
 * handler on it. SplitMemberPath cuts the text, FindConsoleTarget resolves the path part, and the
 * member functions work on the resulting target. They need a target from a successful find, which
 * guarantees at least one of its two pointers; when both are set, the component alone is searched.
 */
#include "app/ConsoleTarget.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/FieldLookup.h"

namespace orbit {
namespace {

Component* FindLiveComponent(const std::string& typeName) {
    Component* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!found)
            found = go.GetComponentByName(typeName);
    });
    return found;
}

// Runs fn on the first holder that has the member: the named component alone, or the object itself
// and then its components in order. The result says only that the member was found, not that fn
// succeeded.
template <class Fn>
bool WithMember(const ConsoleTarget& target, const std::string& member, Fn fn, std::string& error) {
    auto tryOne = [&](auto& holder) {
        const FoundField found = FindField(holder, member);
        if (!found)
            return false;
        fn(found);
        return true;
    };
    if (target.component) {
        if (tryOne(*target.component))
            return true;
        error = std::string(target.component->TypeName()) + " has no field '" + member + "'";
        return false;
    }
    if (tryOne(*target.object))
        return true;
    for (const auto& c : target.object->components()) {
        if (tryOne(*c))
            return true;
    }
    error = "'" + target.object->path() + "' has no field '" + member + "'";
    return false;
}

}  // namespace

bool SplitMemberPath(const std::string& text, std::string& path, std::string& member) {
    const size_t dot = text.rfind('.');
    // Both halves must be non-empty: "Foo", ".x" and "Foo." all fail, while "A/B.c.d" gives
    // "A/B.c" and "d".
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return false;
    path = text.substr(0, dot);
    member = text.substr(dot + 1);
    return true;
}

bool FindConsoleTarget(const std::string& path, ConsoleTarget& target, std::string& error) {
    target = {};
    std::string objectPath = path;
    std::string typeName;
    const size_t colon = path.rfind(':');
    if (colon != std::string::npos) {
        objectPath = path.substr(0, colon);
        typeName = path.substr(colon + 1);
    } else if (path.find('/') == std::string::npos) {
        // A bare word is tried as a component type first, so a type wins over an object of the
        // same name. The target then has a component but no object.
        if (Component* c = FindLiveComponent(path)) {
            target.component = c;
            return true;
        }
        // With no such component found among the objects, the type's own registered instance
        // function is asked; if that gives null, the word is still tried as an object name.
        if (const ComponentRegistry::Entry* e = ComponentRegistry::Find(path); e && e->instance) {
            target.component = e->instance();
            if (target.component)
                return true;
        }
    }
    GameObject* go = GameObject::Find(objectPath, true);
    if (!go) {
        error = "nothing named '" + path +
                "' (neither a component type in the scene nor an object path)";
        return false;
    }
    target.object = go;
    if (!typeName.empty()) {
        target.component = go->GetComponentByName(typeName);
        if (!target.component) {
            error = "'" + objectPath + "' has no " + typeName;
            return false;
        }
    }
    return true;
}

bool GetMemberText(const ConsoleTarget& target, const std::string& member, std::string& value,
                   std::string& error) {
    return WithMember(
        target, member, [&](const FoundField& f) { value = f.Text(); }, error);
}

bool SetMemberText(const ConsoleTarget& target, const std::string& member, const std::string& value,
                   std::string& error) {
    bool ok = false;
    const bool found = WithMember(
        target, member,
        [&](const FoundField& f) {
            // The old text is taken before the write, because the range is checked on the stored
            // number and a refused value has to be put back: with a range of 0 to 10, 12 is
            // written, read back, refused and replaced.
            const std::string before = f.Text();
            ok = f.SetText(value, error);
            if (!ok && error.empty())
                error = "bad value '" + value + "' for " + member;
            if (!ok || !f.info || !f.info->HasRange())
                return;
            // A number outside the field's range would leave the game in a state no one tuned.
            const std::optional<float> n = f.Number();
            if (n && !(*n >= f.info->min && *n <= f.info->max)) {  // NaN is outside too
                std::string ignored;
                f.SetText(before, ignored);
                ok = false;
                error = member + " must be " + f.info->RangeText() + " (got " + value + "); kept " +
                        before;
            }
        },
        error);
    return found && ok;
}

bool DescribeMember(const ConsoleTarget& target, const std::string& member, std::string& line,
                    std::string& error) {
    return WithMember(
        target, member,
        [&](const FoundField& f) {
            line = f.Text();
            if (f.info)
                line += "  (" + f.info->Describe() + ")";
        },
        error);
}

bool CallMember(const ConsoleTarget& target, const std::string& method,
                const std::vector<std::string>& args, std::optional<std::string>& result,
                std::string& error) {
    if (target.component)
        return CallMethod(*target.component, method, args, &result, &error);
    for (const auto& c : target.object->components()) {
        // Each try gets its own string, so a miss on one component leaves nothing in error when a
        // later one succeeds; RunLine would take leftover text as a failure.
        std::string e;
        if (CallMethod(*c, method, args, &result, &e))
            return true;
        // Only this message lets the search go on to the next component; any other failure ends it
        // and is reported. The test depends on the wording CallMethod uses.
        if (e.find("has no public handler") == std::string::npos) {
            error = e;
            return false;
        }
    }
    error = "'" + target.object->path() + "' has no public handler '" + method + "'";
    return false;
}

}  // namespace orbit
