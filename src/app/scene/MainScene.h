#pragma once
// The main scene (build index 0, the only one): reloading it is how levels follow one another.
//
// Built in this order: the managers, the world (light, sky, camera rig, ship, groups, templates),
// the screen canvas with its panels, then the tuning of assets/Scene/Main.json (field values by
// component type) and the level, whose catalogue spawns the track.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class EX_GameManager;
class EX_UIManager;

namespace scene {

// What the parts of the builder hand each other.
struct MainSceneParts {
    EX_GameManager* director = nullptr;
    EX_UIManager* ui = nullptr;
    orbit::GameObject* managers = nullptr;
    orbit::GameObject* ship = nullptr;
    orbit::GameObject* templates = nullptr;  // switched-off root of the pooled templates
    orbit::GameObject* canvas = nullptr;
};

void BuildMainScene();
void BuildWorld(MainSceneParts& parts);
void BuildCanvas(MainSceneParts& parts);
// Applies assets/Scene/Main.json: { "TypeName": { "field": value, ... }, ... } and returns the
// types it found no component for. With `only`, applies just those types, and a type still
// missing is an error.
std::vector<std::string> ApplySceneTuning(const char* assetPath,
                                          const std::vector<std::string>* only = nullptr);

}  // namespace scene
