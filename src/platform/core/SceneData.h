#pragma once
// Builds objects from JSON scene and level data. One object is described as
//
//   { "name": "Gate A", "prefab": "StatGate", "active": true, "tag": "Finish", "layer": "Gem",
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//     "components": [ { "type": "BoxCollider", "fields": { "size": [1, 2, 1] } } ],
//     "fields": { "GateBehaviour": { "gateValue": 5 }, "Label:Text": { "text": "+5" } },
//     "children": [ ... ] }
//
// "prefab" builds a registered prefab as the object; without it the object starts empty.
// Position, rotation and scale are local. "fields" keys name a component type on the object, or
// "child/path:Type" for a component further down. A reference field takes an object path; a
// path starting with "./" is looked up below the object being described.
// Errors (an unknown prefab, type or field, a value of the wrong kind) are logged with the JSON
// path of the offending entry, and the rest is still built.

#include <nlohmann/json.hpp>
#include <string>

namespace orbit {

class GameObject;
class Component;
class Transform;

namespace SceneData {

// Builds the object described by `desc` under `parent`; `source` names the file in errors.
GameObject* Build(const nlohmann::json& desc, Transform* parent, const std::string& source);

// Applies { "field": value, ... } to one component; returns the number of errors logged.
int ApplyFields(Component& component, const nlohmann::json& fields, const std::string& where);

}  // namespace SceneData
}  // namespace orbit
