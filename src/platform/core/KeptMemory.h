#pragma once
// Memory for things made and dropped by the thousand (game objects and components at every scene
// load, a tween's value accessor at every event): a block that goes is kept, by size, for the
// next of that size, so that steady play and a reload reuse what the last ones left. New blocks
// come from the global operator new. Address sanitizer builds keep nothing, so that a use after
// free is still caught.

#include <cstddef>

namespace orbit::KeptMemory {

void* Allocate(std::size_t size);
// `size` is the size the block was allocated with.
void Free(void* memory, std::size_t size) noexcept;

// A base for what is made and dropped by the thousand: its memory is kept memory.
struct Kept {
    static void* operator new(std::size_t size) { return Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { Free(memory, size); }
};

// For the small lists every object has (its components, its children): a scene load frees
// thousands and makes as many again.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    // An element may itself be a pointer (a list of children): its size is what is meant.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    static constexpr std::size_t kElementSize = sizeof(T);
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * kElementSize)); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * kElementSize); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace orbit::KeptMemory
