// The ship line in the hangar: the model and slot frame of the stored ship index, the evolve bar
// and button, evolving, the planet gem, the first-visit drag hint and the debug keys.
//
// The line is bounded by the ship models: at the last model the bar stays full, the evolve
// button stays hidden, and neither an evolution nor the S key moves past it.

#include <algorithm>

#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "economy/EX_IncrementalManager.h"
#include "framework/Keys.h"
#include "framework/ParticleManager.h"
#include "framework/StoredList.h"
#include "hangar/Gem.h"
#include "hangar/HintHand.h"
#include "hangar/IdleSceneController.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"

using orbit::Store;

namespace {

const std::vector<int>* EvolveReqList() {
    const EX_GameManager* director = EX_GameManager::Instance();
    return director && director->player ? &director->player->EvolveReqList : nullptr;
}

}  // namespace

int IdleSceneController::ShipIndex() const {
    return Store::Current().GetInt(Keys::ShipIndex, Keys::ShipIndexDefault);
}

void IdleSceneController::SetShip() {
    for (const auto& ship : ShipList) {
        if (ship)
            ship->SetActive(false);
    }
    for (const auto& frame : SlotList) {
        if (frame)
            frame->SetActive(false);
    }
    const int index = ShipIndex();
    if (index >= 0 && index < int(ShipList.size()) && ShipList[index])
        ShipList[index]->SetActive(true);
    if (index >= 0 && index < int(SlotList.size()) && SlotList[index])
        SlotList[index]->SetActive(true);
}

void IdleSceneController::CheckEvolveBtn() {
    const int total = TotalGemValueCount();
    const int index = ShipIndex();
    const std::vector<int>* reqs = EvolveReqList();
    const bool hasNext = index + 1 < ShipCount();
    const bool hasReq = reqs && index >= 0 && index < int(reqs->size());
    if (hasNext && !hasReq)
        orbit::Log::Warning("[IdleSceneController] EvolveReqList has no entry for ship " +
                            std::to_string(index) + "; the ship cannot evolve");
    const int req = hasReq ? (*reqs)[index] : 0;
    if (EvolveBarSlider) {
        const float fill = !hasNext ? 1.0f : (req > 0 ? float(total) / float(req) : 0.0f);
        EvolveBarSlider->SetFillAmount(fill);
    }
    if (EvolveBarText) {
        const std::string text =
            !hasNext ? "MAX" : std::to_string(total) + " / " + std::to_string(req);
        if (EvolveBarText->text != text)
            EvolveBarText->text = text;
    }
    if (EvolveBtn)
        EvolveBtn->SetActive(hasNext && hasReq && total >= req);
    if (EX_IncrementalManager* upgrades = EX_IncrementalManager::Instance())
        upgrades->SetIncrementalButtons();
}

void IdleSceneController::EvolveShip() {
    const int index = ShipIndex();
    if (index + 1 >= ShipCount()) {
        orbit::Log::Warning("[IdleSceneController] ship " + std::to_string(index) +
                            " is the last model; no evolution");
        CheckEvolveBtn();
        return;
    }
    Store::Current().SetInt(Keys::ShipIndex, index + 1);
    if (!ShipList.empty() && ShipList[0] && ShipList[0]->transform()->parent()) {
        orbit::Transform* holder = ShipList[0]->transform()->parent();
        orbit::Tweens::Complete(holder);
        orbit::Tweens::Scale(holder, orbit::Vector3(0.1f), 0.1f)
            .SetRelative()
            .SetLoops(2, orbit::LoopType::Yoyo);
    }
    orbit::Ref<IdleSceneController> self(this);
    EX_TimeManager::CallAfter(0.1f, [self] {
        if (!self)
            return;
        self->SetShip();
        ParticleManager* particles = ParticleManager::Instance();
        if (particles && self->EvolveParticlePos)
            particles->InsParticle(particles->EvolveParticle.get(),
                                   self->EvolveParticlePos->position(), 2.0f);
    });
    CheckEvolveBtn();
}

// A new planet grants one gem of the planet count, when the player holds an odd number of gems
// of that level, so that their number becomes even.
void IdleSceneController::NewPlanetGem() {
    const int p = Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    int count = 0;
    const std::string pool = GemsInPool();
    if (!pool.empty()) {
        for (const std::string& entry : StoredList::Split(pool)) {
            orbit::Log::Info(entry);
            if (StoredList::ParseEntry(entry) == p)
                ++count;
        }
    }
    const std::string slots = GemsInSlot();
    if (slots != Keys::GemsInSlotDefault) {
        for (const std::string& entry : StoredList::Split(slots)) {
            orbit::Log::Info(entry);
            if (StoredList::ParseEntry(entry) == p)
                ++count;
        }
    }
    // The grant is saved at once: the flag is cleared now, so a gem left for the next save would
    // be lost for good by a player who goes straight to the run.
    if (count % 2 == 1) {
        AddGemToPool(p, false);
        SaveGems();
    }
    Store::Current().SetInt(Keys::NewPlanet, 0);
    UpdateHint();
}

void IdleSceneController::DebugKeys() {
    using orbit::KeyCode;
    static constexpr KeyCode kLevelKeys[] = {
        KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
        KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9, KeyCode::Alpha0};
    for (int i = 0; i < 10; ++i) {
        if (orbit::Input::GetKeyDown(kLevelKeys[i]))
            AddGemToPool(i + 1, true);
    }
    if (orbit::Input::GetKeyDown(KeyCode::S)) {
        const int index = ShipIndex();
        if (index + 1 < ShipCount())
            Store::Current().SetInt(Keys::ShipIndex, index + 1);
        SetShip();
    }
}

// ---- First-visit drag hint ------------------------------------------------------------------

// On a visit with two equal gems, or a gem and an empty slot, the hand shows the drag from one
// to the other until the player has dropped a gem once.
void IdleSceneController::UpdateHint() {
    HintHand* hint = DragHint.get();
    if (!hint)
        return;
    const bool done = Store::Current().GetInt(Keys::HintDragDone, Keys::HintDragDoneDefault) == 1;
    if (done || _draggingGem || !_rayCam) {
        hint->Stop();
        return;
    }
    std::vector<Gem*> gems;
    if (GemsParent) {
        for (orbit::Transform* child : GemsParent->children()) {
            Gem* gem = child->gameObject()->GetComponent<Gem>();
            if (gem && gem->inPool && !gem->gameObject()->isDestroying())
                gems.push_back(gem);
        }
    }
    orbit::Transform* from = nullptr;
    orbit::Transform* to = nullptr;
    for (size_t i = 0; i < gems.size() && !to; ++i) {
        for (size_t j = i + 1; j < gems.size() && !to; ++j) {
            if (gems[i]->GemLevel == gems[j]->GemLevel) {
                from = gems[i]->transform();
                to = gems[j]->transform();
            }
        }
    }
    if (!to && !gems.empty()) {
        for (const auto& anchor : Slots) {
            if (anchor && !anchor->gameObject()->GetComponentInChildren<Gem>(true)) {
                from = gems[0]->transform();
                to = anchor.get();
                break;
            }
        }
    }
    if (!to) {
        hint->Stop();
        return;
    }
    const auto screen = [this](orbit::Transform* t) {
        const orbit::Vector3 p = _rayCam->WorldToViewportPoint(t->position());
        return orbit::Vector2(p.x, p.y);
    };
    hint->Play({screen(from), screen(to)});
}

void IdleSceneController::MarkHintDone() {
    if (Store::Current().GetInt(Keys::HintDragDone, Keys::HintDragDoneDefault) != 1)
        Store::Current().SetInt(Keys::HintDragDone, 1);
}
