#include "track/GateBehaviour.h"

#include <algorithm>

#include "director/EX_GameManager.h"
#include "framework/DPManager.h"
#include "framework/Keys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/NumberText.h"
#include "runner/PlayerStatManager.h"
#include "track/GateWall.h"

using orbit::GameObject;
using orbit::Ref;

namespace {

constexpr float kLockCeiling = 2147483648.0f;

const orbit::Color kFireRateColor{0.23f, 0.65f, 1, 1};
const orbit::Color kRangeColor{0.27f, 0.88f, 0.71f, 1};
const orbit::Color kDamageColor{1, 0.82f, 0.25f, 1};
const orbit::Color kNegativeColor{1, 0.29f, 0.36f, 1};

void Show(const Ref<GameObject>& go, bool shown) {
    if (go)
        go->SetActive(shown);
}

void SetMaterial(const Ref<GameObject>& go, const orbit::Material& material) {
    if (!go || !material)
        return;
    if (auto* renderer = go->GetComponent<orbit::MeshRenderer>())
        renderer->SetSharedMaterial(material);
}

}  // namespace

const char* GateBehaviour::StatID(GateTypes type) {
    switch (type) {
        case GateTypes::FireRate:
            return "FireRate";
        case GateTypes::Damage:
            return "Damage";
        case GateTypes::Range:
            return "Range";
    }
    return "";
}

const char* GateBehaviour::Title(GateTypes type) {
    switch (type) {
        case GateTypes::FireRate:
            return "FIRE RATE";
        case GateTypes::Damage:
            return "DAMAGE";
        case GateTypes::Range:
            return "RANGE";
    }
    return "";
}

// ---- Set-up -------------------------------------------------------------------------------

void GateBehaviour::Start() {
    Show(GateHolder, false);
    Show(Gate, true);
    if (isLockedGate) {
        const float multiplier = orbit::Store::Current().GetFloat(
            Keys::LockedGateMultiplier, DPManager::Instance()->LockedGateMultiplier);
        SetLockedGateValue(_lockedGateValue * multiplier);
        _lockedGateMaxValue = _lockedGateValue;
        if (isLockedGate) {
            if (LockedGateSlider)
                LockedGateSlider->SetFillAmount(1);
            ApplyMaterials();
            Show(LockedGateCanvas, true);
        }
    } else {
        SetGateValue(_gateValue);
        ShowUnlocked();
    }
    if (HasWall) {
        Show(WallParent, true);
        WallStartHealth = WallHealth;
        if (WallHealthText)
            WallHealthText->text = std::to_string(WallHealth);
    }
}

void GateBehaviour::ShowUnlocked() {
    Show(LockedGateCanvas, false);
    Show(GateCanvas, true);
    if (isLimitedGate)
        ShowStep();
    ApplyMaterials();
    if (GateTitleText)
        GateTitleText->text = Title(_gateType);
}

// ---- Number, materials, step --------------------------------------------------------------

void GateBehaviour::SetGateValue(float value) {
    _gateValue = value;
    if (GateValueText)
        GateValueText->text = isLimitedGate ? FloatText(value) : TruncatedText(value);
    ApplyMaterials();
}

void GateBehaviour::ApplyMaterials() {
    // A positive step reads white; zero or a negative step pale red.
    const float a = LimitValue > 0 ? 1.0f : 0.30588236f;
    if (isLimitedGate && LimitText)
        LimitText->color = {1, a, a, 1};
    if (isLockedGate) {
        SetMaterial(GateObject, LockedGateMaterial);
        if (isLimitedGate)
            SetMaterial(LimitedObject, LockedLimitedGateMaterial);
        return;
    }
    const size_t sign = size_t(SignIndex());
    const bool range = sign == 1 && _gateType == GateTypes::Range;
    if (range && RangeMaterial)
        SetMaterial(GateObject, RangeMaterial);
    else if (sign < GateMaterials.size())
        SetMaterial(GateObject, GateMaterials[sign]);
    if (isLimitedGate && sign < LimitedMaterials.size())
        SetMaterial(LimitedObject, LimitedMaterials[sign]);
    if (GateBG && range && RangeColor.a > 0)
        GateBG->color = RangeColor;
    else if (GateBG && sign < GateColors.size())
        GateBG->color = GateColors[sign];
}

void GateBehaviour::ShowStep() {
    Show(LimitHolder, true);
    if (LimitText) {
        LimitText->gameObject()->SetActive(true);
        LimitText->text = LimitValue > 0 ? "+" + FloatText(LimitValue) : FloatText(LimitValue);
    }
    if (GateValueText)
        GateValueText->resizeTextMaxSize = 0.75f;
}

// ---- Lock -------------------------------------------------------------------------------

void GateBehaviour::SetLockedGateValue(float value) {
    _lockedGateValue = value;
    if (LockedGateSlider && _lockedGateMaxValue > 0)
        LockedGateSlider->SetFillAmount(_lockedGateValue / _lockedGateMaxValue);
    if (value == 0) {
        isLockedGate = false;
        SetGateValue(_gateValue);
        ShowUnlocked();
    }
}

// ---- Hits ---------------------------------------------------------------------------------

void GateBehaviour::Hit(float Damage) {
    if (HasWall)
        HitWall();
    else if (isLockedGate)
        SetLockedGateValue(std::clamp(_lockedGateValue - Damage, 0.0f, kLockCeiling));
    else
        SetGateValue(_gateValue + (isLimitedGate ? LimitValue : Damage));
    orbit::Audio::Play(HasWall ? orbit::SoundId::WallHit : orbit::SoundId::GateHit);
    orbit::Tweens::Complete(transform());
    gatewall::Punch(transform(), 0.075f, 0.075f);
    // The number pops on every hit, so a stream of hits reads as it climbs.
    if (!HasWall && GateValueText) {
        orbit::Tweens::Complete(GateValueText->transform());
        gatewall::Punch(GateValueText->transform(), 0.3f, 0.08f);
    }
}

std::string GateBehaviour::WallTweenId() const {
    return "S" + std::to_string(gameObject()->instanceId());
}

void GateBehaviour::HitWall() {
    orbit::Tweens::Complete(WallTweenId());
    if (gatewall::Hit(WallParent, WallParts, WallHealth, WallStartHealth, WallHealthText,
                      WallTweenId()))
        HasWall = false;
}

// ---- Flying through -----------------------------------------------------------------------

void GateBehaviour::Interact() {
    if (HasWall) {
        CloseGate();
        return;
    }
    if (!isLockedGate) {
        PlayerStatManager::Instance()->SetGateValue(StatID(_gateType), _gateValue);
        orbit::Audio::Play(orbit::SoundId::GatePass);
        ShowPass();
    }
    CloseGate();
    for (const Ref<GateBehaviour>& neighbour : NeighbourGates) {
        if (neighbour && neighbour.get() != this)
            neighbour->CloseGate();
    }
}

// The number as the gate shows it, with its sign, and the stat's name: "+12 FIRE RATE".
std::string GateBehaviour::PassText() const {
    const std::string number = isLimitedGate ? FloatText(_gateValue) : TruncatedText(_gateValue);
    return (_gateValue >= 0 ? "+" : "") + number + " " + Title(_gateType);
}

void GateBehaviour::ShowPass() {
    // Each stat keeps its colour and icon everywhere; a gate that takes away reads red, its icon
    // still naming the stat (the number carries the minus).
    orbit::Color color = kFireRateColor;
    orbit::Sprite icon = orbit::Sprite::Bolt;
    switch (_gateType) {
        case GateTypes::FireRate:
            break;
        case GateTypes::Damage:
            color = kDamageColor;
            icon = orbit::Sprite::Star;
            break;
        case GateTypes::Range:
            color = kRangeColor;
            icon = orbit::Sprite::ArrowUp;
            break;
    }
    if (_gateValue < 0)
        color = kNegativeColor;
    EX_GameManager::Instance()->ShowGatePass(PassText(), color, icon);
}

void GateBehaviour::CloseGate() {
    orbit::Tweens::MoveY(transform(), -5.0f, 0.35f);
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
}

void GateBehaviour::fields(orbit::FieldVisitor& v) {
    v("GateHolder", GateHolder);
    v("Gate", Gate);
    v("GateObject", GateObject);
    v("LimitedObject", LimitedObject);
    v("NeighbourGates", NeighbourGates);
    v("isLimitedGate", isLimitedGate);
    v("LimitValue", LimitValue);
    v("LimitHolder", LimitHolder);
    v("LimitText", LimitText);
    v("isLockedGate", isLockedGate);
    v("_lockedGateValue", _lockedGateValue);
    v("LockedGateCanvas", LockedGateCanvas);
    v("LockedGateSlider", LockedGateSlider);
    v("_lockedGateMaxValue", _lockedGateMaxValue);
    v("LockedGateMaterial", LockedGateMaterial);
    v("LockedLimitedGateMaterial", LockedLimitedGateMaterial);
    v("_gateType", _gateType);
    v("_gateValue", _gateValue);
    v("GateCanvas", GateCanvas);
    v("GateBG", GateBG);
    v("GateTitleText", GateTitleText);
    v("GateValueText", GateValueText);
    v("GateMaterials", GateMaterials);
    v("LimitedMaterials", LimitedMaterials);
    v("GateColors", GateColors);
    v("RangeMaterial", RangeMaterial);
    v("RangeColor", RangeColor);
    v("HasWall", HasWall);
    v("WallParent", WallParent);
    v("WallParts", WallParts);
    v("WallHealth", WallHealth);
    v("WallStartHealth", WallStartHealth);
    v("WallHealthText", WallHealthText);
}

void GateBehaviour::methods(orbit::MethodVisitor& m) {
    m("Interact", this, &GateBehaviour::Interact);
    m("Hit", this, &GateBehaviour::Hit);
    m("CloseGate", this, &GateBehaviour::CloseGate);
}
