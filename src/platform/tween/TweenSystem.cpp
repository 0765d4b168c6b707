#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace orbit {
namespace {

// Frame times are floats: 30 steps of 1/60 may sum a hair under 0.5. The tolerance keeps such
// a tween finishing on the frame that reaches its end, and grows with the time compared so that
// long tweens are not cut short by accumulated rounding either.
double Tolerance(double seconds) {
    return 1e-6 + 1e-7 * seconds;
}

}  // namespace

TweenSystem& TweenSystem::Get() {
    static TweenSystem system;
    return system;
}

// Getting the engine here makes it outlive this system at exit; the engine installs it.
TweenSystem::TweenSystem() {
    Engine::Get();
    // Room for a chunk's worth of tweens at once, so that the lists do not grow during play.
    order_.reserve(kChunk);
    free_.reserve(kChunk);
    deferred_.reserve(kChunk);
}

TweenSystem::~TweenSystem() {
    Engine::Get().RemoveSystem(this);
}

uint32_t TweenSystem::Create(TweenKind kind, const Object* target, float duration, Ease ease) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = slotCount_++;
        if (index / kChunk >= chunks_.size())
            chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
    }
    TweenRecord& r = At(index);
    r.state = TweenRecord::State::Live;
    r.kind = kind;
    r.ease = ease;
    r.duration = duration > 0 ? duration : 0.0f;
    r.hasTarget = target != nullptr;
    r.target = RefBase(target);
    r.bornStep = stepCount_;
    r.bornFrame = Time::frameCount;
    ++live_;
    order_.push_back({index, r.generation});
    return index;
}

TweenRecord* TweenSystem::Find(uint32_t index, uint32_t generation) {
    if (index >= slotCount_)
        return nullptr;
    TweenRecord& r = At(index);
    return r.state == TweenRecord::State::Live && r.generation == generation ? &r : nullptr;
}

void TweenSystem::AfterUpdate() {
    Advance(Time::deltaTime, Time::unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    ForEachLive([&](uint32_t index, TweenRecord& r) {
        // Killed earlier in this step by another tween's callback.
        if (r.state == TweenRecord::State::Live)
            Step(index, scaledDt, unscaledDt);
    });
    ++stepCount_;
}

void TweenSystem::Step(uint32_t index, float scaledDt, float unscaledDt) {
    TweenRecord& r = At(index);
    const uint32_t generation = r.generation;
    Object* target = nullptr;
    if (r.hasTarget) {
        target = r.target.object();
        // A delayed call also stops once its component is on its way out.
        const bool gone = !target || (r.kind == TweenKind::Timer &&
                                      static_cast<Component*>(target)->isDestroying());
        if (gone) {
            Release(index);
            return;
        }
    }
    const bool madeThisFrame = r.bornStep == stepCount_ && r.bornFrame == Time::frameCount;
    if (!madeThisFrame)
        r.time += r.ignoreTimeScale ? unscaledDt : scaledDt;
    if (!r.started) {
        if (r.time + Tolerance(r.delay) < r.delay)
            return;
        r.Begin(target);
    }

    const double local = std::max(0.0, r.time - r.delay);
    bool finished = r.duration <= 0;
    if (!finished && r.loops >= 0) {
        const double total = double(r.duration) * r.loops;
        finished = local + Tolerance(r.time) >= total;
    }
    if (finished) {
        r.ApplyFinal(target);
    } else {
        const int64_t loop = int64_t(std::floor((local + Tolerance(r.time)) / r.duration));
        const double within = std::max(0.0, local - double(loop) * r.duration);
        const float t = std::min(1.0f, float(within / r.duration));
        r.Apply(target, loop, r.Progress(loop, t));
    }
    if (r.onUpdate) {
        r.onUpdate();
        if (r.generation != generation)
            return;
    }
    if (finished)
        Finish(index);
}

void TweenSystem::Complete(uint32_t index) {
    TweenRecord& r = At(index);
    if (r.state != TweenRecord::State::Live)
        return;
    Object* target = r.hasTarget ? r.target.object() : nullptr;
    if (r.hasTarget && !target) {
        Release(index);
        return;
    }
    ++busy_;
    if (!r.started)
        r.Begin(target);
    r.ApplyFinal(target);
    Finish(index);
    EndBusy();
}

void TweenSystem::Kill(uint32_t index) {
    if (At(index).state == TweenRecord::State::Live)
        Release(index);
}

void TweenSystem::Finish(uint32_t index) {
    // The record dies before its completion runs, so the completion may start new tweens on
    // the same target, or kill and complete freely, without meeting this one again.
    std::function<void()> done = std::move(At(index).onComplete);
    Release(index);
    if (done)
        done();
}

void TweenSystem::Release(uint32_t index) {
    TweenRecord& r = At(index);
    ++r.generation;
    r.state = TweenRecord::State::Dead;
    --live_;
    stale_ = true;
    if (busy_ > 0)
        deferred_.push_back(index);
    else
        FreeSlot(index);
}

void TweenSystem::FreeSlot(uint32_t index) {
    TweenRecord& r = At(index);
    r.Clear();
    r.state = TweenRecord::State::Free;
    free_.push_back(index);
}

void TweenSystem::EndBusy() {
    if (--busy_ > 0)
        return;
    // Freeing runs destructors of callbacks' captures, which may kill further tweens.
    ++busy_;
    for (size_t i = 0; i < deferred_.size(); ++i)
        FreeSlot(deferred_[i]);
    deferred_.clear();
    --busy_;
    if (stale_) {
        std::erase_if(order_,
                      [this](const Entry& e) { return At(e.index).generation != e.generation; });
        stale_ = false;
    }
}

void TweenSystem::KillAll() {
    Control([](const TweenRecord&) { return true; }, false);
}

void TweenSystem::OnSceneUnloaded() {
    // Tweens of survivors keep running; tweens of no object belonged to the scene.
    Control([](const TweenRecord& r) { return !r.hasTarget || r.target.isNull(); }, false);
}

}  // namespace orbit
