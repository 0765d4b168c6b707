#pragma once
// Timed routines: a component's coroutine that runs in steps, waiting seconds of scaled time
// between them.
//
//   Routine ObjectPool::ReturnLater(Ref<GameObject> copy, float delay) {
//       co_await WaitForSeconds{delay};
//       if (copy)
//           Return(copy.get());
//   }
//   ...
//   StartRoutine(this, ReturnLater(copy, 2.0f));
//
// A started routine runs at once up to its first wait, then resumes in the tween step of the
// first frame by which the wait has passed; a time scale of 0 holds it. It never resumes once
// its component is destroyed (or on its way out), and its frame is freed then. Frames are kept
// memory (platform/core/KeptMemory): a routine started at every event allocates nothing once one
// like it has run.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser toolchain's library still has the coroutine support under its pre-standard name.
#include <experimental/coroutine>
#endif
#include <utility>

#include "platform/core/KeptMemory.h"

namespace orbit {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class Component;

class Routine {
public:
    struct promise_type : KeptMemory::Kept {
        float waitSeconds = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Nothing runs until StartRoutine has the routine and its owner.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the exception; the routine ends there.
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over; this object is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Runs `routine` on behalf of `owner`, which it dies with.
void StartRoutine(Component* owner, Routine routine);
// Ends every routine of `owner` now; returns how many.
int StopRoutines(const Component* owner);

}  // namespace orbit
