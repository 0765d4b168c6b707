#include "app/scene/MainScene.h"

#include <algorithm>

#include "app/App.h"
#include "director/AppLifecycle.h"
#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "economy/EX_CurrencyManager.h"
#include "economy/EX_IncrementalManager.h"
#include "framework/DPManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneData.h"
#include "services/CheatManager.h"
#include "services/Facebook_Manager.h"

namespace scene {

using namespace orbit;

std::vector<std::string> ApplySceneTuning(const char* assetPath,
                                          const std::vector<std::string>* only) {
    std::vector<std::string> missing;
    // Read twice a load and at every load: parsed again only when the file changes.
    const auto tuning = Assets::LoadJsonKept(assetPath);
    if (!tuning)
        return missing;
    if (!tuning->is_object()) {
        Log::Error(std::string(assetPath) + ": expected { \"TypeName\": { fields } }");
        return missing;
    }
    for (const auto& item : tuning->items()) {
        // A named copy: lambdas cannot capture structured bindings on every compiler we build with.
        const std::string& type = item.key();
        const nlohmann::json& fields = item.value();
        if (only && std::find(only->begin(), only->end(), type) == only->end())
            continue;
        // The managers are still switched off on the first pass; on the second the level's
        // switched-off template holds a copy of each piece, and the live one is wanted.
        Component* target = nullptr;
        Engine::Get().ForEachObject(
            [&](GameObject& go) {
                if (!target)
                    target = go.GetComponentByName(type);
            },
            only == nullptr);
        if (!target) {
            missing.push_back(type);
            if (only)
                Log::Error(std::string(assetPath) + ": no " + type + " in the main scene");
            continue;
        }
        SceneData::ApplyFields(*target, fields, std::string(assetPath) + ":" + type);
    }
    return missing;
}

void BuildMainScene() {
    MainSceneParts parts;
    // Managers wake only once the whole scene stands, with the tuning applied, so their
    // creation steps see every reference set.
    parts.managers = GameObject::Create("Managers");
    parts.managers->SetActive(false);
    parts.director = parts.managers->AddComponent<EX_GameManager>();
    parts.managers->AddComponent<DPManager>();
    parts.managers->AddComponent<ObjectPool>();
    parts.managers->AddComponent<ParticleManager>();
    parts.managers->AddComponent<EX_CurrencyManager>();
    parts.managers->AddComponent<EX_IncrementalManager>();
    parts.managers->AddComponent<CheatManager>();
    parts.managers->AddComponent<AppLifecycle>();
    // The anchor of every timed call sits at the origin.
    GameObject::Create("Time Manager")->AddComponent<EX_TimeManager>();
    GameObject::Create("App Events")->AddComponent<Facebook_Manager>();

    BuildWorld(parts);
    BuildCanvas(parts);
    const std::vector<std::string> onTrack = ApplySceneTuning("Scene/Main.json");
    WireUpgrades(parts);

    parts.managers->SetActive(true);
    if (parts.hangar)
        parts.hangar->SetActive(true);
    // Last: the catalogue spawns the track, whose pieces find the managers awake.
    GameObject::Create("Level Manager")->AddComponent<EX_LevelManager>();
    // The level-end flight stands at the track's finish: its tuning waits for the track, and
    // reaches it before its start-up step.
    ApplySceneTuning("Scene/Main.json", &onTrack);
}

}  // namespace scene

namespace orbit {

void RegisterScenes() {
    Engine::Get().RegisterScene(0, scene::BuildMainScene);
}

}  // namespace orbit
