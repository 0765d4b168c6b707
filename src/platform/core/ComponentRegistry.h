#pragma once
// Component types by name: prefab data adds components by name, and the console reaches a
// single-instance manager by its type name the way `Instance` does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbit {

class Component;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<Component*()> instance;  // set for single-instance managers
    };

    template <class T>
    static bool Register(const char* name) {
        Entry e;
        e.name = name;
        e.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (requires { T::Instance(); }) {
            e.instance = []() -> Component* { return T::Instance(); };
        }
        Add(std::move(e));
        return true;
    }

    static void Add(Entry entry);
    static const Entry* Find(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace orbit
