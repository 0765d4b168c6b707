#include "platform/physics/BulletMemory.h"

#include <cstddef>
#include <new>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/AddressSanitizer.h"

namespace orbit {
namespace {

// Each block starts with its size class, in a header as wide as the alignment operator new
// gives, so the part handed to Bullet keeps that alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kGranule = 16;
// Blocks up to this size are kept; larger ones (the pair cache's arrays as they grow) go back.
constexpr std::size_t kLargestKept = 4096;
constexpr std::size_t kClasses = kLargestKept / kGranule + 1;

// Address sanitizer builds leave Bullet on malloc, so that a use of freed memory is caught.
constexpr bool kPooled = !kAddressSanitizer;

std::vector<void*>& FreeBlocks(std::size_t sizeClass) {
    // Never destroyed: Bullet objects owned by other statics are freed at exit after it would be.
    static auto* const blocks = new std::vector<std::vector<void*>>(kClasses);
    return (*blocks)[sizeClass];
}

void* Allocate(std::size_t size) {
    const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    std::byte* block = nullptr;
    if (sizeClass < kClasses && !FreeBlocks(sizeClass).empty()) {
        block = static_cast<std::byte*>(FreeBlocks(sizeClass).back());
        FreeBlocks(sizeClass).pop_back();
    } else {
        const std::size_t bytes = sizeClass < kClasses ? sizeClass * kGranule : size;
        block = static_cast<std::byte*>(::operator new(kHeader + bytes));
        *reinterpret_cast<std::size_t*>(block) = sizeClass;
    }
    return block + kHeader;
}

void Free(void* memory) {
    if (!memory)
        return;
    std::byte* block = static_cast<std::byte*>(memory) - kHeader;
    const std::size_t sizeClass = *reinterpret_cast<const std::size_t*>(block);
    if (sizeClass < kClasses)
        FreeBlocks(sizeClass).push_back(block);
    else
        ::operator delete(block);
}

}  // namespace

void InstallBulletMemory() {
    if (!kPooled)
        return;
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace orbit
