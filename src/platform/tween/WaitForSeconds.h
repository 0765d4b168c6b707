#pragma once
// What a Routine awaits: `co_await WaitForSeconds{1.5f};` resumes it once 1.5 s of scaled time
// have passed. A wait of 0 resumes in the next tween step (the same frame's, when the wait
// began before that step).

#include "platform/tween/Routine.h"

namespace orbit {

struct WaitForSeconds {
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace orbit
