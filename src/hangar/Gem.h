#pragma once
// A gem of the hangar: its level, the visual of that level and the label with its number, and
// where it lies (the pool or a slot). Pool gems lie under physics; every frame a pool gem that is
// not being dragged is kept inside the pool's box.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class Gem : public orbit::Component {
    ORBIT_COMPONENT(Gem)
public:
    int GemLevel = 1;                                    // from 1
    orbit::Ref<orbit::Text> GemHealthText;               // shows the level number
    std::vector<orbit::Ref<orbit::GameObject>> GemList;  // visual of level n at entry n - 1
    bool inPool = false;
    bool inSlot = false;
    int SlotID = 0;  // slot that holds the gem; 0 for a pool gem

    // The pool's box in the local space of the pool gems' parent.
    static constexpr float kPoolXMin = -1.83f;
    static constexpr float kPoolXMax = 1.83f;
    static constexpr float kPoolZMin = -2.85f;
    static constexpr float kPoolZMax = -0.7f;

    // Shows only the visual of the current level and its number.
    void SetGem();
    // One level up, shown with a short punch of the scale.
    void GemLevelUp();
    // The highest level: one per visual.
    int MaxLevel() const { return int(GemList.size()); }

    void Start() override;
    void Update() override;
    // Keeps the level label turned to the camera.
    void LateUpdate() override;

    void fields(orbit::FieldVisitor& v) override;

private:
    orbit::GameObject* CurrentOre() const;
};
