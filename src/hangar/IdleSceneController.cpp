/*
 * Moves the hangar's gems between the scene and two stored lists, one for the pool and one for the
 * slots. Awake registers the controller and normalises the store, then Start spawns gems from the
 * lists. From then on the scene is the source: SaveGems rebuilds both lists from the objects under
 * the pool parent and the slot anchors. Code that changes a gem's level or place must therefore
 * save afterwards, and loading must not save before both lists have been read.
 */
#include "hangar/IdleSceneController.h"

#include <algorithm>

#include "director/EX_GameManager.h"
#include "framework/Keys.h"
#include "framework/StoredList.h"
#include "hangar/Gem.h"
#include "hangar/HintHand.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "platform/tween/DelayedCalls.h"
#include "platform/tween/Tweens.h"

using orbit::GameObject;
using orbit::Store;
using orbit::Transform;
using orbit::Vector3;

// ---- Stored lists -------------------------------------------------------------------------

std::string IdleSceneController::GemsInPool() const {
    // Reads the store, not the mirror field, so a write made elsewhere is seen.
    return std::string(Store::Current().GetString(Keys::GemsInPool, Keys::GemsInPoolDefault));
}

void IdleSceneController::SetGemsInPool(const std::string& value) {
    Store::Current().SetString(Keys::GemsInPool, value);
    _gemsInPool = value;
}

std::string IdleSceneController::GemsInSlot() const {
    return std::string(Store::Current().GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault));
}

void IdleSceneController::SetGemsInSlot(const std::string& value) {
    Store::Current().SetString(Keys::GemsInSlot, value);
    _gemsInSlot = value;
}

// Sums the levels in the stored slot list, so pool gems, overflow gems and unsaved scene changes
// do not count. Slots holding 3, 0 and 2 give 5.
int IdleSceneController::TotalGemValueCount() const {
    const StoredList::SlotLevels read = StoredList::ReadSlotLevels(
        Keys::GemsInSlot, GemsInSlot(), Keys::GemSlotCount, MaxGemLevel());
    int total = 0;
    for (int level : read.slots)
        total += level;
    return total;
}

int IdleSceneController::MaxGemLevel() const {
    const Gem* gem = GemTemplate ? GemTemplate->GetComponent<Gem>() : nullptr;
    // Without a template or visuals there is no cap. Returning 0 instead would give ClampedLevel
    // an upper bound below its lower one, which std::clamp does not allow.
    return gem && gem->MaxLevel() > 0 ? gem->MaxLevel() : INT32_MAX;
}

Gem* IdleSceneController::draggingGem() const {
    return _draggingGem.get();
}

int IdleSceneController::ClampedLevel(int level) const {
    return std::clamp(level, 1, MaxGemLevel());
}

// ---- Steps --------------------------------------------------------------------------------

void IdleSceneController::Awake() {
    // Gems reach this controller through the director to learn which of them is being dragged.
    if (EX_GameManager* director = EX_GameManager::Instance())
        director->idleSceneController = this;
    // Writes back what was read, defaults included, which fills both mirrors.
    SetGemsInPool(GemsInPool());
    SetGemsInSlot(GemsInSlot());
    _gemLayerIndex = orbit::LayerMask::NameToLayer("Gem");
    _poolLayerIndex = orbit::LayerMask::NameToLayer("Pool");
    _groundLayerIndex = orbit::LayerMask::NameToLayer("Ground");
    _slotLayerIndex = orbit::LayerMask::NameToLayer("Slot");
}

void IdleSceneController::Start() {
    // Gems are spawned before either delayed call is scheduled, so both find the loaded gems in
    // the scene.
    LoadGems();
    SetShip();
    if (Store::Current().GetInt(Keys::NewPlanet, Keys::NewPlanetDefault) == 1)
        orbit::Invoke(this, &IdleSceneController::NewPlanetGem, 0.01f);
    // The hint points at the gems once they have settled in the pool.
    orbit::Invoke(this, &IdleSceneController::UpdateHint, 1.0f);
}

void IdleSceneController::Update() {
    DebugKeys();
    PointerInput();
    UpdateHighlight();
}

// ---- Spawning, loading, saving ------------------------------------------------------------

void IdleSceneController::AddGemToPool(int Level, bool isBought) {
    // Spawns a gem at a random spot above the pool and lets it fall. A bought gem also grows in
    // and is saved at once; a loaded one keeps the template's scale.
    if (!GemTemplate || !GemsParent) {
        orbit::Log::Error("[IdleSceneController] GemTemplate or GemsParent is not set; no gem");
        return;
    }
    const float x = orbit::Random::Range(_gemSpawnXMin, _gemSpawnXMax);
    const float z = orbit::Random::Range(_gemSpawnZMin, _gemSpawnZMax);
    GameObject* go = orbit::Instantiate(GemTemplate.get(), GemsParent.get());
    go->name = "Gem" + std::to_string(++_gemSerial);  // unique, so scripts can name each gem
    go->SetActive(true);
    Transform* t = go->transform();
    if (isBought) {
        t->SetLocalScale(Vector3(0.05f));
        // Grows to an absolute scale of 0.4, passing it slightly before settling because of the
        // OutBack ease.
        orbit::Tweens::Scale(t, 0.4f, 0.2f).SetEase(orbit::Ease::OutBack);
    }
    t->SetLocalPosition({x, 0.85f, z});
    Gem* gem = go->GetComponent<Gem>();
    // Setting the field is enough here: Gem::Start shows the matching visual and number.
    gem->GemLevel = ClampedLevel(Level);
    if (auto* body = go->GetComponent<orbit::Rigidbody>())
        body->isKinematic = false;
    if (auto* collider = go->GetComponent<orbit::Collider>())
        collider->SetEnabled(true);
    gem->inPool = true;
    gem->inSlot = false;
    // 0 is also the first slot's index, so inSlot, not SlotID, tells whether a gem sits in a slot.
    gem->SlotID = 0;
    // LoadGems passes false because it adds pool gems before it reads the slot list; a save in
    // between would overwrite that list with empty slots.
    if (isBought)
        SaveGems();
}

void IdleSceneController::AddGemToSlot(int SlotID, int Level, bool save) {
    // An invalid index or a missing anchor creates nothing, so a caller that has removed the gem
    // from elsewhere must not count on it being placed.
    if (!GemTemplate || SlotID < 0 || SlotID >= int(Slots.size()) || !Slots[SlotID]) {
        orbit::Log::Error("[IdleSceneController] no template or slot anchor " +
                          std::to_string(SlotID) + "; the gem stays out");
        return;
    }
    GameObject* go = orbit::Instantiate(GemTemplate.get(), Slots[SlotID].get());
    go->name = "Gem" + std::to_string(++_gemSerial);
    go->SetActive(true);
    Gem* gem = go->GetComponent<Gem>();
    gem->GemLevel = ClampedLevel(Level);
    if (auto* body = go->GetComponent<orbit::Rigidbody>())
        body->isKinematic = true;
    if (auto* collider = go->GetComponent<orbit::Collider>())
        collider->SetEnabled(true);
    gem->inPool = false;
    gem->inSlot = true;
    gem->SlotID = SlotID;
    // The gem is a child of the anchor, so the local origin is the anchor's own position.
    go->transform()->SetLocalPosition({0, 0, 0});
    if (save)
        SaveGems();
}

// The stored lists come from the settings file, which can be damaged outside the game: the
// readers skip or clamp what they cannot use, and a gem listed past the last slot joins the
// pool, so every readable gem is kept and the next save writes well-formed lists.
void IdleSceneController::LoadGems() {
    const int maxLevel = MaxGemLevel();
    for (int level : StoredList::ReadGemLevels(Keys::GemsInPool, GemsInPool(), maxLevel))
        AddGemToPool(level, false);
    const std::string slots = GemsInSlot();
    // A list equal to the default spawns nothing and is not parsed.
    if (slots != Keys::GemsInSlotDefault) {
        const StoredList::SlotLevels read =
            StoredList::ReadSlotLevels(Keys::GemsInSlot, slots, Keys::GemSlotCount, maxLevel);
        for (int i = 0; i < int(read.slots.size()); ++i) {
            // Empty slots must be skipped here: AddGemToSlot raises levels below 1 to 1, so a 0
            // would become a real gem.
            if (read.slots[i] != 0)
                AddGemToSlot(i, read.slots[i], false);
        }
        // These gems enter the stored pool list only with the next save; until then the slot list
        // still holds them.
        for (int level : read.overflow)
            AddGemToPool(level, false);
    }
    CheckEvolveBtn();
}

// Rebuilds both lists from the scene, ignoring what was stored before. The pool list follows the
// order of the parent's children, the slot list that of the anchors.
void IdleSceneController::SaveGems() {
    std::vector<std::int32_t> pool;
    if (GemsParent) {
        for (Transform* child : GemsParent->children()) {
            const Gem* gem = child->gameObject()->GetComponent<Gem>();
            // Being a child of the pool parent is not enough: a gem whose inPool flag is off is
            // left out of the list.
            if (gem && gem->inPool)
                pool.push_back(gem->GemLevel);
        }
    }
    SetGemsInPool(StoredList::Join(pool));
    std::vector<std::int32_t> slots;
    for (const auto& anchor : Slots) {
        // The search includes inactive objects, so a hidden gem still counts as occupying its
        // slot.
        const Gem* gem = anchor ? anchor->gameObject()->GetComponentInChildren<Gem>(true) : nullptr;
        // Every anchor adds an entry, even an unset one, because position is the slot index: a
        // level 3 gem in the second of three slots gives "0,3,0".
        slots.push_back(gem ? gem->GemLevel : 0);
    }
    SetGemsInSlot(StoredList::Join(slots));
    // Comes after both writes, since TotalGemValueCount reads the stored slots and would otherwise
    // give the old sum.
    CheckEvolveBtn();
}

// ---- Fields ---------------------------------------------------------------------------------

void IdleSceneController::fields(orbit::FieldVisitor& v) {
    // The two mirrors show the last lists written through the setters; changing them here does not
    // change the store.
    v("_gemsInPool", _gemsInPool);
    v("_gemsInSlot", _gemsInSlot);
    v("Slots", Slots);
    v("_hold", _hold);
    v("_draggingGem", _draggingGem);
    v("_rayCam", _rayCam);
    v("_gemLayer", _gemLayer);
    v("_dropLayers", _dropLayers);
    v("ShipList", ShipList);
    v("SlotList", SlotList);
    v("GemsParent", GemsParent);
    v("GemTemplate", GemTemplate);
    v("_gemSpawnXMin", _gemSpawnXMin);
    v("_gemSpawnXMax", _gemSpawnXMax);
    v("_gemSpawnZMin", _gemSpawnZMin);
    v("_gemSpawnZMax", _gemSpawnZMax);
    v("EvolveBtn", EvolveBtn);
    v("EvolveBarSlider", EvolveBarSlider);
    v("EvolveBarText", EvolveBarText);
    v("EvolveParticlePos", EvolveParticlePos);
    v("LiftHeight", LiftHeight);
    v("DragModelLift", DragModelLift);
    v("DropHighlight", DropHighlight);
    v("MessageText", MessageText);
    v("MessageSeconds", MessageSeconds);
    v("DragHint", DragHint);
}

void IdleSceneController::methods(orbit::MethodVisitor& m) {
    // A call by name takes the same arguments as one from code, so isBought also decides here
    // whether the new gem is saved.
    m("AddGemToPool", this, &IdleSceneController::AddGemToPool);
    m("SaveGems", this, &IdleSceneController::SaveGems);
    m("CheckEvolveBtn", this, &IdleSceneController::CheckEvolveBtn);
    m("EvolveShip", this, &IdleSceneController::EvolveShip);
    m("TotalGemValueCount", this, &IdleSceneController::TotalGemValueCount);
}
