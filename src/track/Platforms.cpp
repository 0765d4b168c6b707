/*
 * Shows a platform's kind through scrolling arrows and passes that kind and its strength to the
 * ship on contact. Start chooses the arrow material and sets the tiling on the platform's own
 * copy; Update then only shifts the offset. Without a renderer the arrows are skipped, but
 * PlayerInteract still works, since it depends only on the kind and the strength.
 */
#include "track/Platforms.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "runner/NumberText.h"
#include "runner/PlayerController.h"

void Platforms::Start() {
    if (speedFactor == 0) {
        // A zero strength would divide the ship's speed by zero on a backward platform.
        orbit::Log::Warning("[Platforms] '" + gameObject()->path() +
                            "' has speedFactor 0; it works with 1");
        speedFactor = 1;
    }
    renderer_ = GetComponentInChildren<orbit::MeshRenderer>(true);
    if (!renderer_) {
        orbit::Log::Warning("[Platforms] '" + gameObject()->path() +
                            "' has no renderer for its arrows");
        return;
    }
    const orbit::Vector3 scale = transform()->lossyScale();
    // The shared material has to be set before material() is called, because the platform's own
    // copy is made from it.
    const orbit::Material& arrows = Lengthwise() ? BfMaterial : LRMaterial;
    if (arrows)
        renderer_->SetSharedMaterial(arrows);
    orbit::Material& own = renderer_->material();
    // Opposite kinds differ only in the sign of the tiling. Update lowers the offset for both, so
    // a negative tiling makes the arrows run the other way: at a z scale of 20, backward uses 20
    // and forward -20.
    switch (PlatformType) {
        case PlatformTypes::backward:
            own.SetMainTextureScale({1, scale.z});
            break;
        case PlatformTypes::forward:
            own.SetMainTextureScale({1, -scale.z});
            break;
        case PlatformTypes::left:
            own.SetMainTextureScale({scale.x, 1});
            break;
        case PlatformTypes::right:
            own.SetMainTextureScale({-scale.x, 1});
            break;
    }
    own.SetMainTextureOffset({0, 0});
}

void Platforms::Update() {
    if (!renderer_)
        return;
    orbit::Material& own = renderer_->material();
    // A long frame counts as one second at most. At strength 2, a 0.02 s frame lowers the offset
    // by 0.04.
    const float t = std::clamp(orbit::Time::deltaTime, 0.0f, 1.0f);
    const orbit::Vector2 offset = own.mainTextureOffset();
    if (Lengthwise())
        own.SetMainTextureOffset({0, offset.y - speedFactor * t});
    else
        own.SetMainTextureOffset({offset.x - speedFactor * t, 0});
}

const char* Platforms::PlatformTypeName() const {
    const int i = int(PlatformType);
    const auto& names = orbit::EnumNames<PlatformTypes>::names;
    return i >= 0 && i < int(names.size()) ? names[i] : "";
}

// Start replaces a zero too; this covers a zero set later or a contact before Start has run.
float Platforms::Factor() const {
    return speedFactor == 0 ? 1.0f : speedFactor;
}

void Platforms::PlayerInteract(PlayerController& player) {
    using State = PlayerController::PlatformStates;
    State state = State::none;
    switch (PlatformType) {
        case PlatformTypes::backward:
            state = State::backward;
            break;
        case PlatformTypes::forward:
            state = State::forward;
            break;
        case PlatformTypes::left:
            state = State::left;
            break;
        case PlatformTypes::right:
            state = State::right;
            break;
        // Returns before the player is touched, so its earlier platform state stays and no sound
        // plays.
        default:
            orbit::Log::Error("[Platforms] '" + gameObject()->path() + "' has an unknown kind " +
                              std::to_string(int(PlatformType)));
            return;
    }
    player.platformState = state;
    player.currentPlatformFactor = Factor();
    // A push ahead sounds like a boost; a push back or aside like a rush of air.
    orbit::Audio::Play(state == State::forward ? orbit::SoundId::Boost : orbit::SoundId::Whoosh);
}

void Platforms::fields(orbit::FieldVisitor& v) {
    v("PlatformType", PlatformType);
    v("speedFactor", speedFactor,
      {.min = 0,
       .max = 10,
       .description = "strength of the platform's push; also its arrows' scroll speed"});
    v("BfMaterial", BfMaterial);
    v("LRMaterial", LRMaterial);
}
