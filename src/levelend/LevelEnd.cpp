// Sections: planet lists and properties, start-up (sky, planet, pickups), the frame (climb,
// failure, success, after an ending), the orbit and the unlock, fields.

#include "levelend/LevelEnd.h"

#include <algorithm>

#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "director/EX_UIManager.h"
#include "framework/EndMoney.h"
#include "framework/Keys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"

using orbit::GameObject;
using orbit::Ref;
using orbit::Store;
using orbit::Transform;
using orbit::Vector3;

namespace {

// The boost and calm targets of the climb's effects.
struct EffectTargets {
    // Both presets below fill these members by position, so a change of order here must be made in
    // them too.
    float boostEmission, fieldOfView, cameraHeight, trailTime, exhaustEmission;
};
constexpr EffectTargets kBoost{10, 85, 1.75f, 0.1f, 200};
// The ending uses two of these values as well: once the climb has failed or completed, Update
// eases the camera to this field of view and height.
constexpr EffectTargets kCalm{0, 70, 2, 0.05f, 0};
constexpr float kTrailTimeOff = 1;  // trails linger once the flight has ended

// Read from the store at every call, so after Unlock raises the index the lookups below already
// answer for the next planet.
int PlanetIndex() {
    return Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
}

// The entry for the stored planet index; past the end of the list the last entry holds.
template <class T>
const T* PlanetEntry(const std::vector<T>& list) {
    // The clamp below needs this check: for an empty list its upper bound would be -1, below its
    // lower bound.
    if (list.empty())
        return nullptr;
    // With three entries, index 1 gives entry 1, index 5 gives entry 2 and a negative index gives
    // entry 0. The pointer leads into the list itself, so it must not be kept across a change of
    // the list.
    return &list[std::clamp(PlanetIndex(), 0, int(list.size()) - 1)];
}

template <class T>
void WarnIfEmpty(const std::vector<T>& list, const char* what) {
    if (list.empty())
        orbit::Log::Warning(std::string("[LevelEnd] ") + what + " is empty; its defaults apply");
}

// Moves the value by the fraction `f` of the remaining distance: 70 toward 85 with 0.1 gives 71.5.
// Callers keep `f` within 0 to 1, since a larger one would overshoot the target.
float Ease(float value, float target, float f) {
    return value + (target - value) * f;
}

// The two trails under child 0 of the ship model and its exhaust, child 1.
struct ShipEffects {
    orbit::TrailRenderer* trails[2] = {nullptr, nullptr};
    orbit::ParticleSystem* exhaust = nullptr;
};

// Finds the parts by child order, so the ship models must keep the trails first and the exhaust
// second. A missing player, model, child or component leaves its pointer null, and callers test
// each one.
ShipEffects EffectsOf(const PlayerController* player) {
    ShipEffects e;
    GameObject* model = player ? player->CurrentShip() : nullptr;
    if (!model)
        return e;
    Transform* t = model->transform();
    if (t->childCount() > 0) {
        Transform* trails = t->GetChild(0);
        for (int i = 0; i < 2 && i < trails->childCount(); ++i)
            e.trails[i] = trails->GetChild(i)->gameObject()->GetComponent<orbit::TrailRenderer>();
    }
    if (t->childCount() > 1)
        e.exhaust = t->GetChild(1)->gameObject()->GetComponent<orbit::ParticleSystem>();
    return e;
}

Transform* MainCamera() {
    orbit::Camera* camera = orbit::Camera::main();
    return camera ? camera->transform() : nullptr;
}

void HideAll(const std::vector<Ref<GameObject>>& group) {
    for (const auto& go : group) {
        if (go)
            go->SetActive(false);
    }
}

// Field of view and local height of the main camera eased toward the targets by `f`.
void EaseCamera(float f, float fieldOfView, float height) {
    orbit::Camera* camera = orbit::Camera::main();
    if (!camera)
        return;
    camera->fieldOfView = Ease(camera->fieldOfView, fieldOfView, f);
    // Just the local height changes; x and z keep whatever else has set them.
    Transform* t = camera->transform();
    Vector3 p = t->localPosition();
    p.y = Ease(p.y, height, f);
    t->SetLocalPosition(p);
}

}  // namespace

// ---- Planet lists and properties -----------------------------------------------------------

float LevelEnd::reqFuel() const {
    // The planet's entry is counted in fuel steps on top of the starting fuel: entry 3 with a rate
    // of 10 and a start value of 50 gives 80. With an empty list the start value alone remains.
    // The stat manager must exist by the time this is called.
    const float* gem = PlanetEntry(ReqFuelGemList);
    const PlayerStatManager* stats = PlayerStatManager::Instance();
    return (gem ? *gem : 0.0f) * stats->FuelIncreaseRate + stats->FuelStartValue;
}

GameObject* LevelEnd::currentPlanet() const {
    if (Planets.empty())
        return nullptr;
    // The destination lies one past the stored index, unlike the lists read through PlanetEntry:
    // at index 0 the ship flies to planet 1. The clamp keeps the last planet as the destination
    // once the index runs past the list.
    return Planets[std::clamp(PlanetIndex() + 1, 0, int(Planets.size()) - 1)].get();
}

// ---- Start-up ------------------------------------------------------------------------------

void LevelEnd::Awake() {
    // Set at creation, before any start-up step, so the director's first fuel bar can read it.
    EX_GameManager::Instance()->levelEnd = this;
}

void LevelEnd::Start() {
    EX_GameManager::Instance()->levelEnd = this;
    WarnIfEmpty(ReqFuelGemList, "ReqFuelGemList");
    WarnIfEmpty(PlanetEndMoneyList, "PlanetEndMoneyList");
    WarnIfEmpty(Skyboxes, "Skyboxes");
    WarnIfEmpty(SkyboxColors, "SkyboxColors");
    WarnIfEmpty(HSVList, "HSVList");
    WarnIfEmpty(Planets, "Planets");
    SetSky();
    PlacePlanet();
    EX_GameManager::Instance()->SetScoreBarMoneyIcons();
    SpawnPickups();
}

void LevelEnd::SetSky() {
    orbit::Sky* sky = orbit::Sky::main();
    if (!sky) {
        orbit::Log::Warning("[LevelEnd] the scene has no sky to set");
        return;
    }
    if (const orbit::Material* material = PlanetEntry(Skyboxes))
        sky->material = *material;
    // The tint goes on after the material, because it is set on the material the sky holds at that
    // moment; in the other order the assignment would replace the tinted one. With no skybox
    // entry, the tint lands on the material the sky already had.
    if (const orbit::Color* tint = PlanetEntry(SkyboxColors))
        sky->material.SetColor("_TintColor", *tint);
}

void LevelEnd::PlacePlanet() {
    for (const auto& planet : Planets) {
        if (planet)
            planet->SetActive(false);
    }
    GameObject* target = currentPlanet();
    if (!target)
        return;
    target->SetActive(true);
    // The parent is moved rather than the planet, so the planet keeps its own offset under it.
    if (Transform* pivot = target->transform()->parent())
        pivot->SetLocalPosition({0, 510, 50});
}

void LevelEnd::SpawnPickups() {
    if (!EndMoneyTemplate) {
        orbit::Log::Error("[LevelEnd] no EndMoneyTemplate: the climb has no money pickups");
        return;
    }
    const PlanetEndMoney* money = PlanetEntry(PlanetEndMoneyList);
    for (int i = 0; i < Keys::EndMoneyCount; ++i) {
        // A nonzero flag marks a pickup taken on an earlier try at this planet, and it is not
        // spawned again. Unlock clears the flags, so the next planet starts with the full set.
        if (Store::Current().GetInt(Keys::MoneyCollectedKey(i), Keys::MoneyCollectedDefault) != 0)
            continue;
        GameObject* pickup = orbit::Instantiate(EndMoneyTemplate.get(), transform());
        // The pickups stand 125 apart, the first at 125: index 3 is at 125 * 3 + 125 = 500.
        pickup->transform()->SetLocalPosition({0, 125.0f * float(i) + 125, 3});
        // Activated explicitly, so the template itself can stay inactive in the scene.
        pickup->SetActive(true);
        auto* data = pickup->GetComponent<EndMoney>();
        if (!data) {
            orbit::Log::Error("[LevelEnd] EndMoneyTemplate '" + EndMoneyTemplate->name +
                              "' has no EndMoney component");
            continue;
        }
        data->Index = i;
        // Pickups beyond the planet's list of amounts are worth 0: with three amounts, that is
        // index 3 and up.
        data->Money = money && i < int(money->Money.size()) ? money->Money[i] : 0.0f;
    }
}

// ---- The frame -----------------------------------------------------------------------------

void LevelEnd::Update() {
    EX_GameManager* director = EX_GameManager::Instance();
    PlayerController* player = director->player.get();
    const bool levelEnd = director->state == STATE::LevelEnd;
    PlayerStatManager* stats = PlayerStatManager::Instance();

    // The climb runs before the ending checks, so fuel that runs out in this frame is noticed in
    // this frame.
    if (levelEnd && player && player->canMove)
        Climb();
    // Neither ending looks at the other's flag: both can start in the same frame.
    if (levelEnd && !failed && stats->CurrentShipFuel == 0)
        Fail();
    if (levelEnd && !completed && player && player->transform()->position().y >= kArrivalHeight)
        Complete();
    // Runs every frame after an ending, whatever the state is by then. The clamp matters for
    // frames longer than a third of a second, where the factor would pass 1.
    if (failed || completed) {
        const float f = std::clamp(orbit::Time::deltaTime * 3, 0.0f, 1.0f);
        EaseCamera(f, kCalm.fieldOfView, kCalm.cameraHeight);
    }
}

void LevelEnd::Climb() {
    EX_GameManager* director = EX_GameManager::Instance();
    PlayerStatManager* stats = PlayerStatManager::Instance();
    const float dt = orbit::Time::deltaTime;
    // The burn scales with the required fuel, so a tank holding exactly that amount lasts 1 /
    // kBurnPerSecond seconds at any frame rate. The clamp also ends the burn on exactly 0, which
    // the equality test in Update relies on to start the failure.
    stats->CurrentShipFuel = std::clamp(stats->CurrentShipFuel + reqFuel() * -kBurnPerSecond * dt,
                                        0.0f, stats->MaxShipFuel());
    director->SetFuelBar();
    director->SetScoreBar();
    director->SetEndSkybox();
    const bool boost = orbit::Input::touchCount() > 0;
    // `boosting_` still holds the last frame's state here, so the sound plays once per press and
    // not on each frame of it. The touch changes sound and effects; the burn above does not depend
    // on it.
    if (boost && !boosting_)
        orbit::Audio::Play(orbit::SoundId::Boost);
    boosting_ = boost;
    // A frame of 0.02 s gives a factor of 0.1, so a flame at 0 goes to 1 and then 1.9 on its way
    // to 10.
    EaseEffects(std::clamp(dt * 5, 0.0f, 1.0f), boost);
}

void LevelEnd::EaseEffects(float f, bool boost) {
    const EffectTargets& to = boost ? kBoost : kCalm;
    EX_GameManager* director = EX_GameManager::Instance();
    if (director->BoostParticle) {
        orbit::ParticleSystem* flame = director->BoostParticle.get();
        flame->emissionRate = Ease(flame->emissionRate, to.boostEmission, f);
    }
    EaseCamera(f, to.fieldOfView, to.cameraHeight);
    const ShipEffects ship = EffectsOf(director->player.get());
    for (orbit::TrailRenderer* trail : ship.trails) {
        if (trail)
            trail->time = Ease(trail->time, to.trailTime, f);
    }
    if (ship.exhaust)
        ship.exhaust->emissionRate = Ease(ship.exhaust->emissionRate, to.exhaustEmission, f);
}

// Sets the effects at once instead of easing them. The camera is left out because Update eases it
// back after either ending.
void LevelEnd::EffectsOff() {
    EX_GameManager* director = EX_GameManager::Instance();
    if (director->BoostParticle)
        director->BoostParticle->emissionRate = 0;
    const ShipEffects ship = EffectsOf(director->player.get());
    for (orbit::TrailRenderer* trail : ship.trails) {
        if (trail)
            trail->time = kTrailTimeOff;
    }
    if (ship.exhaust)
        ship.exhaust->emissionRate = 0;
}

void LevelEnd::Fail() {
    EX_GameManager* director = EX_GameManager::Instance();
    HideAll(director->LevelEndSceneObjects);
    // Keeps Update from starting the failure again while the fuel stays at 0.
    failed = true;
    EX_CameraManager::Instance()->canFollow = false;
    if (Transform* camera = MainCamera())
        orbit::Tweens::LocalRotate(camera, {-60, 0, 0}, 0.25f);
    EffectsOff();
    // The callback captures nothing and looks the director up when it runs, so it does not depend
    // on this object still existing.
    EX_TimeManager::CallAfter(2.0f, [] { EX_GameManager::Instance()->Win(); });
}

void LevelEnd::Complete() {
    EX_GameManager* director = EX_GameManager::Instance();
    PlayerController* player = director->player.get();
    HideAll(director->LevelEndSceneObjects);
    completed = true;
    // A kinematic body is not moved by forces or gravity, which leaves the ship to the tweens
    // below.
    if (auto* body = player->GetComponent<orbit::Rigidbody>())
        body->isKinematic = true;
    // Also stops the climb, and with it the burn, from the next frame on.
    player->canMove = false;
    EX_CameraManager::Instance()->canFollow = false;
    EffectsOff();
    // Without an orbit to fly to, the unlock still happens, at once, so the player keeps the
    // progress.
    if (!OrbitPos) {
        orbit::Log::Error("[LevelEnd] no OrbitPos: the ship cannot enter the orbit");
        Unlock();
        return;
    }
    Transform* ship = player->transform();
    orbit::Tweens::LookAt(ship, OrbitPos->position(), 0.25f);
    // Must come before the local tweens: their zero position means OrbitPos once the ship is its
    // child.
    ship->SetParent(OrbitPos.get(), true);
    // Waits until the 0.25 s turn toward the orbit is over, so the two rotations do not compete,
    // and ends at 2 s together with the move.
    orbit::Tweens::LocalRotate(ship, {0, 90, 0}, 1.0f).SetDelay(1.0f);
    Ref<LevelEnd> self(this);
    orbit::Tweens::LocalMove(ship, {0, 0, 0}, 2.0f).SetEase(orbit::Ease::Linear).OnComplete([self] {
        if (self)
            self->EnterOrbit();
    });
}

// ---- The orbit and the unlock --------------------------------------------------------------

void LevelEnd::EnterOrbit() {
    if (OrbitPos && OrbitPos->parent()) {
        // The ship hangs under OrbitPos, so turning the parent carries it round, one turn in 5 s
        // without end. Linear easing keeps the speed even where one loop joins the next.
        orbit::Tweens::LocalRotate(OrbitPos->parent(), {0, -360, 0}, 5.0f,
                                   orbit::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(orbit::Ease::Linear)
            .SetLoops(-1, orbit::LoopType::Restart);
    }
    Ref<LevelEnd> self(this);
    EX_TimeManager::CallAfter(1.0f, [self] {
        if (self)
            self->Unlock();
    });
}

void LevelEnd::Unlock() {
    // The hangar's NewPlanetGem clears this flag after it has considered the gem grant.
    Store::Current().SetInt(Keys::NewPlanet, 1);
    // The index may grow past the lists; their lookups clamp it, so the stored value needs no cap
    // here.
    Store::Current().SetInt(Keys::PlanetIndex, PlanetIndex() + 1);
    for (int i = 0; i < Keys::EndMoneyCount; ++i)
        Store::Current().SetInt(Keys::MoneyCollectedKey(i), 0);
    // Shown last, when the store already describes the next planet.
    EX_UIManager::Instance()->ShowPlanetUnlockedPanel();
}

// ---- Fields --------------------------------------------------------------------------------

void LevelEnd::fields(orbit::FieldVisitor& v) {
    v("PlayerPos", PlayerPos);
    v("Planets", Planets);
    v("Skyboxes", Skyboxes);
    v("SkyboxColors", SkyboxColors);
    v("HSVList", HSVList);
    v("ReqFuelGemList", ReqFuelGemList);
    v("completed", completed);
    v("failed", failed);
    v("OrbitPos", OrbitPos);
    v("PlanetEndMoneyList", PlanetEndMoneyList);
    v("EndMoneyTemplate", EndMoneyTemplate);
    // The two properties are computed, so their setters do nothing and a written value is dropped.
    v.Property<float>(
        "reqFuel", [this] { return reqFuel(); }, [](float) {});
    v.Property<float>(
        "fuelDecreaseRate", [this] { return fuelDecreaseRate(); }, [](float) {});
}

void to_json(orbit::Json& j, const LevelEnd::PlanetEndMoney& p) {
    j = orbit::Json{{"Money", p.Money}};
}

void from_json(const orbit::Json& j, LevelEnd::PlanetEndMoney& p) {
    // Accepts a bare array of amounts as well as the object form that to_json writes; an object
    // must have the "Money" key.
    if (j.is_array()) {
        p.Money = j.get<std::vector<float>>();
        return;
    }
    p.Money = j.at("Money").get<std::vector<float>>();
}
