/*
 * Destroying a Routine frees its coroutine frame unless Release or a move has taken the handle, so
 * a frame has one owner at a time.
 */
#include "platform/tween/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace orbit {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle without this would leak the old frame.
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing the exception in flight recovers its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

}  // namespace orbit
