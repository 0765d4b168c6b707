// The hangar as the player sees it from the hangar camera station: the ship on its pad with six
// slots around it (four guns, cargo, fuel; each with an icon and a label saying what it arms),
// one slot frame per ship model joining the slots to the hull, the pool tray in front of the
// ship where loose gems lie under physics, the drop highlight, and the hangar's screen controls:
// evolve bar and button, the upgrade cards, the "MAX LEVEL" message and the drag hint.
//
// Layout (world, the ship at (0, 1, 0) with its nose along +z, the camera in front of it):
//   pool      GemsParent at kPoolOrigin; the tray spans the gems' local box
//   slots     at the ship's height, beside the wings and behind the tail
//   ground    a collider on "Ground" over the pad, for refused drops

#include "app/BuildKit.h"
#include "app/scene/MainScene.h"
#include "director/EX_GameManager.h"
#include "director/EX_UIManager.h"
#include "economy/EX_CurrencyManager.h"
#include "economy/EX_IncrementalManager.h"
#include "hangar/Gem.h"
#include "hangar/HintHand.h"
#include "hangar/IdleSceneController.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "runner/PlayerController.h"

namespace scene {

using namespace orbit;
using namespace kit;

namespace {

const Color kTray{0.18f, 0.22f, 0.34f, 1};
const Color kTrayWall{0.3f, 0.55f, 0.9f, 1};
const Color kSocket{0.22f, 0.26f, 0.36f, 1};
const Color kGunColor{1, 0.8f, 0.25f, 1};
const Color kCargoColor{0.45f, 0.9f, 0.5f, 1};
const Color kFuelColor{0.35f, 0.75f, 1, 1};
const Color kPurple{0.6f, 0.35f, 0.95f, 1};
const Color kGold{1, 0.82f, 0.2f, 1};

constexpr Vector3 kPoolOrigin{0, -0.42f, 4.35f};
constexpr float kLiftHeight = 1.8f;  // above the slots, which sit at the ship's height

struct SlotSpot {
    const char* label;
    Sprite icon;
    Color color;
    Vector3 at;   // world position of the anchor
    float hullX;  // where the frame's strut meets the ship, as a share of its wing span
    float hullZ;
    // Where the label sits from the slot (x sideways, y toward the camera) and its width. The
    // guns' are narrow, the outer guns' out and back, the inner guns' forward, so that
    // neighbouring tags and rings keep apart; cargo and fuel have room for their longer words.
    Vector2 tag;
    float tagWidth;
};
// Seen from the camera in front of the ship, +x is on the left of the screen.
const SlotSpot kSlots[6] = {
    {"GUN 1", Sprite::Bolt, kGunColor, {2.1f, 0.95f, 0.35f}, 0.9f, -0.25f, {0.1f, 0.57f}, 1.12f},
    {"GUN 2", Sprite::Bolt, kGunColor, {1.25f, 0.95f, 0.85f}, 0.5f, 0.1f, {0, 0.68f}, 1.12f},
    {"GUN 3", Sprite::Bolt, kGunColor, {-1.25f, 0.95f, 0.85f}, -0.5f, 0.1f, {0, 0.68f}, 1.12f},
    {"GUN 4", Sprite::Bolt, kGunColor, {-2.1f, 0.95f, 0.35f}, -0.9f, -0.25f, {-0.1f, 0.57f}, 1.12f},
    {"CARGO", Sprite::Gem, kCargoColor, {1.0f, 0.95f, -1.45f}, 0.25f, -0.8f, {0, 0.62f}, 1.3f},
    {"FUEL", Sprite::Drop, kFuelColor, {-1.0f, 0.95f, -1.45f}, -0.25f, -0.8f, {0, 0.62f}, 1.3f},
};

GameObject* Box(const std::string& name, Transform* parent, const char* layer,
                const Vector3& localCentre, const Vector3& size, const Material* look) {
    GameObject* go =
        look ? MeshPart(name, parent, kit::SharedMesh(&Mesh::Box, size), *look, localCentre)
             : GameObject::Create(name, parent);
    if (!look)
        go->transform()->SetLocalPosition(localCentre);
    go->layer = LayerMask::NameToLayer(layer);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

// The tray: a floor on "Pool" under the gems' box, low walls that keep them in, and a rim.
Transform* BuildPool(Transform* world) {
    GameObject* parent = GameObject::Create("Gems", world);
    parent->transform()->SetPosition(kPoolOrigin);
    const float cx = 0.5f * (Gem::kPoolXMin + Gem::kPoolXMax);
    const float cz = 0.5f * (Gem::kPoolZMin + Gem::kPoolZMax);
    const float w = Gem::kPoolXMax - Gem::kPoolXMin + 0.5f;
    const float d = Gem::kPoolZMax - Gem::kPoolZMin + 0.5f;
    GameObject* tray = GameObject::Create("Pool", world);
    tray->transform()->SetPosition(kPoolOrigin);
    const Material floor = Glowing(kTray, 0.1f, "Pool Floor");
    const Material wall = Glowing(kTrayWall, 0.35f, "Pool Wall");
    Box("Floor", tray->transform(), "Pool", {cx, -0.05f, cz}, {w, 0.1f, d}, &floor);
    const float h = 0.35f;
    Box("WallNear", tray->transform(), "Default", {cx, h / 2, cz + d / 2}, {w + 0.2f, h, 0.1f},
        &wall);
    Box("WallFar", tray->transform(), "Default", {cx, h / 2, cz - d / 2}, {w + 0.2f, h, 0.1f},
        &wall);
    Box("WallLeft", tray->transform(), "Default", {cx - w / 2, h / 2, cz}, {0.1f, h, d}, &wall);
    Box("WallRight", tray->transform(), "Default", {cx + w / 2, h / 2, cz}, {0.1f, h, d}, &wall);
    return parent->transform();
}

// A socket: a plate whose collider is the drop target on "Slot", with an icon and a label.
Transform* BuildSlot(int index, Transform* world) {
    const SlotSpot& s = kSlots[index];
    GameObject* anchor = GameObject::Create("Slot" + std::to_string(index), world);
    anchor->transform()->SetPosition(s.at);
    anchor->layer = LayerMask::NameToLayer("Slot");
    auto* box = anchor->AddComponent<BoxCollider>();
    box->size = {0.62f, 0.3f, 0.62f};
    box->isTrigger = true;
    GameObject* look = GameObject::Create("Look", world);
    look->transform()->SetPosition(s.at);
    MeshPart("Plate", look->transform(), kit::SharedMesh(&Mesh::Cylinder, 0.34f, 0.08f, 32),
             Glowing(kSocket, 0.1f, "Slot Plate"), {0, -0.2f, 0});
    MeshPart("Rim", look->transform(), kit::SharedMesh(&Mesh::Torus, 0.34f, 0.035f, 40, 8),
             Glowing(s.color, 0.7f, "Slot Rim " + std::to_string(index)), {0, -0.16f, 0});
    // The tag faces the camera, which looks back at the ship from in front and above: the icon
    // at its left end, the label filling the rest.
    const float w = s.tagWidth;
    GameObject* canvas =
        WorldCanvas("Tag", look->transform(), {s.tag.x, -0.05f, s.tag.y}, {w, 0.4f});
    canvas->transform()->SetLocalEulerAngles({46, 180, 0});
    AddImage(UiObject("Back", canvas->transform(), kCentre, {0, 0}, {w - 0.04f, 0.38f}),
             {0.02f, 0.03f, 0.08f, 0.75f}, Sprite::RoundedRect, 0.004f);
    AddImage(UiObject("Icon", canvas->transform(), {0, 0.5f}, {0.17f, 0}, {0.26f, 0.26f}), s.color,
             s.icon);
    AddText(UiObject("Label", canvas->transform(), kCentre, {0.14f, 0}, {w - 0.36f, 0.34f}),
            s.label, 0.28f, s.color, Lines::One);
    return anchor->transform();
}

// One frame per ship model: struts from each slot to the hull, sized to that model's wings.
GameObject* BuildSlotFrame(int shipIndex, Transform* world) {
    GameObject* frame = GameObject::Create("SlotFrame" + std::to_string(shipIndex), world);
    const float span = (0.7f + 0.08f * float(shipIndex)) * (0.85f + 0.1f * float(shipIndex));
    const Material strut = Glowing({0.55f, 0.6f, 0.75f, 1}, 0.2f, "Slot Strut");
    std::vector<BoxSpec> boxes;
    for (const SlotSpot& s : kSlots) {
        const Vector3 hull(s.hullX * span, 0.95f, s.hullZ);
        const Vector3 mid = (hull + s.at) * 0.5f;
        const Vector3 d = s.at - hull;
        // Axis-aligned struts, one along x and one along z, meeting under the slot.
        boxes.push_back({{mid.x, 0.78f, hull.z}, {std::abs(d.x) + 0.06f, 0.06f, 0.06f}});
        boxes.push_back({{s.at.x, 0.78f, mid.z}, {0.06f, 0.06f, std::abs(d.z) + 0.06f}});
    }
    MeshPart("Struts", frame->transform(), MergedBoxes(boxes, "Slot Struts"), strut);
    frame->SetActive(false);
    return frame;
}

}  // namespace

void BuildHangarWorld(MainSceneParts& parts) {
    GameObject* world = GameObject::Find("Hangar World", true);
    if (!world) {
        Log::Error("[scene] no Hangar World group; the hangar is not built");
        return;
    }
    GameObject* hangarObject = GameObject::Create("Hangar");
    hangarObject->SetActive(false);
    auto* hangar = hangarObject->AddComponent<IdleSceneController>();
    parts.hangar = hangarObject;
    Transform* w = world->transform();

    Box("GroundCollider", w, "Ground", {0, -0.5f, 0}, {16, 0.1f, 16}, nullptr);
    hangar->GemsParent = BuildPool(w);
    for (int i = 0; i < 6; ++i)
        hangar->Slots.emplace_back(BuildSlot(i, w));
    if (parts.director->player) {
        hangar->ShipList = parts.director->player->ShipList;
        for (int i = 0; i < int(hangar->ShipList.size()); ++i)
            hangar->SlotList.emplace_back(BuildSlotFrame(i, w));
    }
    GameObject* particlePos = GameObject::Create("EvolveParticlePos", w);
    particlePos->transform()->SetPosition({0, 1, 0});
    hangar->EvolveParticlePos = particlePos->transform();

    GameObject* highlight =
        MeshPart("DropHighlight", w, kit::SharedMesh(&Mesh::Torus, 0.42f, 0.05f, 40, 8),
                 Unlit({1, 1, 1, 0.9f}, "Drop Highlight"));
    highlight->SetActive(false);
    hangar->DropHighlight = highlight;

    hangar->GemTemplate = Prefabs::Create("Gem", parts.templates->transform());
    hangar->_rayCam = Camera::main();
    hangar->_gemLayer = LayerMask::GetMask({"Gem"});
    hangar->_dropLayers = LayerMask::GetMask({"Gem", "Pool", "Ground", "Slot"});
    hangar->LiftHeight = kLiftHeight;
    hangar->DragModelLift = 0.45f;
}

namespace {

// A card of the upgrade panel: the buy button (price and coin), its overlay while the balance
// is short, and the reward variant, named so that WireUpgrades finds them by the upgrade's ID.
// The manager is handed in: while the scene is built it cannot be found yet, and looking it up
// would make a second, empty one that every card's button would then call.
GameObject* UpgradeCard(EX_IncrementalManager* upgrades, const std::string& id, Transform* parent,
                        Vector2 anchor, Vector2 at, Vector2 size, const std::string& title,
                        Sprite icon, Color color) {
    GameObject* card = UiObject(id, parent, anchor, at, size);
    Button* buy = MakeButton("Buy", card->transform(), kCentre, {0, 0}, size, "", color, upgrades,
                             "BuyIncremental");
    buy->onClick = {};
    buy->onClick.AddPersistentListener(upgrades, "BuyIncremental", {id});
    AddImage(UiObject("Icon", buy->transform(), {0, 0.5f}, {70, 12}, {90, 90}), Color::white(),
             icon);
    Label("Title", buy->transform(), {0.5f, 1}, {40, -34}, {size.x - 150, 50}, title, 38);
    Label("Level", buy->transform(), {0, 0}, {70, 30}, {120, 44}, "", 30, {1, 1, 1, 0.85f});
    GameObject* price = UiObject("Price", buy->transform(), {0.5f, 0}, {40, 48}, {240, 64});
    AddImage(UiObject("Coin", price->transform(), {0, 0.5f}, {24, 0}, {46, 46}), kGold,
             Sprite::Coin);
    AddText(UiObject("Cost", price->transform(), kCentre, {28, 0}, {180, 60}), "0", 46,
            Color::white(), Lines::One);
    Button* overlay = MakeButton("Disabled", card->transform(), kCentre, {0, 0}, size, "",
                                 {0.1f, 0.1f, 0.14f, 0.6f}, upgrades, "DisabledHaptic");
    AddImage(UiObject("Lock", overlay->transform(), {1, 1}, {-34, -34}, {44, 44}), {1, 1, 1, 0.8f},
             Sprite::Lock);
    Button* reward = MakeButton("Reward", card->transform(), {1, 0}, {-70, 0}, {130, 64}, "FREE",
                                {0.95f, 0.55f, 0.15f, 1}, nullptr, "");
    reward->onClick.AddPersistentListener(upgrades, "BuyIncrementalRW", {id});
    Hidden(reward->gameObject());
    return card;
}

}  // namespace

// The hand: a palm and a raised finger whose tip is the point it shows. It never takes a
// touch, so whatever it points at still answers.
HintHand* BuildHintHand(const std::string& name, Transform* parent) {
    GameObject* hand = UiObject(name, parent, kCentre, {0, 0}, {120, 170});
    hand->rectTransform()->SetPivot({0.3f, 1});
    AddImage(UiObject("Finger", hand->transform(), {0.3f, 1}, {0, -45}, {38, 90}), {1, 1, 1, 0.95f},
             Sprite::RoundedRect);
    AddImage(UiObject("Palm", hand->transform(), {0.5f, 0}, {0, 55}, {110, 100}), {1, 1, 1, 0.95f},
             Sprite::RoundedRect);
    AddImage(UiObject("Tip", hand->transform(), {0.3f, 1}, {0, 0}, {54, 54}),
             {1, 0.85f, 0.3f, 0.6f}, Sprite::Ring);
    for (Graphic* g : hand->GetComponentsInChildren<Graphic>(true))
        g->raycastTarget = false;
    auto* hint = hand->AddComponent<HintHand>();
    Hidden(hand);
    return hint;
}

void BuildHangarPanel(MainSceneParts& parts, Transform* hangarUi) {
    auto* hangar = parts.hangar ? parts.hangar->GetComponent<IdleSceneController>() : nullptr;
    auto* upgrades = parts.managers->GetComponent<EX_IncrementalManager>();
    // Slides in from below: its pivot is its bottom edge, which rests on the screen's bottom.
    GameObject* slide = UiObject("IncrementalButtons", hangarUi, kBottom, {0, -300}, {1080, 820});
    slide->rectTransform()->SetPivot({0.5f, 0});
    upgrades->IncrementalButtons = slide->transform();

    GameObject* panel =
        UiObject("Incrementals", slide->transform(), kBottom, {0, 430}, {1000, 230});
    AddImage(panel, {0, 0, 0, 0.45f}, Sprite::RoundedRect);
    parts.ui->Incrementals = panel->transform();
    UpgradeCard(upgrades, "AddOre", panel->transform(), {0.25f, 0.5f}, {0, 0}, {460, 200},
                "NEW GEM", Sprite::Gem, {0.2f, 0.5f, 0.95f, 1});

    // The evolve bar with its count in the panel's right half, clear of the pool above; the
    // evolve button that holds the "Evolve" card takes that place, drawn over the bar, once the
    // requirement is reached.
    GameObject* bar = UiObject("EvolveBar", panel->transform(), {0.75f, 0.5f}, {0, -30}, {420, 60});
    AddImage(bar, {0, 0, 0, 0.55f}, Sprite::RoundedRect);
    Image* fill = AddImage(UiObject("Fill", bar->transform(), kCentre, {0, 0}, {404, 44}), kPurple);
    fill->type = ImageType::Filled;
    Text* count = Label("Count", bar->transform(), kCentre, {0, 0}, {400, 56}, "", 34);
    Label("Caption", bar->transform(), kTop, {0, 44}, {420, 44}, "EVOLVE", 34,
          {0.85f, 0.75f, 1, 1});
    GameObject* evolveBtn =
        UiObject("EvolveBtn", panel->transform(), {0.75f, 0.5f}, {0, 0}, {460, 200});
    UpgradeCard(upgrades, "Evolve", evolveBtn->transform(), kCentre, {0, 0}, {460, 200}, "EVOLVE",
                Sprite::ArrowUp, kPurple);

    Text* message = Label("Message", hangarUi, kCentre, {0, 200}, {900, 140}, "", 90, kGold);
    Hidden(message->gameObject());

    HintHand* hint = BuildHintHand("HintHand", hangarUi);

    if (!hangar)
        return;
    hangar->EvolveBtn = evolveBtn;
    hangar->EvolveBarSlider = fill;
    hangar->EvolveBarText = count;
    hangar->MessageText = message;
    hangar->DragHint = hint;
}

// The upgrades and their prices come from the scene's tuning; each finds its card by ID.
void WireUpgrades(MainSceneParts& parts) {
    auto* upgrades = parts.managers->GetComponent<EX_IncrementalManager>();
    GameObject* slide =
        upgrades->IncrementalButtons ? upgrades->IncrementalButtons->gameObject() : nullptr;
    for (EX_IncrementalManager::Incremental& inc : upgrades->IncrementalList) {
        Transform* card = nullptr;
        for (const char* path : {"Incrementals/", "Incrementals/EvolveBtn/"}) {
            if (!card && slide)
                card = slide->transform()->Find(path + inc.ID);
        }
        if (!card) {
            Log::Error("[scene] no card for the upgrade \"" + inc.ID + "\"; it cannot be bought");
            continue;
        }
        GameObject& root = *card->gameObject();
        inc.EnabledBtn = Part<GameObject>(root, "Buy");
        inc.DisableBtn = Part<GameObject>(root, "Disabled");
        inc.RwBtn = Part<GameObject>(root, "Reward");
        inc.LevelText = Part<Text>(root, "Buy/Level");
        inc.CostText = Part<Text>(root, "Buy/Price/Cost");
    }
}

}  // namespace scene
