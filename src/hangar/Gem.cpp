/*
 * Shows a gem's level by switching on one visual of a list and writing the number on its label.
 * Start applies the level set by whoever spawned the gem; later level changes need SetGem, as
 * GemLevelUp does. Per frame, Update holds an undragged pool gem inside the box and LateUpdate
 * turns the label.
 */
#include "hangar/Gem.h"

#include <algorithm>

#include "director/EX_GameManager.h"
#include "hangar/IdleSceneController.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

orbit::GameObject* Gem::CurrentOre() const {
    const int index = GemLevel - 1;
    // A level without a visual gives null; SetGem then hides every visual but still writes the
    // number.
    return index >= 0 && index < int(GemList.size()) ? GemList[index].get() : nullptr;
}

void Gem::SetGem() {
    for (const auto& visual : GemList) {
        if (visual)
            visual->SetActive(false);
    }
    if (orbit::GameObject* ore = CurrentOre())
        ore->SetActive(true);
    if (GemHealthText)
        GemHealthText->text = std::to_string(GemLevel);
}

void Gem::GemLevelUp() {
    ++GemLevel;
    SetGem();
    orbit::Transform* t = transform();
    // A running scale tween is finished first, because the punch is relative to the current scale.
    // From 0.4 it goes to 0.5 and back; starting midway would leave the gem at a wrong size.
    orbit::Tweens::Complete(t);
    orbit::Tweens::Scale(t, orbit::Vector3(0.1f), 0.1f)
        .SetRelative()
        .SetLoops(2, orbit::LoopType::Yoyo);
}

void Gem::Start() {
    SetGem();
}

void Gem::Update() {
    if (!inPool)
        return;
    const IdleSceneController* hangar = EX_GameManager::Instance()->idleSceneController.get();
    if (hangar && hangar->draggingGem() == this)
        return;
    orbit::Transform* t = transform();
    orbit::Vector3 p = t->localPosition();
    const orbit::Vector3 clamped(std::clamp(p.x, kPoolXMin, kPoolXMax), p.y,
                                 std::clamp(p.z, kPoolZMin, kPoolZMax));
    // Height is left to physics, and the position is written only when the gem has actually left
    // the box.
    if (clamped != p)
        t->SetLocalPosition(clamped);
}

void Gem::LateUpdate() {
    const orbit::Camera* camera = orbit::Camera::main();
    if (!GemHealthText || !camera)
        return;
    orbit::Transform* canvas = GemHealthText->transform()->parent();
    if (canvas)
        canvas->SetRotation(camera->transform()->rotation());
}

void Gem::fields(orbit::FieldVisitor& v) {
    v("GemLevel", GemLevel);
    v("GemHealthText", GemHealthText);
    v("GemList", GemList);
    v("inPool", inPool);
    v("inSlot", inSlot);
    v("SlotID", SlotID);
}
