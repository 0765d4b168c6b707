#pragma once
// Runs the timed routines in the frame's tween step. Installs itself with the first routine.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Routine.h"

namespace orbit {

class RoutineSystem : public EngineSystem {
public:
    static RoutineSystem& Get();
    ~RoutineSystem() override;
    RoutineSystem(const RoutineSystem&) = delete;
    RoutineSystem& operator=(const RoutineSystem&) = delete;

    void Start(Component* owner, Routine routine);
    int Stop(const Component* owner);
    void Advance(float scaledDt);
    size_t count() const { return entries_.size(); }

    void AfterUpdate() override;
    void OnSceneUnloaded() override;

private:
    struct Entry {
        RefBase owner;
        Routine::Handle handle;
        double waited = 0;
        float wait = 0;
        // As for tweens: a wait begun in a frame before its step counts from the next frame.
        uint64_t bornStep = 0;
        int bornFrame = 0;
        bool stopped = false;  // stopped while it was running; freed when it suspends
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    RoutineSystem();
    void Drop(Entry& e);

    std::vector<Entry> entries_;
    uint64_t stepCount_ = 0;
    size_t running_ = kNone;
};

}  // namespace orbit
