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
class HintHand;
namespace orbit {
class Light;
}

namespace scene {

// What the parts of the builder hand each other.
struct MainSceneParts {
    EX_GameManager* director = nullptr;
    EX_UIManager* ui = nullptr;
    orbit::GameObject* managers = nullptr;
    orbit::GameObject* ship = nullptr;
    orbit::GameObject* templates = nullptr;  // switched-off root of the pooled templates
    orbit::GameObject* canvas = nullptr;
    orbit::GameObject* hangar = nullptr;  // the hangar controller, woken with the managers
    orbit::Light* light = nullptr;
};

void BuildMainScene();
void BuildWorld(MainSceneParts& parts);
void BuildCanvas(MainSceneParts& parts);
// The hangar's pool, slots and slot frames (into the "Hangar World" group) and its controller.
void BuildHangarWorld(MainSceneParts& parts);
// The hangar's evolve bar and button, upgrade cards, message and drag hint.
void BuildHangarPanel(MainSceneParts& parts, orbit::Transform* hangarUi);
// The hint hand, switched off, under `parent`, which should stretch over the whole screen.
HintHand* BuildHintHand(const std::string& name, orbit::Transform* parent);
// Hands each upgrade of the tuning its card's buttons and labels.
void WireUpgrades(MainSceneParts& parts);
// Applies assets/Scene/Main.json: { "TypeName": { "field": value, ... }, ... } and returns the
// types it found no component for. With `only`, applies just those types, and a type still
// missing is an error.
std::vector<std::string> ApplySceneTuning(const char* assetPath,
                                          const std::vector<std::string>* only = nullptr);
// The developer panel, its tap areas and speed button, on the main canvas.
void BuildCheatUi(MainSceneParts& parts);
// The run's pause button, the settings panel, the app's pause overlay and the no-level notice,
// on a canvas above the main one.
void BuildShellUi(MainSceneParts& parts);

}  // namespace scene
