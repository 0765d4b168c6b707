/*
 * Replaces the global allocation operators with versions built on malloc and aligned_alloc that
 * bump one shared atomic counter before asking for memory. While tracing is on, each request also
 * writes its size and call stack to stderr. A caller reads the counter before and after a piece of
 * work, takes the difference as that work's allocations, and passes the collected differences to
 * Summarise for the median, 99th percentile and maximum.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#include <unistd.h>
#define ORBIT_HAS_BACKTRACE 1
#endif

// GCC pairs inlined replacement operators with malloc and free and warns about the pairing
// itself; the pairing is exactly what a replacement must do.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Relaxed order is enough: the counter is only a total, and no other data is published through it.
std::atomic<uint64_t> allocations{0};
bool tracing = false;
// Set while a stack is written: backtrace itself may allocate.
thread_local bool inTrace = false;

void Trace(std::size_t size) {
#ifdef ORBIT_HAS_BACKTRACE
    if (!tracing || inTrace)
        return;
    inTrace = true;
    void* frames[40];
    const int count = backtrace(frames, 40);
    char line[48];
    // At most 8 characters, 20 digits and a newline, 29 in all, so the line fits the buffer and
    // length is exactly what to write.
    const int length = std::snprintf(line, sizeof line, "@@alloc %zu\n", size);
    (void)!write(2, line, size_t(length));
    backtrace_symbols_fd(frames, count, 2);
    (void)!write(2, "@@end\n", 6);
    inTrace = false;
#else
    (void)size;
#endif
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // Rounds up to whole multiples: size 20 at alignment 32 gives (20 + 31) / 32 * 32 = 32, and
    // size 0 counts as 1 and also gives 32.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// free releases both malloc and aligned_alloc blocks, so the sized and aligned forms below can
// ignore their extra arguments.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace orbit::bench {

uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

bool TraceWanted() {
    return std::getenv("ORBIT_ALLOC_TRACE") != nullptr;
}

void SetTracing(bool on) {
#ifdef ORBIT_HAS_BACKTRACE
    if (on && !tracing) {
        // The first backtrace loads the unwinder, which allocates: not in a traced frame.
        void* frame[1];
        inTrace = true;
        backtrace(frame, 1);
        inTrace = false;
    }
#endif
    tracing = on;
}

// Takes its own copy, so sorting leaves the caller's frame order alone; an empty run gives all
// zeros.
AllocationFigures Summarise(std::vector<uint64_t> perFrame) {
    AllocationFigures f;
    if (perFrame.empty())
        return f;
    std::sort(perFrame.begin(), perFrame.end());
    // Picks a sample without interpolating: of 4 sorted values, 0.5 takes index 2 and 0.99 takes
    // index 3 (3.96 cut down).
    const auto at = [&](double q) {
        return double(perFrame[std::min(perFrame.size() - 1, size_t(q * double(perFrame.size())))]);
    };
    f.median = at(0.5);
    f.p99 = at(0.99);
    f.max = double(perFrame.back());
    return f;
}

}  // namespace orbit::bench
