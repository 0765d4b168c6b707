#include "track/MoneyPickup.h"

#include "economy/EX_CurrencyManager.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

void MoneyPickup::Interact() {
    if (collected_)
        return;
    collected_ = true;
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
    EX_CurrencyManager* money = EX_CurrencyManager::Instance();
    money->EarnInGameMoney(Money);
    orbit::Haptics::Play(orbit::HapticPreset::Success);
    orbit::Transform* t = transform();
    orbit::Tweens::Complete(t);
    // The money counter sits at the top of the screen: the coins fly to a point just in front
    // of the camera, high in its view, shrinking as they go.
    orbit::Vector3 target = t->position() + orbit::Vector3(0, 6, 4);
    if (orbit::Camera* camera = orbit::Camera::main()) {
        const orbit::Transform* c = camera->transform();
        target = c->position() + c->forward() * 3.0f + c->up() * 1.4f;
    }
    orbit::Ref<orbit::GameObject> self(gameObject());
    orbit::Ref<orbit::Text> counter = money->MoneyText;
    orbit::Tweens::Move(t, target, kFlightTime).SetEase(orbit::Ease::InQuad);
    orbit::Tweens::Scale(t, 0.2f, kFlightTime).OnComplete([self, counter] {
        if (self)
            self->SetActive(false);
        if (counter) {
            orbit::Transform* label = counter->transform();
            orbit::Tweens::Complete(label);
            orbit::Tweens::Scale(label, orbit::Vector3(0.15f), 0.1f)
                .SetRelative()
                .SetLoops(2, orbit::LoopType::Yoyo);
        }
    });
}

void MoneyPickup::fields(orbit::FieldVisitor& v) {
    v("Money", Money);
}

void MoneyPickup::methods(orbit::MethodVisitor& m) {
    m("Interact", this, &MoneyPickup::Interact);
}
