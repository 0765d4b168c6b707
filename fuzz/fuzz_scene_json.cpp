// Scene and track JSON: any text that parses is built as a track is, under a switched-off root
// with every prefab and component of the game registered, so only the data's reading is tested.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        orbit::Log::SetStderrEnabled(false);
        orbit::Assets::SetRoot(ORBIT_FUZZ_ASSETS);
        return true;
    }();
    (void)ready;
    const auto desc = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (desc.is_discarded())
        return 0;
    orbit::Engine::Get().Reset();
    orbit::GameObject* root = orbit::GameObject::Create("Level Templates");
    root->SetActive(false);
    orbit::SceneData::Build(desc, root->transform(), "fuzz");
    orbit::Engine::Get().Reset();
    orbit::Log::ClearCapture();
    return 0;
}
