/*
 * Loads a level in two steps, first the level file and then the track file it names, and builds
 * the track as a template under a switched-off root. InitiliazeLevel later copies that template
 * into the running scene, and does nothing if no template is set or it has gone.
 */
#include "framework/Level.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneData.h"

namespace {

// Templates live under one switched-off root of the scene, so they never run themselves and
// leave with the scene.
orbit::Transform* TemplateRoot() {
    static orbit::Ref<orbit::GameObject> root;
    // The static reference outlives the scene but the root object does not, so a new root is made
    // on the first load after the old one is gone.
    if (!root) {
        root = orbit::GameObject::Create("Level Templates");
        root->SetActive(false);
    }
    return root->transform();
}

}  // namespace

void EX_Level::InitiliazeLevel() {
    orbit::GameObject* t = LevelTemplate.get();
    if (!t)
        return;
    // At the scene root, outside the switched-off template root, the copy runs.
    orbit::Instantiate(t, t->transform()->position(), t->transform()->rotation());
}

std::shared_ptr<EX_Level> EX_Level::Load(const std::string& path) {
    const auto level = orbit::Assets::LoadJsonKept(path);
    if (!level)
        return nullptr;
    // The order of these tests matters: the value is looked up only once the key is known to
    // exist.
    if (!level->is_object() || !level->contains("LevelTemplate") ||
        !level->at("LevelTemplate").is_string()) {
        orbit::Log::Error("level asset '" + path +
                          "': expected { \"LevelTemplate\": \"<track asset path>\" }");
        return nullptr;
    }
    const std::string trackPath = level->at("LevelTemplate").get<std::string>();
    const auto track = orbit::Assets::LoadJsonKept(trackPath);
    if (!track) {
        orbit::Log::Error("level asset '" + path + "': its track '" + trackPath +
                          "' cannot be loaded");
        return nullptr;
    }
    orbit::GameObject* templ = orbit::SceneData::Build(*track, TemplateRoot(), trackPath);
    if (!templ)
        return nullptr;
    auto asset = std::make_shared<EX_Level>();
    asset->LevelTemplate = templ;
    asset->path = path;
    return asset;
}
