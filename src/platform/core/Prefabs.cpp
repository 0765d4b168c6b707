/*
 * Keeps prefab builders by name and runs them so that the result stays asleep until its caller is
 * ready. CreateAsleep builds below a temporary inactive holder; Create makes the same call and
 * then restores the active state the builder chose.
 */
#include "platform/core/Prefabs.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace orbit {
namespace {
// The map is made on first use, so registering during static initialisation works whatever the
// file order.
std::map<std::string, Prefabs::Builder>& Builders() {
    static std::map<std::string, Prefabs::Builder> builders;
    return builders;
}
}  // namespace

void Prefabs::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool Prefabs::Has(const std::string& name) {
    return Builders().count(name) > 0;
}

GameObject* Prefabs::CreateAsleep(const std::string& name, Transform* parent, bool& active) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("no prefab named '" + name + "'");
        return nullptr;
    }
    GameObject* holder = GameObject::Create("(building " + name + ")");
    holder->SetActive(false);
    GameObject* go = it->second(holder->transform());
    if (go) {
        active = go->activeSelf();
        go->SetActive(false);
        // The object is switched off before this move, so leaving the inactive holder for an
        // active parent wakes nothing. It has to move out before the holder is destroyed.
        go->transform()->SetParent(parent, false);
    } else {
        Log::Error("prefab '" + name + "' built nothing");
    }
    Destroy(holder);
    return go;
}

GameObject* Prefabs::Create(const std::string& name, Transform* parent) {
    bool active = true;
    GameObject* go = CreateAsleep(name, parent, active);
    if (go)
        go->SetActive(active);
    return go;
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders())
        names.push_back(name);
    return names;
}

}  // namespace orbit
