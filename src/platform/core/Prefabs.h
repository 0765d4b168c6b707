#pragma once
// Prefabs: named builders of object hierarchies (the ship, a gate, a panel). The app registers
// them; scene and level data place them by name and override their fields.

#include <functional>
#include <string>
#include <vector>

namespace orbit {

class GameObject;
class Transform;

class Prefabs {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Builds the prefab under `parent`; logs an error naming the prefab and returns nullptr when
    // there is no such prefab. The builder runs inside a switched-off holder, so it may set
    // fields after AddComponent: nothing wakes until the whole prefab is built.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // The same, but the object is left switched off; `active` says what the prefab wanted.
    static GameObject* CreateAsleep(const std::string& name, Transform* parent, bool& active);
    static std::vector<std::string> Names();
};

}  // namespace orbit
