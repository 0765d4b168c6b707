#pragma once
// An engine event with a list of listeners. Code adds callbacks; the scene adds persistent
// calls, a target component and the name of one of its public handlers (a button's click).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace orbit {

class Event {
public:
    using Callback = std::function<void()>;

    struct PersistentCall {
        Ref<Component> target;
        std::string method;
        std::vector<std::string> args;
    };

    int AddListener(Callback callback);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // Binds a public handler by name; the name is checked when the call is made.
    void AddPersistentListener(Component* target, std::string method,
                               std::vector<std::string> args = {});
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    int listenerCount() const { return int(listeners_.size() + persistent_.size()); }

    // Persistent calls first, in the order added, then the code listeners.
    void Invoke();

private:
    std::vector<std::pair<int, Callback>> listeners_;
    std::vector<PersistentCall> persistent_;
    int nextId_ = 1;
};

// Calls the public handler `method` of `target` with text arguments; logs and returns false
// when there is no such handler or the arguments do not fit.
bool CallMethod(Component& target, const std::string& method, const std::vector<std::string>& args,
                std::optional<std::string>* result = nullptr, std::string* error = nullptr);

}  // namespace orbit
