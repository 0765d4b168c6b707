#pragma once
// The pool of tween records and the engine system that advances them in the frame's tween step
// (after Update). It installs itself the first time a tween is made.
//
// Records live in fixed-size chunks, so a callback that makes new tweens never moves the record
// whose callback is running; freed records go to a free list and are reused, so nothing is
// allocated per frame once tweens are running. A record killed while the pool is being stepped
// is only marked dead (its handles go inert at once) and is recycled when the step ends.
//
// Tweens step, and are killed or completed, in the order they were made, whichever records
// they occupy: "fill to 0 at once, then fill to 1 over 3 s" must run in that order.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenRecord.h"

namespace orbit {

class TweenSystem : public EngineSystem {
public:
    static TweenSystem& Get();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // A new live record of `kind`; `target` (may be null) ends the tween when it is destroyed.
    uint32_t Create(TweenKind kind, const Object* target, float duration, Ease ease);
    TweenRecord& At(uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
    // The live record a handle names, or null once that tween has finished or died.
    TweenRecord* Find(uint32_t index, uint32_t generation);

    // One tween step: scaled time for most tweens, unscaled for those that ignore the time scale.
    void Advance(float scaledDt, float unscaledDt);

    // Lands the tween on its end value, then runs its completion.
    void Complete(uint32_t index);
    // Ends the tween where it is; nothing runs.
    void Kill(uint32_t index);
    // Kills or completes every tween `match` accepts that existed when the call began (so not
    // those its completions start).
    template <class Match>
    int Control(Match match, bool complete);
    template <class Match>
    bool Any(Match match);
    void KillAll();

    size_t liveCount() const { return live_; }

    void AfterUpdate() override;
    void OnSceneUnloaded() override;

private:
    static constexpr uint32_t kChunk = 256;

    TweenSystem();
    void Step(uint32_t index, float scaledDt, float unscaledDt);
    void Finish(uint32_t index);
    void Release(uint32_t index);
    void FreeSlot(uint32_t index);
    void EndBusy();

    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    template <class Fn>
    void ForEachLive(Fn fn);

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<Entry> order_;  // live records in creation order; stale entries are swept out
    std::vector<uint32_t> free_;
    std::vector<uint32_t> deferred_;
    size_t live_ = 0;
    bool stale_ = false;
    uint64_t stepCount_ = 0;
    int busy_ = 0;  // > 0 while stepping or controlling: releases are deferred
};

// Visits the records live when the visit began, in creation order; records made meanwhile are
// appended behind the end the visit stops at.
template <class Fn>
void TweenSystem::ForEachLive(Fn fn) {
    ++busy_;
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        const Entry e = order_[k];
        TweenRecord& r = At(e.index);
        if (r.generation == e.generation && r.state == TweenRecord::State::Live)
            fn(e.index, r);
    }
    EndBusy();
}

template <class Match>
int TweenSystem::Control(Match match, bool complete) {
    int count = 0;
    ForEachLive([&](uint32_t index, TweenRecord& r) {
        // An earlier completion in this visit may have ended this one.
        if (r.state != TweenRecord::State::Live || !match(r))
            return;
        ++count;
        if (complete)
            Complete(index);
        else
            Kill(index);
    });
    return count;
}

template <class Match>
bool TweenSystem::Any(Match match) {
    for (uint32_t i = 0; i < slotCount_; ++i) {
        TweenRecord& r = At(i);
        if (r.state == TweenRecord::State::Live && match(r))
            return true;
    }
    return false;
}

}  // namespace orbit
