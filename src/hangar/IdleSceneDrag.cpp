// The hangar's finger: the press lifts the gem under the finger, the drag carries it over the
// floor, and the release decides by what lies under the gem: an equal gem merges, another slot
// gem trades levels, a slot or the pool takes it, anything else sends it home.

#include <algorithm>
#include <cmath>

#include "framework/ParticleManager.h"
#include "hangar/Gem.h"
#include "hangar/HintHand.h"
#include "hangar/IdleSceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/DelayedCalls.h"
#include "platform/tween/Tweens.h"

using orbit::Ease;
using orbit::HapticPreset;
using orbit::Haptics;
using orbit::Log;
using orbit::Ref;
using orbit::Transform;
using orbit::Tweens;
using orbit::Vector3;

namespace {

constexpr float kPickRadius = 0.1f;
constexpr float kPickDistance = 20.0f;
constexpr float kDropRadius = 0.2f;
// Reaches from a lifted gem to the pool floor, the slots and the ground beneath it.
constexpr float kDropDistance = 10.0f;
constexpr float kMaxDragZ = 234.0f;

void SetBody(Gem* gem, bool kinematic, bool colliderOn) {
    if (auto* body = gem->GetComponent<orbit::Rigidbody>()) {
        body->isKinematic = kinematic;
        if (!kinematic) {
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
    }
    if (auto* collider = gem->GetComponent<orbit::Collider>())
        collider->SetEnabled(colliderOn);
}

Vector3 PointerPixels() {
    if (orbit::Input::touchCount() > 0) {
        const orbit::Vector2 p = orbit::Input::GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    return orbit::Input::mousePosition();
}

}  // namespace

// ---- Input ----------------------------------------------------------------------------------

void IdleSceneController::PointerInput() {
    if (orbit::Input::touchCount() == 0)
        return;
    const orbit::TouchPhase phase = orbit::Input::GetTouch(0).phase;
    if (phase == orbit::TouchPhase::Began)
        PickGem();
    if (_hold)
        DragGem();
    if (phase == orbit::TouchPhase::Ended)
        DropGem();
}

// The point under the finger on the drop target it covers as drawn. Slots stand higher than the
// pool floor, so on a tilted camera the point at any one height would carry the gem past the
// slot (or the gem) the finger is on; over nothing, the point at the pick height.
Vector3 IdleSceneController::PointerWorld() const {
    const orbit::Ray ray = _rayCam->ScreenPointToRay(PointerPixels());
    orbit::RaycastHit hit;
    if (orbit::Physics::Raycast(ray.origin, ray.direction, hit, kPickDistance, _dropLayers))
        return hit.point;
    return PointerAtPickHeight();
}

// The point under the finger at the height the gem was picked from: on a tilted camera a plane
// facing the camera would carry the gem off the spot the finger covers.
Vector3 IdleSceneController::PointerAtPickHeight() const {
    const Vector3 pointer = PointerPixels();
    const orbit::Ray ray = _rayCam->ScreenPointToRay(pointer);
    if (std::abs(ray.direction.y) > 1e-4f) {
        const float t = (_startPos.y - ray.origin.y) / ray.direction.y;
        if (t > 0)
            return ray.GetPoint(t);
    }
    return _rayCam->ScreenToWorldPoint({pointer.x, pointer.y, _screenPoint.z});
}

// ---- Press, drag, release -------------------------------------------------------------------

void IdleSceneController::PickGem() {
    if (_hold || _draggingGem)
        return;
    _hold = true;
    if (!_rayCam)
        return;
    const orbit::Ray ray = _rayCam->ScreenPointToRay(PointerPixels());
    orbit::RaycastHit hit;
    if (!orbit::Physics::SphereCast(ray.origin, kPickRadius, ray.direction, hit, kPickDistance,
                                    _gemLayer))
        return;
    Gem* gem = hit.collider->GetComponent<Gem>();
    if (!gem)
        return;
    Log::Info("sa");
    Haptics::Play(HapticPreset::Selection);
    _draggingGem = gem;
    SetBody(gem, true, false);
    Transform* t = gem->transform();
    Tweens::MoveY(t, LiftHeight, 0.12f).SetEase(Ease::OutBack);
    Tweens::Rotate(t, Vector3(0), 0.12f).SetEase(Ease::OutBack);
    Tweens::Scale(t, 0.5f, 0.12f).SetEase(Ease::OutBack);
    _startPos = t->position();
    _screenPoint = _rayCam->WorldToScreenPoint(hit.collider->transform()->position());
    // Where on the gem the finger pressed; the picked gem no longer blocks the cast.
    _offset = t->position() - PointerAtPickHeight();
    FloatModel(gem, true);
    if (DragHint)
        DragHint->Stop();
}

void IdleSceneController::DragGem() {
    Gem* gem = _draggingGem.get();
    if (!gem || !_rayCam)
        return;
    const Vector3 w = PointerWorld();
    Transform* t = gem->transform();
    const Vector3 p = t->position();
    t->SetPosition({w.x + _offset.x, p.y, std::clamp(w.z + _offset.z, -2.85f, kMaxDragZ)});
}

void IdleSceneController::DropGem() {
    _hold = false;
    Gem* dragged = _draggingGem.get();
    if (!dragged)
        return;
    orbit::RaycastHit hit;
    if (!orbit::Physics::SphereCast(dragged->transform()->position(), kDropRadius, {0, -1, 0}, hit,
                                    kDropDistance, _dropLayers)) {
        SendHome(dragged);
        return;
    }
    orbit::GameObject* target = hit.collider->gameObject();
    const int layer = target->layer;
    if (layer == _gemLayerIndex) {
        Log::Info("Drop->Gem");
        Gem* other = target->GetComponent<Gem>();
        if (!other) {
            SendHome(dragged);
        } else if (other->GemLevel == dragged->GemLevel) {
            MergeGems(dragged, other);
        } else if (!other->inPool) {
            ChangeGems(dragged, other);
        } else {
            JoinPool(dragged);
        }
    } else if (layer == _poolLayerIndex) {
        Log::Info("Drop->Pool");
        Haptics::Play(HapticPreset::RigidImpact);
        JoinPool(dragged);
    } else if (layer == _groundLayerIndex) {
        Log::Info("Drop->Ground");
        Haptics::Play(HapticPreset::RigidImpact);
        SendHome(dragged);
    } else if (layer == _slotLayerIndex) {
        Log::Info("Drop->Slot");
        Gem* occupant = target->GetComponentInChildren<Gem>(true);
        if (occupant) {
            Log::Info("Slot Has Gem");
            if (occupant == dragged) {
                Transform* t = dragged->transform();
                Tweens::Scale(t, 0.4f, 0.1f).SetEase(Ease::OutBack);
                Ref<IdleSceneController> self(this);
                Ref<Gem> gem(dragged);
                Tweens::LocalMove(t, Vector3(0), 0.1f).OnComplete([self, gem] {
                    if (self && gem)
                        self->SettleInSlot(gem.get(), false);
                });
                Haptics::Play(HapticPreset::RigidImpact);
            } else if (occupant->GemLevel == dragged->GemLevel) {
                MergeGems(dragged, occupant);
            } else {
                ChangeGems(dragged, occupant);
            }
            return;
        }
        Haptics::Play(HapticPreset::RigidImpact);
        SetBody(dragged, true, true);
        Transform* t = dragged->transform();
        Tweens::Scale(t, 0.4f, 0.35f).SetEase(Ease::OutBack);
        dragged->inPool = false;
        dragged->inSlot = true;
        dragged->SlotID = SlotIndexOf(target->transform());
        t->SetParent(target->transform(), true);
        Tweens::LocalMove(t, Vector3(0), 0.35f).SetEase(Ease::OutBack);
        EndDrag();
        SaveGems();
    }
    // Any other layer leaves the gem lifted where it was released, still dragged.
}

// ---- Outcomes -------------------------------------------------------------------------------

void IdleSceneController::MergeGems(Gem* dragged, Gem* target) {
    if (target->GemLevel >= MaxGemLevel()) {
        // Two gems of the highest level have nothing to become: the dragged one goes home.
        ShowMessage("MAX LEVEL");
        Haptics::Play(HapticPreset::Failure);
        SendHome(dragged);
        return;
    }
    Haptics::Play(HapticPreset::Success);
    target->GemLevelUp();
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->InsParticle(particles->MergeParticle.get(), target->transform()->position(),
                               2.0f);
    FloatModel(dragged, false);
    orbit::Destroy(dragged->gameObject());
    EndDrag();
    orbit::Invoke(this, &IdleSceneController::SaveGems, 0.1f);
}

void IdleSceneController::ChangeGems(Gem* dragged, Gem* target) {
    Haptics::Play(HapticPreset::RigidImpact);
    std::swap(dragged->GemLevel, target->GemLevel);
    dragged->SetGem();
    target->SetGem();
    if (dragged->inPool) {
        SendHome(dragged);
        return;
    }
    Log::Info("as");
    Ref<IdleSceneController> self(this);
    Ref<Gem> gem(dragged);
    Tweens::LocalMove(dragged->transform(), Vector3(0), 0.35f).OnComplete([self, gem] {
        if (!self || !gem)
            return;
        Log::Info("sa");
        Log::Info(gem->gameObject()->name);
        self->SettleInSlot(gem.get(), true);
    });
}

// The gem becomes a pool gem where it is and falls.
void IdleSceneController::JoinPool(Gem* gem) {
    SetBody(gem, false, true);
    Tweens::Scale(gem->transform(), 0.4f, 0.5f).SetEase(Ease::OutBack);
    gem->transform()->SetParent(GemsParent.get(), true);
    gem->inPool = true;
    gem->inSlot = false;
    gem->SlotID = 0;
    EndDrag();
    SaveGems();
}

// Back to where it was picked; the drag ends once it is there.
void IdleSceneController::SendHome(Gem* gem) {
    Ref<IdleSceneController> self(this);
    Ref<Gem> ref(gem);
    Transform* t = gem->transform();
    if (gem->inPool) {
        const Vector3 home(_startPos.x, t->position().y, _startPos.z);
        Tweens::Move(t, home, 0.35f).OnComplete([self, ref] {
            if (self && ref)
                self->SettleInPool(ref.get());
        });
        return;
    }
    Tweens::LocalMove(t, Vector3(0), 0.35f).OnComplete([self, ref] {
        if (self && ref)
            self->SettleInSlot(ref.get(), true);
    });
}

void IdleSceneController::SettleInPool(Gem* gem) {
    SetBody(gem, false, true);
    Tweens::Scale(gem->transform(), 0.4f, 0.5f).SetEase(Ease::OutBack);
    gem->SlotID = 0;
    gem->inPool = true;
    gem->inSlot = false;
    EndDrag();
    SaveGems();
}

void IdleSceneController::SettleInSlot(Gem* gem, bool scaleTween) {
    SetBody(gem, true, true);
    if (scaleTween)
        Tweens::Scale(gem->transform(), 0.4f, 0.5f).SetEase(Ease::OutBack);
    gem->inPool = false;
    gem->inSlot = true;
    gem->SlotID = SlotIndexOf(gem->transform()->parent());
    EndDrag();
    SaveGems();
}

void IdleSceneController::EndDrag() {
    if (Gem* gem = _draggingGem.get())
        FloatModel(gem, false);
    _draggingGem.reset();
    if (DropHighlight)
        DropHighlight->SetActive(false);
    MarkHintDone();
    UpdateHint();
}

int IdleSceneController::SlotIndexOf(const Transform* anchor) const {
    for (int i = 0; i < int(Slots.size()); ++i) {
        if (Slots[i].get() == anchor)
            return i;
    }
    return 0;
}

// ---- What the player sees while dragging ----------------------------------------------------

// Only the drawn model moves: the gem's position, the downward cast and the highlight keep to
// the point under the finger.
void IdleSceneController::FloatModel(Gem* gem, bool lifted) {
    if (DragModelLift == 0 || gem->GemList.empty() || !gem->GemList[0])
        return;
    Transform* model = gem->GemList[0]->transform()->parent();
    if (!model || model == gem->transform())
        return;
    const float scale = std::max(gem->transform()->lossyScale().y, 1e-3f);
    model->SetLocalPosition({0, lifted ? DragModelLift / scale : 0, 0});
}

void IdleSceneController::UpdateHighlight() {
    if (!DropHighlight)
        return;
    Gem* dragged = _draggingGem.get();
    orbit::RaycastHit hit;
    const bool lifting = dragged && _hold;
    if (lifting) {
        // The model floats at the height it will be dropped from; keep its float in step with
        // the lift's scale tween.
        FloatModel(dragged, true);
    }
    if (!lifting || !orbit::Physics::SphereCast(dragged->transform()->position(), kDropRadius,
                                                {0, -1, 0}, hit, kDropDistance, _dropLayers)) {
        DropHighlight->SetActive(false);
        return;
    }
    orbit::GameObject* target = hit.collider->gameObject();
    const bool marks = target->layer == _slotLayerIndex || target->layer == _gemLayerIndex;
    DropHighlight->SetActive(marks);
    if (marks)
        DropHighlight->transform()->SetPosition(target->transform()->position());
}

void IdleSceneController::ShowMessage(const std::string& text) {
    if (!MessageText)
        return;
    MessageText->text = text;
    MessageText->gameObject()->SetActive(true);
    Ref<orbit::Text> label = MessageText;
    orbit::DelayedCalls::Invoke(
        this,
        [label] {
            if (label)
                label->gameObject()->SetActive(false);
        },
        MessageSeconds);
}
