#pragma once
// Counts the program's heap allocations: the benchmark program replaces the global operator new,
// so every allocation of the game (containers, strings, make_unique) goes through the count, and
// so does Bullet's: its memory comes from the physics pool (platform/physics/BulletMemory), whose
// new blocks come from operator new.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbit::bench {

// Allocations made since the program started.
uint64_t AllocationCount();

// With ORBIT_ALLOC_TRACE set in the environment, every allocation made while tracing is on
// writes "@@alloc SIZE", its stack (addresses as backtrace_symbols_fd gives them; addr2line -f -C
// names them) and "@@end" to stderr: how to find the code a frame's allocations come from.
bool TraceWanted();
void SetTracing(bool on);

// Per-frame allocation figures of a run of frames.
struct AllocationFigures {
    double median = 0;
    double p99 = 0;
    double max = 0;
};
AllocationFigures Summarise(std::vector<uint64_t> perFrame);

}  // namespace orbit::bench
