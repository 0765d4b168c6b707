// The run's display and the flights of what the ship collects (methods of EX_GameManager).
//
// Sections: number text, bullet icons, fuel and cargo bars, height bar and money icons, sky tint,
// planet cells, fuel items, end money, gate pass and damage feedback.

#include <algorithm>
#include <cmath>

#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/EndMoney.h"
#include "framework/Keys.h"
#include "framework/ParticleManager.h"
#include "framework/StoredList.h"
#include "levelend/LevelEnd.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ColorUtil.h"
#include "platform/render/Sky.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/NumberText.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"

using orbit::GameObject;
using orbit::Ref;
using orbit::Store;

namespace {

constexpr float kTopHeight = 500.0f;  // the height of arrival in orbit

void SetText(const Ref<orbit::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

void SetFill(const Ref<orbit::Image>& image, float fill) {
    if (image)
        image->SetFillAmount(fill);
}

// Per-planet lists are read at the stored planet index; past their end the last planet's entry
// stays in force (the game has no planets beyond its lists).
template <class T>
const T* PlanetEntry(const std::vector<T>& list) {
    // Must come before the clamp: with an empty list the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (list.empty())
        return nullptr;
    const int planet = Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    // In a list of three, a stored index of 5 gives entry 2 and -1 gives entry 0. The pointer
    // leads into the caller's list, so it holds only while that list is unchanged.
    return &list[std::clamp(planet, 0, int(list.size()) - 1)];
}

// The ship's height above the ground, held to the climb's range.
float ClimbHeight(const PlayerController* player) {
    // Without a player the height reads as 0, so the callers show the ground state and need no
    // check of their own.
    return player ? std::clamp(player->transform()->position().y, 0.0f, kTopHeight) : 0.0f;
}

// Completes the ship's running pulse first, so pulses never stack.
void PulseShip(orbit::Transform* ship) {
    orbit::Tweens::Complete(ship);
    // The first loop adds 0.1 to the scale and the second takes it back: a ship at 1 swells to 1.1
    // and is at 1 again after 0.2 s.
    orbit::Tweens::Scale(ship, orbit::Vector3(0.1f), 0.1f)
        .SetRelative()
        .SetLoops(2, orbit::LoopType::Yoyo);
}

// A bar swells a little as something lands in it, so the eye follows the pickup to its count.
void PunchBar(const Ref<GameObject>& bar) {
    if (!bar)
        return;
    orbit::Transform* t = bar->transform();
    orbit::Tweens::Complete(t);
    orbit::Tweens::Scale(t, orbit::Vector3(0.08f), 0.08f)
        .SetRelative()
        .SetLoops(2, orbit::LoopType::Yoyo);
}

// Attaches a pickup to the ship and hops it into the ship's origin; `arrive` runs on landing.
void FlyIntoShip(orbit::Transform* item, orbit::Transform* ship, std::function<void()> arrive) {
    // Keeping the world pose avoids a visible jump at the change of parent. From then on the hop
    // runs in the ship's local space, so it lands on the ship however far that moves meanwhile.
    item->SetParent(ship, true);
    orbit::Tweens::Scale(item, 0.1f, 0.25f).SetDelay(0.25f);
    // The random delay spreads pickups taken together, so they land 0.5 to 0.75 s from now. The
    // shrinking always ends at 0.5 s, so an item is already tiny when it arrives.
    orbit::Tweens::LocalJump(item, orbit::Vector3(0), 1.5f, 1, 0.5f, false)
        .SetDelay(orbit::Random::Range(0.0f, 0.25f))
        .OnComplete(std::move(arrive));
}

}  // namespace

// ---- Bullet icons -------------------------------------------------------------------------

void EX_GameManager::SetBulletUI() {
    const std::vector<std::int32_t>& slots = StoredList::CurrentSlotLevels();
    // No icon has index -1, so without a player none is marked as next.
    const int next = player ? player->BulletIndex : -1;
    // The scene may hold more or fewer icons than there are guns, so the smaller number limits the
    // loop. The slot list is read with the same index and must have at least that many entries.
    const int count = std::min<int>(int(Bullets.size()), PlayerController::kGunCount);
    for (int i = 0; i < count; ++i) {
        if (!Bullets[i])
            continue;
        const int level = slots[i];
        if (auto* label = Bullets[i]->GetComponentInChildren<orbit::Text>(true))
            // In floats: a hand-edited level at the top of the int range must not overflow.
            label->text = EX_CurrencyManager::MoneyToText(float(std::max(level, 0)) + 1.0f, true);
        orbit::Transform* icon = Bullets[i]->transform();
        // An icon's first child is its marker for the gun that fires next; the order of the
        // children matters.
        if (icon->childCount() > 0)
            icon->GetChild(0)->gameObject()->SetActive(i == next);
    }
}

// ---- Fuel and cargo bars ------------------------------------------------------------------

void EX_GameManager::SetFuelBar() {
    if (levelEnd && ReqFuelText) {
        const float req = levelEnd->reqFuel();
        const std::string text = "REQ FUEL:\n" + TruncatedText(req);
        // The label is rewritten only when the value changes.
        if (ReqFuelText->text != text)
            ReqFuelText->text = text;
    }
    const PlayerStatManager* stats = PlayerStatManager::Instance();
    const float fuel = stats->CurrentShipFuel;
    const float max = stats->MaxShipFuel();
    const float fill = fuel / max;
    SetFill(FuelBarSlider, fill);
    SetFill(FuelBarSlider_End, fill);
    // The two labels count in opposite directions. With 37.4 of 100 in the tank the bars fill to
    // 0.374, this label shows the 63 still missing, and the end label shows the 38 on board, both
    // rounded up.
    SetText(RemainingFuelText, FloatText(std::ceil(max - fuel)));
    SetText(RemainingFuelEndText, FloatText(std::ceil(fuel)));
}

void EX_GameManager::SetCapacityBar() {
    const PlayerStatManager* stats = PlayerStatManager::Instance();
    const float cargo = stats->CurrentShipCapacity;
    const float max = stats->MaxShipCapacity();
    SetFill(CapacityBarSlider, cargo / max);
    // Shows the room left, not the load: 12.5 of 50 fills a quarter of the bar and reads 38.
    SetText(RemainingCapacityText, FloatText(std::ceil(max - cargo)));
}

// ---- Height bar and money icons -----------------------------------------------------------

void EX_GameManager::SetScoreBar() {
    const float h = ClimbHeight(player.get());
    // The marker travels from -100 to 100 on its bar: height 0 gives -100, 250 gives 0 and 500
    // gives 100.
    if (ScoreBarSlider)
        ScoreBarSlider->SetLocalPosition({15, h / kTopHeight * 200 - 100, 0});
    const int planet = Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    // The shown height grows with the planet: the full 500 reads as 500 on planet index 0 and as
    // 1000 on index 1. Only the label is scaled, not the marker.
    SetText(ScoreBarText, FloatText(h * float(planet + 1)) + "m");
}

void EX_GameManager::SetScoreBarMoneyIcons() {
    const LevelEnd::PlanetEndMoney* money =
        levelEnd ? PlanetEntry(levelEnd->PlanetEndMoneyList) : nullptr;
    const int count = std::min<int>(int(MoneyIcons.size()), Keys::EndMoneyCount);
    for (int p = 0; p < count; ++p) {
        if (!MoneyIcons[p])
            continue;
        const bool collected =
            Store::Current().GetInt(Keys::MoneyCollectedKey(p), Keys::MoneyCollectedDefault) != 0;
        // Collected money is remembered in the store, so its icon stays hidden whenever this runs
        // again, and its label needs no update.
        MoneyIcons[p]->SetActive(!collected);
        if (collected)
            continue;
        // An icon without a matching entry in the planet's list stays visible and shows an amount
        // of 0.
        const float amount = money && p < int(money->Money.size()) ? money->Money[p] : 0.0f;
        if (auto* label = MoneyIcons[p]->GetComponentInChildren<orbit::Text>(true))
            label->text = EX_CurrencyManager::MoneyToText(amount, true);
    }
}

// ---- Sky tint -----------------------------------------------------------------------------

void EX_GameManager::SetEndSkybox() {
    orbit::Sky* sky = orbit::Sky::main();
    if (!sky || !sky->material || !levelEnd)
        return;
    const float* brightness = PlanetEntry(levelEnd->HSVList);
    if (!brightness)
        return;
    // Falls from 1 on the ground to 0 at the top height. With a listed brightness of 80, halfway
    // up gives 0.5 * 80 / 100 = 0.4, and the sky is black on arrival.
    const float f = 1 - ClimbHeight(player.get()) / kTopHeight;
    float h = 0, s = 0, value = 0;
    orbit::ColorUtil::RGBToHSV(sky->material.GetColor("_TintColor"), h, s, value);
    // Hue and saturation come from the current tint, but its old value is discarded, so repeated
    // calls do not darken the sky further and further.
    orbit::Color tint = orbit::ColorUtil::HSVToRGB(h, s, f * *brightness / 100, true);
    tint.a = 1;
    sky->material.SetColor("_TintColor", tint);
}

// ---- Planet cells -------------------------------------------------------------------------

void EX_GameManager::DropPlanetCell(GameObject* cell, bool SpawnNew, float capacity) {
    if (!cell)
        return;
    // With SpawnNew the planet keeps its cell and a copy flies off; otherwise the cell itself
    // leaves.
    GameObject* part = SpawnNew ? orbit::Instantiate(cell, cell->transform()->position(),
                                                     cell->transform()->rotation())
                                : cell;
    // Freed from its parent first, so that the local scale set next is also its size in the world.
    part->transform()->SetParent(nullptr, true);
    part->transform()->SetLocalScale(orbit::Vector3(0.25f));
    if (auto* body = part->GetComponent<orbit::Rigidbody>()) {
        // A kinematic body ignores forces, so this has to come before the push and the spin. Both
        // are velocity changes, which act the same whatever the mass.
        body->isKinematic = false;
        body->AddForce({0, 0, -5}, orbit::ForceMode::VelocityChange);
        body->AddTorque({float(orbit::Random::Range(-35, 35)), float(orbit::Random::Range(-35, 35)),
                         float(orbit::Random::Range(-35, 35))},
                        orbit::ForceMode::VelocityChange);
    }
    Ref<GameObject> handle(part);
    Ref<EX_GameManager> self(this);
    EX_TimeManager::CallAfter(0.75f, [handle, self, capacity] {
        if (!handle || !self)
            return;
        const PlayerStatManager* stats = PlayerStatManager::Instance();
        PlayerController* controller = self->player.get();
        // The exact comparison works because landing clamps to the maximum, so a full hold equals
        // it to the last bit.
        if (stats->CurrentShipCapacity == stats->MaxShipCapacity() || !controller) {
            orbit::Destroy(handle.get(), 2.0f);  // the hold is full: the cell falls away
            return;
        }
        orbit::Transform* ship = controller->transform();
        FlyIntoShip(handle->transform(), ship, [handle, self, capacity] {
            PlayerStatManager* hold = PlayerStatManager::Instance();
            // Several cells can pass the check for room and land one after another, so the sum is
            // clamped again here: 48 of 50 plus 5 gives 50 and the rest is lost. The cargo is
            // booked before the manager is tested, so it counts even if the display is gone.
            hold->CurrentShipCapacity =
                std::clamp(hold->CurrentShipCapacity + capacity, 0.0f, hold->MaxShipCapacity());
            if (!self)
                return;
            self->SetCapacityBar();
            PunchBar(self->CapacityBar);
            orbit::Audio::Play(orbit::SoundId::Cargo);
            // The cell has been a child of the ship since take-off and may have been destroyed
            // along with it.
            if (handle)
                orbit::Destroy(handle.get());
            orbit::Haptics::Play(orbit::HapticPreset::RigidImpact);
            if (self->player)
                PulseShip(self->player->transform());
        });
    });
}

// ---- Fuel items ---------------------------------------------------------------------------

void EX_GameManager::CollectFuel(orbit::Transform* fuel, float FuelAmount) {
    if (!fuel)
        return;
    Ref<orbit::Transform> handle(fuel);
    Ref<EX_GameManager> self(this);
    EX_TimeManager::CallAfter(0.25f, [handle, self, FuelAmount] {
        if (!handle || !self || !self->player)
            return;
        // Unlike a planet cell, fuel is not turned away when the tank is full: it still flies in,
        // and the clamp on landing drops what does not fit.
        FlyIntoShip(handle.get(), self->player->transform(), [handle, self, FuelAmount] {
            PlayerStatManager* stats = PlayerStatManager::Instance();
            stats->CurrentShipFuel =
                std::clamp(stats->CurrentShipFuel + FuelAmount, 0.0f, stats->MaxShipFuel());
            if (!self)
                return;
            self->SetFuelBar();
            PunchBar(self->FuelBar);
            orbit::Audio::Play(orbit::SoundId::Fuel);
            if (handle)
                orbit::Destroy(handle->gameObject());
            orbit::Haptics::Play(orbit::HapticPreset::RigidImpact);
            if (self->player)
                PulseShip(self->player->transform());
        });
    });
}

// ---- End money ----------------------------------------------------------------------------

void EX_GameManager::CollectEndMoney(EndMoney* money) {
    if (!money)
        return;
    EX_CurrencyManager::Instance()->InGameMoney += money->Money;
    // Has to be stored before the icons are refreshed, since that call reads this flag to hide the
    // one just collected.
    Store::Current().SetInt(Keys::MoneyCollectedKey(money->Index), 1);
    SetScoreBarMoneyIcons();
    orbit::Audio::Play(orbit::SoundId::Coin);
    // The pickup vanishes here, ahead of the exits below, so a missing particle or ship costs only
    // the effect and never the money.
    money->gameObject()->SetActive(false);
    ParticleManager* particles = ParticleManager::Instance();
    GameObject* ship = player ? player->CurrentShip() : nullptr;
    if (!particles->MoneyCollectParticle || !ship)
        return;
    // The effect hangs on child 1, so the model needs at least two children.
    if (ship->transform()->childCount() < 2) {
        orbit::Log::Warning("[EX_GameManager] the ship model '" + ship->name +
                            "' has no effects anchor (child 1) for the money particle");
        return;
    }
    // As a child of the anchor the effect travels with the ship for the second it lives.
    GameObject* effect =
        orbit::Instantiate(particles->MoneyCollectParticle.get(), ship->transform()->GetChild(1));
    effect->SetActive(true);
    orbit::Destroy(effect, 1.0f);
}

// ---- Gate pass and damage feedback --------------------------------------------------------

namespace {

constexpr float kPopRise = 140;  // reference units the pop drifts up while it fades

// The view washes over in `color` and clears within a third of a second.
void Flash(orbit::Image* flash, orbit::Color color, float alpha) {
    if (!flash)
        return;
    // Without this a running fade would work against the new one, and its callback could switch
    // the image off in the middle of the new flash.
    orbit::Tweens::Kill(flash);
    flash->gameObject()->SetActive(true);
    color.a = alpha;
    flash->color = color;
    Ref<GameObject> handle(flash->gameObject());
    orbit::Tweens::Fade(flash, 0.0f, 0.32f).OnComplete([handle] {
        if (handle)
            handle->SetActive(false);
    });
}

}  // namespace

void EX_GameManager::ShowGatePass(const std::string& text, const orbit::Color& color,
                                  orbit::Sprite icon) {
    // The pulse and the flash come before the test for the pop, so a scene without one still gives
    // this feedback.
    if (player)
        PulseShip(player->transform());
    Flash(ScreenFlash.get(), color, 0.22f);
    GameObject* pop = GatePassPop.get();
    if (!pop)
        return;
    auto* label = pop->transform()->Find("Label");
    auto* image = pop->transform()->Find("Icon");
    orbit::Text* caption = label ? label->gameObject()->GetComponent<orbit::Text>() : nullptr;
    orbit::Image* mark = image ? image->gameObject()->GetComponent<orbit::Image>() : nullptr;
    orbit::Image* pill = pop->GetComponent<orbit::Image>();
    orbit::Transform* t = pop->transform();
    // The pop's resting place, kept from the layout the first time it shows.
    if (!popHomeSet_) {
        // Read only once, before any tween has moved the pop. Read on each call, a gate flown
        // during the rise would take the raised position as home, and the pop would creep upwards.
        popHome_ = t->localPosition();
        popHomeSet_ = true;
    }
    // A second gate can come while the pop is still up, so the old motion is stopped and the pose
    // reset. The fades run on the pill, the caption and the mark as their own targets, so each is
    // stopped separately below.
    orbit::Tweens::Kill(t);
    pop->SetActive(true);
    t->SetLocalPosition(popHome_);
    t->SetLocalScale(orbit::Vector3(0.4f));
    // White on the stat's colour: it reads over any track and theme.
    if (pill) {
        orbit::Tweens::Kill(pill);
        pill->color = {color.r, color.g, color.b, 0.92f};
        // Starts at 0.75 s and ends at 1.05 s, exactly when the rise ends and the pop is switched
        // off, so it has faded out before it disappears. The caption and the mark use the same
        // times, and a change to one has to be made to all.
        orbit::Tweens::Fade(pill, 0.0f, 0.3f).SetDelay(0.75f);
    }
    if (caption) {
        orbit::Tweens::Kill(caption);
        caption->text = text;
        caption->color = orbit::Color::white();
        orbit::Tweens::Fade(caption, 0.0f, 0.3f).SetDelay(0.75f);
    }
    if (mark) {
        orbit::Tweens::Kill(mark);
        mark->sprite = icon;
        mark->color = orbit::Color::white();
        orbit::Tweens::Fade(mark, 0.0f, 0.3f).SetDelay(0.75f);
    }
    // OutBack runs a little past 1 before it settles, which makes the pop spring open from 0.4.
    orbit::Tweens::Scale(t, 1.0f, 0.28f).SetEase(orbit::Ease::OutBack);
    Ref<GameObject> handle(pop);
    orbit::Tweens::LocalMoveY(t, popHome_.y + kPopRise, 1.05f)
        .SetEase(orbit::Ease::OutCubic)
        .OnComplete([handle] {
            if (handle)
                handle->SetActive(false);
        });
}

void EX_GameManager::FlashDamage() {
    // Flash replaces the colour's own alpha with the last argument, so the 1 in the braces has no
    // effect. At 0.38 a hit shows more strongly than a gate's 0.22.
    Flash(ScreenFlash.get(), {1, 0.29f, 0.36f, 1}, 0.38f);
}
