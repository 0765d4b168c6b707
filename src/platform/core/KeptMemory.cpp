#include "platform/core/KeptMemory.h"

#include <new>
#include <vector>

#include "platform/core/AddressSanitizer.h"

namespace orbit::KeptMemory {
namespace {

// Sizes up to this are kept, in steps of kStep; larger blocks go straight back.
constexpr std::size_t kStep = 8;
constexpr std::size_t kLargestKept = 2048;

constexpr bool kKeep = !kAddressSanitizer;

// Never destroyed: blocks freed after main (statics, a test that ends without a reset) still
// find their list. Each list has room for a few blocks from the start, so that the first block
// of a size to come back in play does not grow its list.
std::vector<void*>& KeptOfClass(std::size_t sizeClass) {
    static auto* const kept = [] {
        auto* lists = new std::vector<std::vector<void*>>(kLargestKept / kStep + 1);
        for (std::vector<void*>& list : *lists)
            list.reserve(16);
        return lists;
    }();
    return (*kept)[sizeClass];
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!kKeep || size > kLargestKept)
        return ::operator new(size);
    const std::size_t sizeClass = (size + kStep - 1) / kStep;
    std::vector<void*>& kept = KeptOfClass(sizeClass);
    if (kept.empty())
        return ::operator new(kStep* sizeClass);
    void* memory = kept.back();
    kept.pop_back();
    return memory;
}

void Free(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    if (!kKeep || size > kLargestKept) {
        ::operator delete(memory);
        return;
    }
    try {
        KeptOfClass((size + kStep - 1) / kStep).push_back(memory);
    } catch (const std::bad_alloc&) {
        ::operator delete(memory);
    }
}

}  // namespace orbit::KeptMemory
