#pragma once
// Programmer errors: conditions only a fault in our own code can break (never bad data or a
// player's input, which are logged and survived). ORBIT_ASSERT is on in debug and sanitizer
// builds and stops the program with the file, line, condition and what to do about it:
//
//   ORBIT_ASSERT(slot.object == this, "an object's slot was taken over; was it copied?");
//
// Release builds compile the check away (the condition is not evaluated). ORBIT_ASSERTS=1 or 0
// on the command line forces it either way.

#ifndef ORBIT_ASSERTS
#if defined(NDEBUG)
#define ORBIT_ASSERTS 0
#else
#define ORBIT_ASSERTS 1
#endif
#endif

namespace orbit {

// Prints "programmer error at FILE:LINE: CONDITION: MESSAGE" to stderr and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace orbit

#if ORBIT_ASSERTS
#define ORBIT_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)  \
                 : ::orbit::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ORBIT_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
