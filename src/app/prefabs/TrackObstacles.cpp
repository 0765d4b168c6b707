// Hazard prefabs. Every hazard part carries Obstacles (the knock-back) on an object tagged
// "Obstacle" with a trigger box, so bullets pass through it.
//   "ObstacleWall"    a striped block across part of the lane
//   "ObstacleSpike"   a slab with a row of spikes
//   "ObstacleSaw"     an upright blade on a post; the blade (Saw/Blade) turns for ever
//   "ObstacleSlider"  ObstacleRL with the three looks as WallObs, SpikeObs and SawObs, sliding
//                     from side to side (the saw by default)
//   "Trap"            Traps turning a bar across the lane (Pivot/Bar) a quarter turn at a time
//   "TrapPiston"      Traps pushing a block (Block) five units across and back

#include "app/BuildKit.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Texture.h"
#include "track/ObstacleRL.h"
#include "track/Obstacles.h"
#include "track/Traps.h"

namespace {

using namespace orbit;
using namespace kit;

// The materials the hazards share: stripes for the solid blocks and beams, metal for the fixed
// supports and the spikes, blade for the saw's disc, and danger for red trim such as caps, tips
// and teeth.
struct HazardLooks {
    Material stripes;
    Material metal;
    Material danger;
    Material blade;
};

// The local static is filled on the first call, so the materials are made when a hazard first
// needs them and reused from then on.
const HazardLooks& Looks() {
    static const HazardLooks looks = [] {
        HazardLooks l;
        l.stripes = Material::Create(ShaderKind::Lit, Color::white(), "Hazard Stripes");
        l.stripes.SetMainTexture(
            Texture::Stripes(64, 4, {1.0f, 0.8f, 0.1f, 1}, {0.12f, 0.12f, 0.14f, 1}));
        l.stripes.SetEmission({0.25f, 0.2f, 0.05f, 1});
        l.metal = Glowing({0.55f, 0.58f, 0.65f, 1}, 0.1f, "Hazard Metal");
        l.danger = Glowing({1.0f, 0.2f, 0.15f, 1}, 0.5f, "Hazard Red");
        l.blade = Glowing({0.85f, 0.88f, 0.95f, 1}, 0.25f, "Hazard Blade");
        return l;
    }();
    return looks;
}

// The part the ship runs into: tagged "Obstacle", a trigger box and the knock-back.
GameObject* Hazard(const std::string& name, Transform* parent, const Vector3& size,
                   const Vector3& centre) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = "Obstacle";
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box is placed by its centre while the object stays at its parent's origin. Callers pass
    // half the height as y, so a box 2.2 high centred at 1.1 runs from 0 to 2.2. The object has no
    // mesh of its own; callers hang the visible parts under it.
    box->size = size;
    box->center = centre;
    go->AddComponent<Obstacles>();
    return go;
}

GameObject* BuildWall(Transform* parent) {
    GameObject* root = Hazard("ObstacleWall", parent, {2.6f, 2.2f, 0.9f}, {0, 1.1f, 0});
    GameObject* block =
        MeshPart("Block", root->transform(), kit::SharedMesh(&Mesh::Box, {2.6f, 2.2f, 0.9f}),
                 Looks().stripes, {0, 1.1f, 0});
    // The cap hangs from the block, whose origin is already 1.1 up, so 1.15 here puts it 2.25
    // above the root.
    MeshPart("Top", block->transform(), kit::SharedMesh(&Mesh::Box, {2.7f, 0.18f, 1.0f}),
             Looks().danger, {0, 1.15f, 0});
    return root;
}

GameObject* BuildSpike(Transform* parent) {
    GameObject* root = Hazard("ObstacleSpike", parent, {2.6f, 1.5f, 1.2f}, {0, 0.75f, 0});
    MeshPart("Base", root->transform(), kit::SharedMesh(&Mesh::Box, {2.7f, 0.25f, 1.2f}),
             Looks().metal, {0, 0.125f, 0});
    const Mesh spike = kit::SharedMesh(&Mesh::Cone, 0.26f, 1.2f, 16);
    for (int i = 0; i < 5; ++i) {
        // Centres the five spikes on the slab: i = 0 to 4 gives x = -1.04, -0.52, 0, 0.52 and
        // 1.04. Changing the count means changing the 2 as well, or the row sits off centre.
        const float x = (float(i) - 2) * 0.52f;
        GameObject* cone = MeshPart("Spike" + std::to_string(i), root->transform(), spike,
                                    Looks().metal, {x, 0.85f, 0});
        MeshPart("Tip", cone->transform(), kit::SharedMesh(&Mesh::Cone, 0.1f, 0.35f, 12),
                 Looks().danger, {0, 0.45f, 0});
    }
    return root;
}

// A trap that turns its object by `degrees` about world z, on and on.
void Spin(GameObject* go, float secondsPerTurn) {
    auto* spin = go->AddComponent<Traps>();
    // Linear easing keeps the speed even, so one full turn runs into the next without a visible
    // slow-down.
    spin->Phases = {Phase{Phase::Mode::rotate, {0, 0, 360}, secondsPerTurn, Ease::Linear, 0}};
}

GameObject* BuildSaw(Transform* parent) {
    // The trigger box sits on the root, not on the blade, so it stays upright while the blade
    // turns.
    GameObject* root = Hazard("ObstacleSaw", parent, {2.4f, 2.8f, 0.5f}, {0, 1.4f, 0});
    MeshPart("Post", root->transform(), kit::SharedMesh(&Mesh::Box, {0.3f, 1.3f, 0.3f}),
             Looks().metal, {0, 0.65f, 0.1f});
    // Saw sets the height and Blade turns about its own origin there, so the disc spins in place
    // and the post stays still.
    GameObject* saw = GameObject::Create("Saw", root->transform());
    saw->transform()->SetLocalPosition({0, 1.55f, 0});
    GameObject* blade = GameObject::Create("Blade", saw->transform());
    MeshPart("Disc", blade->transform(), kit::SharedMesh(&Mesh::Cylinder, 1.05f, 0.14f, 32),
             Looks().blade, {0, 0, 0}, {90, 0, 0});
    MeshPart("Hub", blade->transform(), kit::SharedMesh(&Mesh::Cylinder, 0.28f, 0.22f, 16),
             Looks().danger, {0, 0, 0}, {90, 0, 0});
    const Mesh tooth = kit::SharedMesh(&Mesh::Box, {0.3f, 0.3f, 0.12f});
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 30;
        GameObject* holder = GameObject::Create("Tooth" + std::to_string(i), blade->transform());
        // Turning the holder carries its tooth around the hub: 12 holders at 30 degree steps close
        // the circle. The tooth sits 1.08 out and is itself turned 45 degrees so that a corner
        // points outward, reaching about 1.29.
        holder->transform()->SetLocalEulerAngles({0, 0, a});
        MeshPart("Edge", holder->transform(), tooth, Looks().danger, {0, 1.08f, 0}, {0, 0, 45});
    }
    Spin(blade, 0.6f);
    return root;
}

GameObject* BuildSlider(Transform* parent) {
    GameObject* root = GameObject::Create("ObstacleSlider", parent);
    auto* slider = root->AddComponent<ObstacleRL>();
    // The builders are called directly, so each look brings its own trigger and knock-back. All
    // three stand at the slider's origin and are renamed, since each builder names its root after
    // its own prefab.
    GameObject* wall = BuildWall(root->transform());
    wall->name = "WallObs";
    GameObject* spike = BuildSpike(root->transform());
    spike->name = "SpikeObs";
    GameObject* saw = BuildSaw(root->transform());
    saw->name = "SawObs";
    slider->WallObs = wall;
    slider->SpikeObs = spike;
    slider->SawObs = saw;
    slider->Saw = true;
    return root;
}

GameObject* BuildSweeper(Transform* parent) {
    GameObject* root = GameObject::Create("Trap", parent);
    MeshPart("Post", root->transform(), kit::SharedMesh(&Mesh::Cylinder, 0.35f, 1.6f, 20),
             Looks().metal, {0, 0.8f, 0});
    GameObject* pivot = GameObject::Create("Pivot", root->transform());
    // The bar hangs from the pivot, so its trigger box sweeps round with the beam, while the post
    // stays outside the pivot and does not turn. Centred on the pivot, the bar reaches 3.75 to
    // either side.
    GameObject* bar = Hazard("Bar", pivot->transform(), {7.5f, 0.7f, 0.7f}, {0, 1.2f, 0});
    MeshPart("Beam", bar->transform(), kit::SharedMesh(&Mesh::Box, {7.5f, 0.6f, 0.6f}),
             Looks().stripes, {0, 1.2f, 0});
    auto* trap = pivot->AddComponent<Traps>();
    // One phase is enough because the bar is symmetrical: after a quarter turn it lies along the
    // track, and after two it is across the lane again.
    trap->Phases = {Phase{Phase::Mode::rotate, {0, 90, 0}, 0.8f, Ease::InOutQuad, 0.7f}};
    trap->startDelay = 0.3f;
    return root;
}

GameObject* BuildPiston(Transform* parent) {
    GameObject* root = GameObject::Create("TrapPiston", parent);
    // The rail belongs to the root and stays put. Centred at 2.5 and 8.4 long, it runs from -1.7
    // to 6.7; the block, 2.4 wide and moving from 0 to 5, covers -1.2 to 6.2, which leaves half a
    // unit of rail at each end.
    MeshPart("Rail", root->transform(), kit::SharedMesh(&Mesh::Box, {8.4f, 0.12f, 0.5f}),
             Looks().metal, {2.5f, 0.06f, 0});
    GameObject* block = Hazard("Block", root->transform(), {2.4f, 1.8f, 1.0f}, {0, 0.9f, 0});
    MeshPart("Body", block->transform(), kit::SharedMesh(&Mesh::Box, {2.4f, 1.8f, 1.0f}),
             Looks().stripes, {0, 0.9f, 0});
    MeshPart("Face", block->transform(), kit::SharedMesh(&Mesh::Box, {2.5f, 0.3f, 1.05f}),
             Looks().danger, {0, 1.6f, 0});
    auto* trap = block->AddComponent<Traps>();
    // The two moves must cancel out, +5 then -5, or the block would end each round away from where
    // it began and drift off the rail.
    trap->Phases = {Phase{Phase::Mode::move, {5, 0, 0}, 0.7f, Ease::InOutSine, 0.5f},
                    Phase{Phase::Mode::move, {-5, 0, 0}, 0.7f, Ease::InOutSine, 0.5f}};
    return root;
}

// Set during static initialisation for the sake of its side effect; the value itself carries
// nothing. Only the build functions are handed over here, and the names are the strings by which
// other code asks for these prefabs, so renaming one means changing its users too.
const bool kRegistered = [] {
    Prefabs::Register("ObstacleWall", BuildWall);
    Prefabs::Register("ObstacleSpike", BuildSpike);
    Prefabs::Register("ObstacleSaw", BuildSaw);
    Prefabs::Register("ObstacleSlider", BuildSlider);
    Prefabs::Register("Trap", BuildSweeper);
    Prefabs::Register("TrapPiston", BuildPiston);
    return true;
}();

}  // namespace
