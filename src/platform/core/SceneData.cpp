#include "platform/core/SceneData.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldLookup.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefabs.h"

namespace orbit {
namespace SceneData {
namespace {

// Lets "./path" references resolve below the object being described.
struct ScopedBase {
    Object* saved;
    explicit ScopedBase(GameObject* go) : saved(GetObjectPathBase()) { SetObjectPathBase(go); }
    ~ScopedBase() { SetObjectPathBase(saved); }
};

bool ReadVec3(const nlohmann::json& j, Vector3& out) {
    if (j.is_number()) {
        const float s = j.get<float>();
        out = {s, s, s};
        return true;
    }
    std::string e;
    return FieldTraits<Vector3>::FromJson(out, j, e);
}

Component* FindComponentFor(GameObject& go, const std::string& key) {
    std::string path, type = key;
    if (const size_t colon = key.rfind(':'); colon != std::string::npos) {
        path = key.substr(0, colon);
        type = key.substr(colon + 1);
    }
    GameObject* target = &go;
    if (!path.empty()) {
        Transform* t = go.transform()->Find(path);
        if (!t)
            return nullptr;
        target = t->gameObject();
    }
    if (type == "Transform")
        return target->transform();
    return target->GetComponentByName(type);
}

}  // namespace

int ApplyFields(Component& component, const nlohmann::json& fields, const std::string& where) {
    if (!fields.is_object()) {
        Log::Error(where + ": expected an object of field values");
        return 1;
    }
    int errors = 0;
    for (const auto& [name, value] : fields.items()) {
        const FoundField field = FindField(component, name);
        std::string error;
        if (!field) {
            Log::Error(where + ": " + component.TypeName() + " has no field '" + name + "'");
            ++errors;
        } else if (!field.SetJson(value, error)) {
            Log::Error(where + "." + name + ": " + error);
            ++errors;
        }
    }
    return errors;
}

GameObject* Build(const nlohmann::json& desc, Transform* parent, const std::string& source) {
    if (!desc.is_object()) {
        Log::Error(source + ": an object description must be a JSON object");
        return nullptr;
    }
    const std::string name = desc.value("name", desc.value("prefab", std::string("GameObject")));
    const std::string where = source + ":" + name;
    GameObject* go = nullptr;
    bool prefabActive = true;
    if (desc.contains("prefab")) {
        const std::string prefab =
            desc["prefab"].is_string() ? desc["prefab"].get<std::string>() : "";
        // Switched off until the overrides are in, so its components wake with them.
        go = Prefabs::CreateAsleep(prefab, parent, prefabActive);
        if (!go) {
            Log::Error(where + ": cannot build prefab '" + prefab + "'");
            return nullptr;
        }
        if (desc.contains("name"))
            go->name = name;
    } else {
        go = GameObject::Create(name, parent);
    }
    // Overrides are applied while the object is switched off, so its components wake with the
    // described values.
    const bool active = desc.value("active", prefabActive);
    go->SetActive(false);
    ScopedBase base(go);

    if (desc.contains("tag") && desc["tag"].is_string())
        go->tag = desc["tag"].get<std::string>();
    if (desc.contains("layer")) {
        const auto& layer = desc["layer"];
        const int index = layer.is_string() ? LayerMask::NameToLayer(layer.get<std::string>())
                          : layer.is_number_integer() ? layer.get<int>()
                                                      : -1;
        if (index < 0 || index > 31) {
            Log::Error(where + ": unknown layer " + layer.dump());
        } else {
            go->layer = index;
        }
    }
    Vector3 v;
    if (desc.contains("position")) {
        if (ReadVec3(desc["position"], v))
            go->transform()->SetLocalPosition(v);
        else
            Log::Error(where + ".position: expected [x, y, z]");
    }
    if (desc.contains("rotation")) {
        if (ReadVec3(desc["rotation"], v))
            go->transform()->SetLocalEulerAngles(v);
        else
            Log::Error(where + ".rotation: expected [x, y, z] in degrees");
    }
    if (desc.contains("scale")) {
        if (ReadVec3(desc["scale"], v))
            go->transform()->SetLocalScale(v);
        else
            Log::Error(where + ".scale: expected [x, y, z] or a number");
    }
    if (desc.contains("components")) {
        for (const auto& c : desc["components"]) {
            const std::string type = c.value("type", std::string());
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry) {
                Log::Error(where + ": unknown component type '" + type + "'");
                continue;
            }
            Component* added = go->AddComponent(entry->create());
            if (c.contains("fields"))
                ApplyFields(*added, c["fields"], where + ":" + type);
        }
    }
    if (desc.contains("children")) {
        for (const auto& child : desc["children"])
            Build(child, go->transform(), source);
    }
    // Field overrides last, so references may point at the children just built.
    if (desc.contains("fields")) {
        for (const auto& [key, fields] : desc["fields"].items()) {
            Component* c = FindComponentFor(*go, key);
            if (!c) {
                Log::Error(where + ": no component '" + key + "' to set fields on");
                continue;
            }
            ApplyFields(*c, fields, where + ":" + key);
        }
    }
    go->SetActive(active);
    return go;
}

}  // namespace SceneData

}  // namespace orbit
