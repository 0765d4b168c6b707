// Stat gate prefabs: "StatGate" (one gate; its fields choose plain, limited, locked or walled)
// and "GateRow2" / "GateRow3" (two or three gates across the lane, each the others' neighbour;
// their gates are the children "Gate0", "Gate1", "Gate2").
//
// A gate's hierarchy (child paths from the gate):
//   GateHolder                       hidden at set-up
//   Gate/Frame                       GateObject: blue (green-cyan on a range gate) for a number
//                                    of 0 or more, red below
//   Gate/Canvas                      GateCanvas: BG (GateBG), Title, Value
//   Gate/LimitHolder                 LimitHolder: LimitedFrame (LimitedObject) and
//                                    Canvas/LimitText (the step, white when positive)
//   Gate/LockedCanvas                LockedGateCanvas: BG, Lock, BarBG, Bar (LockedGateSlider)
//   Wall                             WallParent: Part0 .. Part8 (WallParts) and
//                                    Health/Text (WallHealthText)
// The gate's trigger box on its root takes both the ship and the bullets.

#include "app/BuildKit.h"
#include "app/prefabs/GateWallPrefab.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "track/GateBehaviour.h"

namespace {

using namespace orbit;
using namespace kit;

constexpr float kGateWidth = 2.9f;   // outer width of the frame
constexpr float kGateHeight = 3.6f;  // height of the frame's top
constexpr float kCorner = 0.012f;    // rounded corners on the gate's world canvases

struct GateLooks {
    Material frame[2];
    Material limited[2];
    Material locked;
    Material lockedLimited;
    Color background[2];
    Material range;
    Color rangeBackground;
};

const GateLooks& Looks() {
    static const GateLooks looks = [] {
        GateLooks l;
        l.frame[0] = Glowing({0.95f, 0.22f, 0.25f, 1}, 0.45f, "Gate Negative");
        l.frame[1] = Glowing({0.2f, 0.6f, 1.0f, 1}, 0.45f, "Gate Positive");
        l.limited[0] = Glowing({0.6f, 0.1f, 0.15f, 1}, 0.5f, "Gate Limited Negative");
        l.limited[1] = Glowing({0.3f, 1.0f, 0.9f, 1}, 0.5f, "Gate Limited Positive");
        l.locked = Glowing({0.45f, 0.46f, 0.52f, 1}, 0.1f, "Gate Locked");
        l.lockedLimited = Glowing({0.3f, 0.3f, 0.35f, 1}, 0.1f, "Gate Locked Limited");
        l.background[0] = {0.85f, 0.1f, 0.15f, 0.45f};
        l.background[1] = {0.1f, 0.45f, 0.95f, 0.45f};
        l.range = Glowing({0.27f, 0.88f, 0.71f, 1}, 0.45f, "Gate Range");
        l.rangeBackground = {0.05f, 0.55f, 0.42f, 0.45f};
        return l;
    }();
    return looks;
}

void BuildFrame(GateBehaviour& gate, Transform* parent) {
    const GateLooks& looks = Looks();
    const float post = 0.25f;
    const float x = kGateWidth / 2 - post / 2;
    const Mesh frame = MergedBoxes({{{-x, kGateHeight / 2, 0}, {post, kGateHeight, 0.35f}},
                                    {{x, kGateHeight / 2, 0}, {post, kGateHeight, 0.35f}},
                                    {{0, kGateHeight - 0.14f, 0}, {kGateWidth, 0.28f, 0.35f}},
                                    {{0, 0.06f, 0}, {kGateWidth, 0.12f, 0.35f}}},
                                   "Gate Frame");
    gate.GateObject = MeshPart("Frame", parent, frame, looks.frame[1]);

    GameObject* canvas = WorldCanvas("Canvas", parent, {0, 1.8f, -0.05f}, {2.35f, 3.1f});
    gate.GateCanvas = canvas;
    GameObject* bg = UiObject("BG", canvas->transform(), kCentre, {0, 0}, {2.35f, 3.1f});
    gate.GateBG = AddImage(bg, looks.background[1], Sprite::RoundedRect, kCorner);
    gate.GateTitleText =
        AddText(UiObject("Title", canvas->transform(), kCentre, {0, 1.05f}, {2.2f, 0.6f}),
                "FIRE RATE", 0.4f, Color::white(), Lines::One);
    gate.GateValueText =
        AddText(UiObject("Value", canvas->transform(), kCentre, {0, -0.15f}, {2.2f, 1.4f}), "0",
                1.1f, Color::white(), Lines::One);
    canvas->SetActive(false);
}

void BuildLimit(GateBehaviour& gate, Transform* parent) {
    const GateLooks& looks = Looks();
    GameObject* holder = GameObject::Create("LimitHolder", parent);
    gate.LimitHolder = holder;
    gate.LimitedObject = MeshPart("LimitedFrame", holder->transform(),
                                  MergedBoxes({{{0, kGateHeight + 0.3f, 0}, {1.9f, 0.34f, 0.4f}},
                                               {{-0.8f, kGateHeight + 0.1f, 0}, {0.2f, 0.3f, 0.3f}},
                                               {{0.8f, kGateHeight + 0.1f, 0}, {0.2f, 0.3f, 0.3f}}},
                                              "Gate Limited Frame"),
                                  looks.limited[1]);
    GameObject* canvas =
        WorldCanvas("Canvas", holder->transform(), {0, kGateHeight + 0.85f, -0.1f}, {1.6f, 0.7f});
    AddImage(UiObject("Plate", canvas->transform(), kCentre, {0, 0}, {1.6f, 0.7f}),
             {0.05f, 0.07f, 0.12f, 0.8f}, Sprite::RoundedRect, kCorner);
    GameObject* text = UiObject("LimitText", canvas->transform(), kCentre, {0, 0}, {1.5f, 0.6f});
    gate.LimitText = AddText(text, "+1", 0.5f, Color::white(), Lines::One);
    holder->SetActive(false);
}

void BuildLock(GateBehaviour& gate, Transform* parent) {
    GameObject* canvas = WorldCanvas("LockedCanvas", parent, {0, 1.8f, -0.05f}, {2.35f, 3.1f});
    gate.LockedGateCanvas = canvas;
    AddImage(UiObject("BG", canvas->transform(), kCentre, {0, 0}, {2.35f, 3.1f}),
             {0.1f, 0.1f, 0.13f, 0.7f}, Sprite::RoundedRect, kCorner);
    AddImage(UiObject("Lock", canvas->transform(), kCentre, {0, 0.35f}, {1.3f, 1.3f}),
             {0.95f, 0.8f, 0.3f, 1}, Sprite::Lock);
    AddImage(UiObject("BarBG", canvas->transform(), kCentre, {0, -0.85f}, {1.9f, 0.32f}),
             {0.05f, 0.05f, 0.07f, 0.9f}, Sprite::None);
    Image* bar = AddImage(UiObject("Bar", canvas->transform(), kCentre, {0, -0.85f}, {1.8f, 0.22f}),
                          {0.95f, 0.8f, 0.3f, 1}, Sprite::None);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    gate.LockedGateSlider = bar;
    canvas->SetActive(false);
}

void BuildWall(GateBehaviour& gate, Transform* parent) {
    gatewallprefab::Built wall = gatewallprefab::Build(parent, 0.9f);
    gate.WallParent = wall.wall;
    gate.WallParts = wall.parts;
    gate.WallHealthText = wall.label;
}

GameObject* BuildGate(Transform* parent) {
    GameObject* root = GameObject::Create("StatGate", parent);
    auto* collider = root->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    collider->size = {kGateWidth, kGateHeight, 1.6f};
    collider->center = {0, kGateHeight / 2, -0.4f};
    auto* gate = root->AddComponent<GateBehaviour>();
    ContactShadow(root->transform(), {kGateWidth * 1.15f, 1.6f}, 0.48f);
    const GateLooks& looks = Looks();
    gate->GateMaterials = {looks.frame[0], looks.frame[1]};
    gate->LimitedMaterials = {looks.limited[0], looks.limited[1]};
    gate->GateColors = {looks.background[0], looks.background[1]};
    gate->RangeMaterial = looks.range;
    gate->RangeColor = looks.rangeBackground;
    gate->LockedGateMaterial = looks.locked;
    gate->LockedLimitedGateMaterial = looks.lockedLimited;
    gate->_gateValue = 1;
    gate->LimitValue = 1;
    gate->_lockedGateValue = 10;
    gate->WallHealth = 3;

    GameObject* holder =
        MeshPart("GateHolder", root->transform(),
                 kit::SharedMesh(&Mesh::Box, {kGateWidth, 0.1f, 1}), looks.locked, {0, 0.05f, 0});
    gate->GateHolder = holder;
    GameObject* body = GameObject::Create("Gate", root->transform());
    gate->Gate = body;
    BuildFrame(*gate, body->transform());
    BuildLimit(*gate, body->transform());
    BuildLock(*gate, body->transform());
    BuildWall(*gate, root->transform());
    return root;
}

// A row across the lane; x positions leave a small gap so one ship touches one gate at most
// wherever it flies.
GameObject* BuildRow(Transform* parent, const std::vector<float>& xs, const char* name) {
    GameObject* row = GameObject::Create(name, parent);
    std::vector<GateBehaviour*> gates;
    for (size_t i = 0; i < xs.size(); ++i) {
        GameObject* gate = Prefabs::Create("StatGate", row->transform());
        gate->name = "Gate" + std::to_string(i);
        gate->transform()->SetLocalPosition({xs[i], 0, 0});
        auto* behaviour = gate->GetComponent<GateBehaviour>();
        // Alternate the two stats, so a row offers a choice out of the box.
        behaviour->_gateType =
            i % 2 == 0 ? GateBehaviour::GateTypes::FireRate : GateBehaviour::GateTypes::Range;
        gates.push_back(behaviour);
    }
    for (GateBehaviour* gate : gates) {
        for (GateBehaviour* other : gates) {
            if (other != gate)
                gate->NeighbourGates.emplace_back(other);
        }
    }
    return row;
}

const bool kRegistered = [] {
    Prefabs::Register("StatGate", BuildGate);
    Prefabs::Register("GateRow2", [](Transform* p) {
        return BuildRow(p, {-2.2f, 2.2f}, "GateRow2");
    });
    Prefabs::Register("GateRow3", [](Transform* p) {
        return BuildRow(p, {-3.05f, 0.0f, 3.05f}, "GateRow3");
    });
    return true;
}();

}  // namespace
