/*
 * Converts an event's persistent calls to and from a JSON array of targets, methods and arguments,
 * and can point them at other objects. FromText parses its text and hands over to FromJson, which
 * looks up each target through ParseTarget. FromJson and Remap fill a fresh event and move it in
 * as the last step, so a read that fails on a bad entry leaves the old event as it was.
 */
#include "platform/ui/EventField.h"

#include "platform/core/GameObject.h"

namespace orbit {
namespace {

std::string TargetText(const Ref<Component>& target) {
    const Component* c = target.get();
    return c ? c->gameObject()->path() + ":" + c->TypeName() : "null";
}

// "Path/To/Object:ComponentType", the form TargetText writes.
bool ParseTarget(const Json& j, Ref<Component>& target, std::string& error) {
    if (!j.is_string()) {
        error = "the target must be \"PATH:ComponentType\"";
        return false;
    }
    const std::string text = j.get<std::string>();
    // The last colon splits the text, so an object's name may hold one: "A:B/C:Button" gives the
    // path "A:B/C" and the type "Button".
    const size_t colon = text.rfind(':');
    // A colon at either end would leave the path or the type empty: in "HUD:" it sits at 3, and 3
    // + 1 equals the size of 4.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        error = "the target '" + text + "' must be PATH:ComponentType";
        return false;
    }
    const std::string path = text.substr(0, colon), type = text.substr(colon + 1);
    Object* o = ResolveObjectPath(path, [](Object* x) { return dynamic_cast<GameObject*>(x); });
    // The cast gives null both when nothing was found and when the object is of another type, so
    // one test covers both.
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        error = "no object '" + path + "'";
        return false;
    }
    Component* c = go->GetComponentByName(type);
    if (!c) {
        error = "'" + path + "' has no " + type;
        return false;
    }
    target = c;
    return true;
}

}  // namespace

Json FieldTraits<Event>::ToJson(const Event& e) {
    Json calls = Json::array();
    for (const Event::PersistentCall& c : e.persistentCalls()) {
        calls.push_back({{"target", TargetText(c.target)}, {"method", c.method}, {"args", c.args}});
    }
    return calls;
}

bool FieldTraits<Event>::FromJson(Event& e, const Json& j, std::string& error) {
    if (!j.is_array()) {
        error = "expected an array of calls like {\"target\": PATH, \"method\": NAME}";
        return false;
    }
    struct Call {
        Ref<Component> target;
        std::string method;
        std::vector<std::string> args;
    };
    std::vector<Call> calls;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        // Counts from 0, so "call 1" in a message is the second entry.
        const std::string where = "call " + std::to_string(i) + ": ";
        if (!c.is_object() || !c.contains("target") || !c.contains("method") ||
            !c["method"].is_string()) {
            error = where + "expected {\"target\": PATH, \"method\": NAME, \"args\": [...]}";
            return false;
        }
        Call call;
        if (!ParseTarget(c["target"], call.target, error)) {
            error = where + error;
            return false;
        }
        call.method = c["method"].get<std::string>();
        if (c.contains("args")) {
            if (!c["args"].is_array()) {
                error = where + "args must be an array";
                return false;
            }
            // Calls hold their arguments as strings, so any other JSON value is kept as its JSON
            // text.
            for (const Json& a : c["args"])
                call.args.push_back(a.is_string() ? a.get<std::string>() : JsonText(a));
        }
        calls.push_back(std::move(call));
    }
    Event fresh;
    for (Call& c : calls)
        fresh.AddPersistentListener(c.target.get(), std::move(c.method), std::move(c.args));
    e = std::move(fresh);
    return true;
}

bool FieldTraits<Event>::FromText(Event& e, std::string_view t, std::string& error) {
    // Text that can't be parsed arrives as an exception and leaves as an ordinary error message,
    // so callers need only check the result.
    try {
        return FromJson(e, ParseJson(t), error);
    } catch (const std::exception& ex) {
        error = std::string("expected a JSON array of calls: ") + ex.what();
        return false;
    }
}

void FieldTraits<Event>::Remap(Event& e, const RemapFn& fn) {
    Event fresh;
    for (const Event::PersistentCall& c : e.persistentCalls()) {
        Component* target = c.target.get();
        // The target becomes what `fn` returns for it, or null if that is not a component; the
        // method and arguments are passed on unchanged either way.
        if (Object* o = c.target.object())
            target = dynamic_cast<Component*>(fn(o));
        fresh.AddPersistentListener(target, c.method, c.args);
    }
    e = std::move(fresh);
}

}  // namespace orbit
