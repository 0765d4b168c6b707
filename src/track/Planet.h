#pragma once
// One shape of a cargo planet: the object that shows it (with a renderer) and its cargo cells,
// each with a physics body that stays kinematic while the cell sits on the planet.

#include <vector>

#include "platform/core/Field.h"
#include "platform/core/GameObject.h"

struct Planet {
    orbit::Ref<orbit::GameObject> ShapeParent;
    std::vector<orbit::Ref<orbit::GameObject>> ShapeParts;

    bool operator==(const Planet&) const = default;
};

// JSON: { "ShapeParent": path, "ShapeParts": [path, ...] }
template <>
struct orbit::FieldTraits<Planet> {
    static constexpr const char* name = "Planet";
    static Json ToJson(const Planet& p);
    static bool FromJson(Planet& p, const Json& j, std::string& e);
    static std::string ToText(const Planet& p) { return JsonText(ToJson(p)); }
    static bool FromText(Planet& p, std::string_view t, std::string& e);
    static void Remap(Planet& p, const RemapFn& fn) {
        FieldTraits<Ref<GameObject>>::Remap(p.ShapeParent, fn);
        FieldTraits<std::vector<Ref<GameObject>>>::Remap(p.ShapeParts, fn);
    }
};
