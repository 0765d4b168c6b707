/*
 * Turns a JSON description into a tree of objects. Build enters BuildAt at depth 0, which makes an
 * empty object or a sleeping prefab, sets its properties, adds components, recurses into the
 * children and applies the field overrides before it sets the final active state. That order
 * matters: components wake with their values in place, and overrides can reach children. A bad
 * entry is logged and skipped, while a bad prefab, a description that is not an object or too deep
 * a nest gives nullptr for that object alone.
 */
#include "platform/core/SceneData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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
    // The previous base is put back on every way out, so after a child is built the parent's "./"
    // paths resolve below the parent again.
    Object* saved;
    explicit ScopedBase(GameObject* go) : saved(GetObjectPathBase()) { SetObjectPathBase(go); }
    ~ScopedBase() { SetObjectPathBase(saved); }
};

// Deeper than any scene or track needs, shallow enough that the recursion cannot run out of
// stack on a hostile file.
constexpr int kMaxDepth = 64;

// A number a float can hold: a larger one would convert with an undefined result.
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number())
        return false;
    const double d = j.get<double>();
    // Written as a negated test so that NaN, which fails every comparison, is turned away along
    // with values such as 1e39.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
        return false;
    out = float(d);
    return true;
}

// Accepts three numbers or a single one used for all three axes, so 2 reads as (2, 2, 2). `out` is
// written only on success, so a list with a bad third entry leaves it as it was.
bool ReadVec3(const nlohmann::json& j, Vector3& out) {
    if (j.is_number()) {
        float s = 0;
        if (!ReadFloat(j, s))
            return false;
        out = {s, s, s};
        return true;
    }
    if (!j.is_array() || j.size() != 3)
        return false;
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
        if (!ReadFloat(j[size_t(i)], v[i]))
            return false;
    }
    out = v;
    return true;
}

// A bad value as the log shows it: a scalar as written (long text cut), a list or an object by its
// kind only, since dumping a hostile nest would recurse as deep as it goes.
std::string Shown(const nlohmann::json& j) {
    if (j.is_structured())
        return j.is_array() ? "a list" : "an object";
    std::string text = JsonText(j);
    if (text.size() > 40)
        text = text.substr(0, 40) + "...";
    return text;
}

// The text under `key`, or `fallback` when it is absent; a value of another type is an error
// naming the key, and the fallback is used.
std::string ReadString(const nlohmann::json& desc, const char* key, const std::string& fallback,
                       const std::string& where) {
    const auto it = desc.find(key);
    if (it == desc.end())
        return fallback;
    if (!it->is_string()) {
        Log::Error(where + "." + key + ": expected a string, not " + Shown(*it));
        return fallback;
    }
    return it->get<std::string>();
}

// Declared ahead because Build, outside the unnamed namespace, calls it before its definition.
GameObject* BuildAt(const nlohmann::json& desc, Transform* parent, const std::string& source,
                    int depth);

// Splits the key at its last colon: "Label:Text" looks for a Text component on the child found at
// "Label", while a key without a colon means the object itself. Returns nullptr when the path
// leads nowhere.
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

// A failed field does not stop the others. The result counts the fields that were unknown or
// refused their value; when `fields` is not an object at all, nothing is applied and the count is
// 1.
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
    return BuildAt(desc, parent, source, 0);
}

namespace {

GameObject* BuildAt(const nlohmann::json& desc, Transform* parent, const std::string& source,
                    int depth) {
    if (!desc.is_object()) {
        Log::Error(source + ": an object description must be a JSON object");
        return nullptr;
    }
    // The root has depth 0, so depths 0 to 64 are built and an object at depth 65 is refused
    // together with everything below it.
    if (depth > kMaxDepth) {
        Log::Error(source + ": objects are nested more than " + std::to_string(kMaxDepth) +
                   " deep; the deeper ones are left out");
        return nullptr;
    }
    const std::string prefab = ReadString(desc, "prefab", "", source);
    // An unnamed object takes its prefab's name, or "GameObject" when it has none, so the log
    // messages below have something to call it.
    const std::string name =
        ReadString(desc, "name", prefab.empty() ? std::string("GameObject") : prefab, source);
    const std::string where = source + ":" + name;
    GameObject* go = nullptr;
    bool prefabActive = true;
    // The presence of the key decides, not its text: a "prefab" of the wrong type goes on to the
    // prefab lookup and is not treated as an empty object.
    if (desc.contains("prefab")) {
        // Switched off until the overrides are in, so its components wake with them.
        go = Prefabs::CreateAsleep(prefab, parent, prefabActive);
        if (!go) {
            Log::Error(where + ": cannot build prefab '" + prefab + "'");
            return nullptr;
        }
        // Without a "name" entry the object keeps whatever name the builder gave it.
        if (desc.contains("name"))
            go->name = name;
    } else {
        go = GameObject::Create(name, parent);
    }
    // Overrides are applied while the object is switched off, so its components wake with the
    // described values.
    bool active = prefabActive;
    // With no valid "active" entry the prefab's own choice stands, or true for an object that
    // started empty.
    if (const auto it = desc.find("active"); it != desc.end()) {
        if (it->is_boolean())
            active = it->get<bool>();
        else
            Log::Error(where + ".active: expected true or false, not " + Shown(*it));
    }
    // A prefab is already asleep here; this line is needed for the object just made by
    // GameObject::Create.
    go->SetActive(false);
    // Stays in force until the function returns, so it also covers the final SetActive and any
    // path looked up while components wake.
    ScopedBase base(go);

    if (desc.contains("tag") && desc["tag"].is_string())
        go->tag = desc["tag"].get<std::string>();
    if (desc.contains("layer")) {
        const auto& layer = desc["layer"];
        // The unsigned test comes first because the JSON library counts unsigned values as
        // integers too. A huge number is capped at 1000, which fits the signed type and still
        // fails the range check; a fraction, boolean or other kind becomes -1 and fails it as
        // well.
        const std::int64_t index =
            layer.is_string() ? LayerMask::NameToLayer(layer.get<std::string>())
            : layer.is_number_unsigned()
                ? std::int64_t(std::min<std::uint64_t>(layer.get<std::uint64_t>(), 1000))
            : layer.is_number_integer() ? layer.get<std::int64_t>()
                                        : -1;
        if (index < 0 || index > 31) {
            Log::Error(where + ": unknown layer " + Shown(layer));
        } else {
            go->layer = int(index);
        }
    }
    // Shared by the three reads below. Each setter runs only after a successful read, so a missing
    // or bad entry leaves that part of the transform as the builder or the default made it.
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
    // Gives nullptr both for an absent key, which is fine and stays silent, and for a value of the
    // wrong kind, which is logged; callers just skip the section.
    const auto list = [&](const char* key) -> const nlohmann::json* {
        const auto it = desc.find(key);
        if (it == desc.end())
            return nullptr;
        if (!it->is_array()) {
            Log::Error(where + "." + key + ": expected a list, not " + Shown(*it));
            return nullptr;
        }
        return &*it;
    };
    if (const nlohmann::json* components = list("components")) {
        for (const auto& c : *components) {
            if (!c.is_object()) {
                Log::Error(where + ".components: expected { \"type\": name }, not " + Shown(c));
                continue;
            }
            const std::string type = ReadString(c, "type", "", where + ".components");
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry) {
                Log::Error(where + ": unknown component type '" + type + "'");
                continue;
            }
            // Added while the object is switched off, so the fields set next are in place before
            // the component wakes.
            Component* added = go->AddComponent(entry->create());
            if (c.contains("fields"))
                ApplyFields(*added, c["fields"], where + ":" + type);
        }
    }
    if (const nlohmann::json* children = list("children")) {
        // The result is ignored on purpose of the flow: a child that fails has logged its error,
        // and its siblings are still built. Children hang below a sleeping object, so they wait
        // for it to wake.
        for (const auto& child : *children)
            BuildAt(child, go->transform(), source, depth + 1);
    }
    // Field overrides last, so references may point at the children just built.
    if (const auto it = desc.find("fields"); it != desc.end() && !it->is_object()) {
        Log::Error(where + ".fields: expected { \"Type\": { field: value } }, not " + Shown(*it));
    } else if (it != desc.end()) {
        for (const auto& [key, fields] : it->items()) {
            Component* c = FindComponentFor(*go, key);
            if (!c) {
                Log::Error(where + ": no component '" + key + "' to set fields on");
                continue;
            }
            ApplyFields(*c, fields, where + ":" + key);
        }
    }
    // Wakes the finished object if it should be active. Under a parent that is itself still being
    // built, waking waits until that parent is switched on.
    go->SetActive(active);
    return go;
}

}  // namespace
}  // namespace SceneData

}  // namespace orbit
