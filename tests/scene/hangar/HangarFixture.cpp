/*
 * Builds a playable hangar in code, drives it with simulated touches and reads back where the gems
 * ended up. A test first writes its starting values to the store, then calls BuildScene, which
 * wires the managers, the pool, the slots and the panel while they are inactive, wakes them and
 * runs one frame. From then on each touch helper queues a contact and steps the engine, so the
 * effect of a frame is visible when the helper returns. The queries look at the live scene graph
 * and the store, not at copies kept here, and the scene pointers are valid only between BuildScene
 * and TearDown.
 */
#include "scene/hangar/HangarFixture.h"

#include <cmath>

#include "director/EX_TimeManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/DPManager.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runner/PlayerController.h"
#include "services/CheatManager.h"

namespace hangartest {

using namespace orbit;

namespace {

// The position is the centre of the box, so its top lies half the height above it. The layer name
// matters because the hangar's drop mask is built from the same names.
GameObject* StaticBox(const std::string& name, const char* layer, const Vector3& at,
                      const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer(layer);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

// The RectTransform is handed over at creation so that the node has it as its transform from the
// start.
GameObject* UiNode(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent, std::make_unique<RectTransform>());
}

Text* UiLabel(const std::string& name, Transform* parent) {
    return UiNode(name, parent)->AddComponent<Text>();
}

}  // namespace

// State shared between tests is put back to a known start. The fixed screen size keeps pixel
// positions repeatable, the fixed seed does the same for random choices, and the cleared log stops
// Log::Contains from matching a message of an earlier test.
void HangarFixture::SetUp() {
    Engine::Get().Reset();
    Store::Install(nullptr);
    Haptics::Reset();
    Input::Reset();
    Screen::SetSize(1080, 1920);
    Random::InitState(7);
    Log::ClearCapture();
}

void HangarFixture::TearDown() {
    Input::Reset();
    Engine::Get().Reset();
}

void HangarFixture::BuildScene() {
    managers = GameObject::Create("Managers");
    // The object stays inactive while components are added and their lists filled, so the managers
    // wake with complete data instead of empty lists.
    managers->SetActive(false);
    director = managers->AddComponent<EX_GameManager>();
    managers->AddComponent<DPManager>();
    auto* pool = managers->AddComponent<ObjectPool>();
    auto* particles = managers->AddComponent<ParticleManager>();
    managers->AddComponent<EX_CurrencyManager>();
    upgrades = managers->AddComponent<EX_IncrementalManager>();
    managers->AddComponent<CheatManager>();
    GameObject::Create("Time Manager")->AddComponent<EX_TimeManager>();

    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    // Each effect is registered twice, with the pool and with the particle manager. The
    // conditional below selects the member itself, so the assignment writes to one of the two
    // fields.
    for (const char* name : {"MergeParticle", "EvolveParticle"}) {
        GameObject* effect = GameObject::Create(name, templates->transform());
        effect->AddComponent<ParticleSystem>()->playOnAwake = false;
        pool->objectsToPool.push_back({effect, 2});
        (std::string(name) == "MergeParticle" ? particles->MergeParticle
                                              : particles->EvolveParticle) = effect;
    }
    GameObject* gemTemplate = Prefabs::Create("Gem", templates->transform());

    GameObject* ship = Prefabs::Create("Ship");
    ship->transform()->SetPosition({0, 30, 30});  // out of the way of the casts
    director->player = ship->GetComponent<PlayerController>();
    // A test that needs other requirements must change evolveReqs before BuildScene, because they
    // are copied to the ship here.
    director->player->EvolveReqList = evolveReqs;

    // Straight down on the pool, so screen x follows world x and screen y world z.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
    // With a vertical angle of 60 degrees at height 9, the view reaches 9 x tan 30 = 5.2 up and
    // down and, at 1080 by 1920, about 2.9 to each side. The outer slot centres at x = -2.5 and
    // 2.5 are therefore on screen.
    camera->fieldOfView = 60;
    cameraObject->transform()->SetPosition({0, 9, 0});
    cameraObject->transform()->SetEulerAngles({90, 0, 0});

    // The ground's top is at -0.5 and the pool floor's at 0, so a ray from above meets the pool
    // first wherever the two overlap.
    ground = StaticBox("Ground", "Ground", {0, -0.6f, 0}, {20, 0.2f, 20});
    poolFloor = StaticBox("PoolFloor", "Pool", {0, -0.1f, -1.75f}, {3.8f, 0.2f, 2.4f});
    GameObject* gems = GameObject::Create("Gems");

    GameObject* hangarObject = GameObject::Create("Hangar");
    hangarObject->SetActive(false);
    hangar = hangarObject->AddComponent<IdleSceneController>();
    slots.clear();
    // The slots' centres run from x = -2.5 to 2.5 in steps of 1, leaving gaps of 0.2 between boxes
    // 0.8 wide. The index in slots and in hangar->Slots is the same, and tests compare it with a
    // gem's SlotID.
    for (int i = 0; i < 6; ++i) {
        GameObject* anchor = StaticBox("Slot" + std::to_string(i), "Slot",
                                       {-2.5f + float(i), 0.1f, 2.0f}, {0.8f, 0.2f, 0.8f});
        // As a trigger the anchor does not push gems away physically.
        anchor->GetComponent<BoxCollider>()->isTrigger = true;
        slots.push_back(anchor->transform());
        hangar->Slots.emplace_back(anchor->transform());
    }
    hangar->_rayCam = camera;
    hangar->_gemLayer = LayerMask::GetMask({"Gem"});
    hangar->_dropLayers = LayerMask::GetMask({"Gem", "Pool", "Ground", "Slot"});
    // SlotList gets one frame for each ship, so an index valid in ShipList is valid there too.
    hangar->ShipList = director->player->ShipList;
    for (size_t i = 0; i < hangar->ShipList.size(); ++i)
        hangar->SlotList.emplace_back(GameObject::Create("SlotFrame" + std::to_string(i)));
    hangar->GemsParent = gems->transform();
    hangar->GemTemplate = gemTemplate;
    hangar->EvolveParticlePos = GameObject::Create("EvolvePos")->transform();

    GameObject* canvas = UiNode("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    GameObject* bar = UiNode("EvolveBar", canvas->transform());
    auto* fill = bar->AddComponent<Image>();
    fill->type = ImageType::Filled;
    hangar->EvolveBarSlider = fill;
    GameObject* evolveBtn = UiNode("EvolveBtn", canvas->transform());
    hangar->EvolveBtn = evolveBtn;
    hangar->MessageText = UiLabel("Message", canvas->transform());
    hangar->MessageText->gameObject()->SetActive(false);
    GameObject* hand = UiNode("Hand", canvas->transform());
    hint = hand->AddComponent<HintHand>();
    hand->SetActive(false);
    hangar->DragHint = hint;

    // AddOre at 100 + 50 a purchase; Evolve at 300, then EvolveCosts by ship index.
    GameObject* panel = UiNode("Incrementals", canvas->transform());
    upgrades->IncrementalButtons = panel->transform();
    // The "Evolve" group hangs under the evolve button, so hiding that button hides its price and
    // controls as well, while "AddOre" stays on the panel. Evolve's increment is 0 because its
    // later prices come from EvolveCosts.
    for (const char* id : {"AddOre", "Evolve"}) {
        Transform* parent =
            std::string(id) == "Evolve" ? evolveBtn->transform() : panel->transform();
        GameObject* group = UiNode(std::string(id), parent);
        EX_IncrementalManager::Incremental inc;
        inc.ID = id;
        inc.baseCost = std::string(id) == "AddOre" ? 100 : 300;
        inc.increment = std::string(id) == "AddOre" ? 50 : 0;
        inc.EnabledBtn = UiNode("Buy", group->transform());
        inc.DisableBtn = UiNode("Disabled", group->transform());
        inc.RwBtn = UiNode("Reward", group->transform());
        inc.LevelText = UiLabel("Level", group->transform());
        inc.CostText = UiLabel("Cost", group->transform());
        upgrades->IncrementalList.push_back(inc);
    }
    upgrades->EvolveCosts = {500, 900, 1500, 2400, 3600};

    // The managers wake before the hangar, which relies on them, and the first frame runs only
    // when both are active.
    managers->SetActive(true);
    hangarObject->SetActive(true);
    Step();
}

void HangarFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Get().Frame(kDt);
}

void HangarFixture::StepSeconds(float seconds) {
    // Part of a frame counts as a whole one: 0.01 s is 0.6 of a frame and runs 1. The small
    // subtraction keeps rounding from adding a frame, as when a quotient meant to be 9 comes out
    // slightly above it.
    Step(int(std::ceil(seconds / kDt - 1e-4f)));
}

Vector2 HangarFixture::ScreenOf(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void HangarFixture::Press(Vector2 at, int id) {
    Input::QueueContactDown(id, at);
    Step();
}

// The start is read once, before any step, so the finger moves in equal parts and ends exactly on
// the target: over 100 pixels in 10 frames, the third frame is at 30. If the finger is not down,
// start and target coincide and every move is sent to the target.
void HangarFixture::MoveTo(Vector2 to, int frames, int id) {
    const Touch* current = nullptr;
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == id)
            current = &t;
    }
    const Vector2 from = current ? current->position : to;
    for (int i = 1; i <= frames; ++i) {
        Input::QueueContactMove(id, from + (to - from) * (float(i) / float(frames)));
        Step();
    }
}

void HangarFixture::Release(int id) {
    Input::QueueContactUp(id);
    Step();
}

// With the default arguments this takes 1 + 10 + 1 frames for the gesture and 60 more to settle.
void HangarFixture::Drag(Vector2 from, Vector2 to, float settleSeconds) {
    Press(from);
    MoveTo(to);
    Release();
    StepSeconds(settleSeconds);
}

std::vector<Gem*> HangarFixture::PoolGems() const {
    std::vector<Gem*> gems;
    for (Transform* child : hangar->GemsParent->children()) {
        Gem* gem = child->gameObject()->GetComponent<Gem>();
        // A gem marked for destruction can still be a child until the frame ends, and counting it
        // would report a gem that has just been used up.
        if (gem && !gem->gameObject()->isDestroying())
            gems.push_back(gem);
    }
    return gems;
}

// The slot must be 0 to 5, as it is not checked. Inactive gems are found too, and null means an
// empty slot.
Gem* HangarFixture::SlotGem(int slot) const {
    return slots[slot]->gameObject()->GetComponentInChildren<Gem>(true);
}

std::string HangarFixture::Stored(const char* key) const {
    // The fallback text tells a key that was not written from one holding an empty string, which
    // is how an empty pool is saved.
    return std::string(Store::Current().GetString(key, "(absent)"));
}

}  // namespace hangartest
