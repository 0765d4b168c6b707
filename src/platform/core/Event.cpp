/*
 * Keeps two listener lists and runs them on Invoke. Code listeners are called directly, while
 * persistent calls go through CallMethod, which looks the handler up by name on the target at call
 * time. A persistent call that fails is logged and the remaining ones still run.
 */
#include "platform/core/Event.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace orbit {

int Event::AddListener(Callback callback) {
    listeners_.emplace_back(nextId_, std::move(callback));
    return nextId_++;
}

void Event::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Persistent calls stay, and nextId_ keeps counting, so an id handed out earlier can't match a
// listener added later.
void Event::RemoveAllListeners() {
    listeners_.clear();
}

void Event::AddPersistentListener(Component* target, std::string method,
                                  std::vector<std::string> args) {
    persistent_.push_back({Ref<Component>(target), std::move(method), std::move(args)});
}

void Event::Invoke() {
    // Copies: a listener may add or remove listeners, or destroy the event's owner.
    const std::vector<PersistentCall> calls = persistent_;
    // Taken before the persistent calls run, so a listener one of them adds first runs on the next
    // Invoke, and one it removes still runs in this one.
    const auto listeners = listeners_;
    for (const PersistentCall& call : calls) {
        // An earlier call may have destroyed this target.
        if (Component* c = call.target.get())
            CallMethod(*c, call.method, call.args);
    }
    for (const auto& l : listeners)
        l.second();
}

namespace {
class MethodFinder : public MethodVisitor {
public:
    explicit MethodFinder(const std::string& n) : name(n) {}
    void Visit(const char* n, int, const MethodInvoker& invoke) override {
        if (!found && name == n)
            found = invoke;
    }
    // A reference, so the string must outlive the finder.
    const std::string& name;
    MethodInvoker found;
};
}  // namespace

bool CallMethod(Component& target, const std::string& method, const std::vector<std::string>& args,
                std::optional<std::string>* result, std::string* error) {
    MethodFinder finder(method);
    target.methods(finder);
    std::string err;
    std::optional<std::string> res;
    bool ok = false;
    if (!finder.found) {
        err = std::string(target.TypeName()) + " has no public handler '" + method + "'";
    } else {
        ok = finder.found(args, res, err);
        if (!ok)
            err = std::string(target.TypeName()) + "." + method + ": " + err;
    }
    // Logs only when the caller didn't ask for the error text.
    if (!ok && !error)
        Log::Error(err);
    if (error)
        *error = err;
    if (result)
        *result = res;
    return ok;
}

}  // namespace orbit
