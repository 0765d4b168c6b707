#pragma once
// The hangar: the gem pool and the six ship slots with their stored lists, dragging and merging
// gems with one finger, the evolve bar and button, the ship models, the planet gem and the debug
// keys.
//
// Sections of the implementation: IdleSceneController.cpp (creation, start-up, frame order,
// spawning, loading and saving the gems), IdleSceneDrag.cpp (press, drag, drop, merge, swap,
// sending home, the drop highlight) and IdleSceneEvolve.cpp (ship models, evolve bar and
// button, evolution, planet gem, debug keys).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Gem;
class HintHand;

class IdleSceneController : public orbit::Component {
    ORBIT_COMPONENT(IdleSceneController)
public:
    std::vector<orbit::Ref<orbit::Transform>> Slots;      // the six slot anchors, in slot order
    orbit::Ref<orbit::Camera> _rayCam;                    // camera of the pointer ray
    int _gemLayer = 0;                                    // layer mask of pickable gems
    int _dropLayers = 0;                                  // layer mask of drop targets
    std::vector<orbit::Ref<orbit::GameObject>> ShipList;  // one ship model per ship index
    std::vector<orbit::Ref<orbit::GameObject>> SlotList;  // one slot frame per ship index
    orbit::Ref<orbit::Transform> GemsParent;              // parent of the pool gems
    orbit::Ref<orbit::GameObject> GemTemplate;            // cloned for every new gem
    float _gemSpawnXMin = -1.83f;  // local x range of the pool under GemsParent
    float _gemSpawnXMax = 1.83f;
    float _gemSpawnZMin = -2.85f;  // local z range of the pool
    float _gemSpawnZMax = -0.7f;
    orbit::Ref<orbit::GameObject> EvolveBtn;         // shown once the slots meet the requirement
    orbit::Ref<orbit::Image> EvolveBarSlider;        // evolve progress, as fill amount
    orbit::Ref<orbit::Text> EvolveBarText;           // "total / requirement", "MAX" at the end
    orbit::Ref<orbit::Transform> EvolveParticlePos;  // where the evolve effect plays
    // World height a picked gem is lifted to; the slots and the pool lie below it.
    float LiftHeight = 0.85f;
    // How far (world units, up) the drawn model of a dragged gem floats above the point under
    // the finger, so that the finger does not cover it.
    float DragModelLift = 0.0f;
    // Marks the slot or gem a dragged gem would land on; hidden while nothing is dragged.
    orbit::Ref<orbit::GameObject> DropHighlight;
    // A short message over the hangar ("MAX LEVEL"), shown for MessageSeconds.
    orbit::Ref<orbit::Text> MessageText;
    float MessageSeconds = 1.2f;
    // Shows the drag on the first visit that has something to drag.
    orbit::Ref<HintHand> DragHint;

    // Settings-store properties, read from the store at every access.
    std::string GemsInPool() const;
    void SetGemsInPool(const std::string& value);
    std::string GemsInSlot() const;
    void SetGemsInSlot(const std::string& value);
    int TotalGemValueCount() const;

    // Spawns a pool gem; a bought gem pops in and is saved at once.
    void AddGemToPool(int Level, bool isBought);
    // Writes both lists from the scene, then refreshes the evolve button.
    void SaveGems();
    // Updates the evolve bar and button, then the upgrade buttons.
    void CheckEvolveBtn();
    // Advances to the next ship model (the evolve purchase).
    void EvolveShip();

    // The highest gem level: one per visual of the gem template.
    int MaxGemLevel() const;
    // The number of ship models, which bounds the ship index.
    int ShipCount() const { return int(ShipList.size()); }
    // The gem being dragged, or nullptr.
    Gem* draggingGem() const;
    bool holding() const { return _hold; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    // IdleSceneController.cpp
    void AddGemToSlot(int SlotID, int Level, bool save);
    void LoadGems();
    int ClampedLevel(int level) const;
    // IdleSceneDrag.cpp
    void PointerInput();
    void PickGem();
    void DragGem();
    void DropGem();
    void MergeGems(Gem* dragged, Gem* target);
    void ChangeGems(Gem* dragged, Gem* target);
    void JoinPool(Gem* gem);
    void SendHome(Gem* gem);
    void SettleInPool(Gem* gem);
    void SettleInSlot(Gem* gem, bool scaleTween);
    void EndDrag();
    int SlotIndexOf(const orbit::Transform* anchor) const;
    orbit::Vector3 PointerWorld() const;
    orbit::Vector3 PointerAtPickHeight() const;
    void UpdateHighlight();
    void ShowMessage(const std::string& text);
    void FloatModel(Gem* gem, bool lifted);
    // IdleSceneEvolve.cpp
    void SetShip();
    void NewPlanetGem();
    void DebugKeys();
    int ShipIndex() const;
    void UpdateHint();
    void MarkHintDone();

    std::string _gemsInPool;
    std::string _gemsInSlot;
    bool _hold = false;
    orbit::Ref<Gem> _draggingGem;
    orbit::Vector3 _screenPoint{0, 0, 0};
    orbit::Vector3 _offset{0, 0, 0};
    orbit::Vector3 _startPos{0, 0, 0};
    int _gemLayerIndex = -1;
    int _poolLayerIndex = -1;
    int _groundLayerIndex = -1;
    int _slotLayerIndex = -1;
    int _gemSerial = 0;
};
