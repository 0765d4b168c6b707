#include "platform/tween/RoutineSystem.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace orbit {

RoutineSystem& RoutineSystem::Get() {
    static RoutineSystem system;
    return system;
}

// Getting the engine here makes it outlive this system at exit; the engine installs it.
RoutineSystem::RoutineSystem() {
    Engine::Get();
    // Room for the routines of a busy run, so that the list does not grow during play.
    entries_.reserve(64);
}

RoutineSystem::~RoutineSystem() {
    Engine::Get().RemoveSystem(this);
    for (Entry& e : entries_)
        Drop(e);
}

void RoutineSystem::Drop(Entry& e) {
    if (e.handle)
        e.handle.destroy();
    e.handle = {};
}

void RoutineSystem::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        Log::Error("StartRoutine: the routine was already started");
        return;
    }
    if (!owner) {
        Log::Error("StartRoutine: no component given; the routine will not run");
        handle.destroy();
        return;
    }
    handle.resume();
    if (handle.done()) {
        handle.destroy();
        return;
    }
    Entry e;
    e.owner = RefBase(owner);
    e.handle = handle;
    e.wait = handle.promise().waitSeconds;
    e.bornStep = stepCount_;
    e.bornFrame = Time::frameCount;
    entries_.push_back(e);
}

int RoutineSystem::Stop(const Component* owner) {
    if (!owner)
        return 0;
    const RefBase ref(owner);
    int count = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped || !(e.owner == ref))
            continue;
        ++count;
        // A coroutine cannot be freed while it runs; the step frees it when it suspends.
        if (i == running_)
            e.stopped = true;
        else
            Drop(e);
    }
    if (running_ == kNone)
        std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    return count;
}

void RoutineSystem::AfterUpdate() {
    Advance(Time::deltaTime);
}

void RoutineSystem::Advance(float scaledDt) {
    // Routines started during the step are appended and wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle)
            continue;
        const auto* owner = static_cast<const Component*>(e.owner.object());
        if (!owner || owner->isDestroying()) {
            Drop(e);
            continue;
        }
        if (!(e.bornStep == stepCount_ && e.bornFrame == Time::frameCount))
            e.waited += scaledDt;
        if (e.waited + 1e-6 + 1e-7 * e.wait < e.wait)
            continue;
        Routine::Handle handle = e.handle;
        running_ = i;
        handle.resume();
        running_ = kNone;
        // The resumed routine may have started others, moving the entries.
        Entry& after = entries_[i];
        if (handle.done() || after.stopped) {
            handle.destroy();
            after.handle = {};
        } else {
            after.waited = 0;
            after.wait = handle.promise().waitSeconds;
            after.bornStep = stepCount_;
            after.bornFrame = Time::frameCount;
        }
    }
    ++stepCount_;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineSystem::OnSceneUnloaded() {
    for (Entry& e : entries_) {
        if (e.owner.isNull())
            Drop(e);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void StartRoutine(Component* owner, Routine routine) {
    RoutineSystem::Get().Start(owner, std::move(routine));
}

int StopRoutines(const Component* owner) {
    return RoutineSystem::Get().Stop(owner);
}

}  // namespace orbit
