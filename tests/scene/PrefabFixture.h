#pragma once
// Builds any registered prefab the way level data places it, so a test can set up a piece with
// the fields a track would give it:
//   auto* gate = scenetest::BuildPrefab<GateBehaviour>("StatGate", {0, 0, 20},
//                                                     {{"GateBehaviour", {{"_gateValue", 5}}}});
// `fields` maps component types to field values and is applied before the prefab wakes.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Field.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace scenetest {

// The prefab's root, or nullptr (and a test failure) when the prefab is not registered or its
// description is refused.
orbit::GameObject* BuildPrefab(const std::string& prefab, const orbit::Vector3& at = {0, 0, 0},
                               const orbit::Json& fields = {}, orbit::Transform* parent = nullptr);

// The root's component T; a test failure when the prefab has none.
template <class T>
T* BuildPrefab(const std::string& prefab, const orbit::Vector3& at = {0, 0, 0},
               const orbit::Json& fields = {}, orbit::Transform* parent = nullptr) {
    orbit::GameObject* go = BuildPrefab(prefab, at, fields, parent);
    T* component = go ? go->GetComponent<T>() : nullptr;
    if (go && !component)
        ADD_FAILURE() << "prefab '" << prefab << "' has no " << T::StaticTypeName;
    return component;
}

// A value of the shipped scene tuning (assets/Scene/Main.json), for fixtures that build a ship
// or a piece by hand and need what the scene gives it; a test failure when it is absent.
orbit::Json ShippedTuning(const std::string& type, const std::string& field);

}  // namespace scenetest
