/*
 * Runs a cargo planet from set-up to burst. Start raises the health and then picks the shape,
 * which fixes the cell list and the renderer that later hits work on. Hit pulses those cells,
 * lowers the health and then either drops a few random cells or calls Explode, which hands over
 * the whole list once. After the burst, exploded_ turns further hits away. Contact with a ship
 * only disables the collider and sinks the planet, leaving health and cells alone.
 */
#include "track/PlanetBehaviour.h"

#include <algorithm>
#include <cmath>

#include "director/EX_GameManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/Keys.h"
#include "framework/StoredList.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "track/GateWall.h"

using orbit::GameObject;
using orbit::Ref;

namespace {
constexpr int kBulletSlots = 4;
}

// ---- Start-up and health ------------------------------------------------------------------

void PlanetBehaviour::Start() {
    // The manager's event can fire after this planet is gone, so the listener goes through a
    // handle and tests it.
    Ref<PlanetBehaviour> self(this);
    EX_GameManager::Instance()->SetCollectablesHealth.AddListener([self] {
        if (self)
            self->SetHealth();
    });
    SetHealth();
    PickShape();
}

void PlanetBehaviour::PickShape() {
    ShapeIndex = orbit::Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    if (ShapeList.empty()) {
        orbit::Log::Warning("[PlanetBehaviour] '" + gameObject()->path() +
                            "' has no shapes; it shows nothing and drops no cells");
        return;
    }
    // ShapeIndex keeps the stored index and only the shown one is limited: index 7 with five
    // shapes shows shape 4. The list must not be empty here, or the upper bound would be -1.
    int shown = std::clamp(ShapeIndex, 0, int(ShapeList.size()) - 1);
    if (shown != ShapeIndex) {
        // Past the last planet the last shape stays: the game has no planets beyond its list.
        orbit::Log::Info("[PlanetBehaviour] '" + gameObject()->path() + "' has no shape " +
                         std::to_string(ShapeIndex) + "; showing shape " + std::to_string(shown));
    }
    CurrentShape = ShapeList[shown];
    // Cleared first, so a shape without a renderer does not leave Hit working on an earlier one.
    currentShapeParentRenderer = nullptr;
    if (GameObject* parent = CurrentShape.ShapeParent.get()) {
        auto* own = parent->GetComponent<orbit::MeshRenderer>();
        currentShapeParentRenderer =
            own ? own : parent->GetComponentInChildren<orbit::MeshRenderer>(true);
    }
    for (const Planet& shape : ShapeList) {
        if (shape.ShapeParent)
            shape.ShapeParent->SetActive(false);
    }
    if (CurrentShape.ShapeParent)
        CurrentShape.ShapeParent->SetActive(true);
    if (CurrentShape.ShapeParts.empty())
        orbit::Log::Warning("[PlanetBehaviour] '" + gameObject()->path() + "' shape " +
                            std::to_string(shown) + " has no cargo cells; hits drop none");
}

// Rolls 1 to 3 for each of the four slots, times the slot's level plus one, and adds a quarter of
// the sum to the present health. Levels 0, 1, 2 and 0 with rolls 2, 1, 3 and 1 give 2 + 2 + 9 + 1
// = 14, so health 10 becomes 13.5, rounded up to 14. A second call adds to that result instead of
// starting over, and startHealth follows the latest value.
void PlanetBehaviour::SetHealth() {
    const std::vector<std::int32_t>& slots = StoredList::CurrentSlotLevels();
    int sum = 0;
    for (int i = 0; i < kBulletSlots; ++i) {
        const int value = i < int(slots.size()) ? slots[i] : 0;
        sum += orbit::Random::Range(1, 4) * (value + 1);
        orbit::Log::Info(std::to_string(value + 1));
        orbit::Log::Info("x=" + std::to_string(sum));
    }
    orbit::Log::Info("------------" + std::to_string(sum) + "------------");
    Health = std::ceil(Health + float(sum) * 0.25f);
    startHealth = Health;
    ShowHealth();
}

void PlanetBehaviour::ShowHealth() {
    if (HealthText)
        HealthText->text = EX_CurrencyManager::MoneyToText(Health, false);
}

// ---- Hits ---------------------------------------------------------------------------------

void PlanetBehaviour::Hit(float Damage) {
    if (exploded_)
        return;  // cells already on their way; a hit in the same step must not send them again
    if (currentShapeParentRenderer)
        currentShapeParentRenderer->SetEnabled(false);
    Ref<orbit::MeshRenderer> renderer = currentShapeParentRenderer;
    for (const Ref<GameObject>& part : CurrentShape.ShapeParts) {
        if (!part)
            continue;
        orbit::Transform* t = part->transform();
        // Finishes a running pulse before adding a relative one; otherwise quick hits would start
        // from a half-shrunk cell and its size would drift.
        orbit::Tweens::Complete(t);
        orbit::Tweens::Scale(t, orbit::Vector3(-0.15f), 0.1f)
            .SetRelative()
            .SetLoops(2, orbit::LoopType::Yoyo)
            .OnComplete([renderer] {
                if (renderer)
                    renderer->SetEnabled(true);
            });
    }
    // The upper bound is the present health, so negative damage cannot heal; damage 5 on health 3
    // gives 0 and the burst.
    Health = std::clamp(Health - Damage, 0.0f, Health);
    ShowHealth();
    EX_GameManager* director = EX_GameManager::Instance();
    if (Health <= 0) {
        Explode();
    } else if (!CurrentShape.ShapeParts.empty()) {
        for (int i = 0; i < kCellsPerHit; ++i) {
            // Picks may repeat a cell. A hit of 10 drops five worth 2 each.
            const int pick = orbit::Random::Range(0, int(CurrentShape.ShapeParts.size()));
            director->DropPlanetCell(CurrentShape.ShapeParts[pick].get(), true,
                                     Damage / float(kCellsPerHit));
        }
    }
    const PlayerStatManager* stats = PlayerStatManager::Instance();
    if (stats->CurrentShipCapacity == stats->MaxShipCapacity()) {
        if (PlayerController* player = director->player.get())
            player->AlertMessage("MAX CAPACITY!", {1, 0, 0, 1});
        if (director->CapacityBar) {
            orbit::Transform* bar = director->CapacityBar->transform();
            orbit::Tweens::Complete(bar);
            gatewall::Punch(bar, 0.1f, 0.1f);
        }
    }
}

void PlanetBehaviour::Explode() {
    exploded_ = true;
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
    if (HealthText) {
        if (orbit::Transform* holder = HealthText->transform()->parent())
            holder->gameObject()->SetActive(false);
    }
    EX_GameManager* director = EX_GameManager::Instance();
    for (const Ref<GameObject>& part : CurrentShape.ShapeParts) {
        if (!part)
            continue;
        // Hit has just started a pulse on these cells; it is stopped so that it does not go on
        // scaling a cell that is being dropped.
        orbit::Tweens::Kill(part->transform());
        director->DropPlanetCell(part.get(), false, 1);
    }
    if (CurrentShape.ShapeParent)
        CurrentShape.ShapeParent->SetActive(false);
}

void PlanetBehaviour::Interact() {
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
    orbit::Tweens::MoveY(transform(), -5.0f, 1.0f);
}

void PlanetBehaviour::fields(orbit::FieldVisitor& v) {
    v("ShapeList", ShapeList);
    v("CurrentShape", CurrentShape);
    v("currentShapeParentRenderer", currentShapeParentRenderer);
    v("Health", Health);
    v("HealthText", HealthText);
    v("ShapeIndex", ShapeIndex);
    v("ColorIndex", ColorIndex);
    v("PushCount", PushCount);
    v("startHealth", startHealth);
}

void PlanetBehaviour::methods(orbit::MethodVisitor& m) {
    m("Hit", this, &PlanetBehaviour::Hit);
    m("Interact", this, &PlanetBehaviour::Interact);
}
