// The stored lists (gems in the slots and the pool, the level order): any text splits into one
// entry more than it has commas, reads as gem levels within their bounds, and the levels written
// back read the same again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/StoredList.h"
#include "platform/core/Log.h"

namespace {

constexpr int kSlots = 6;
constexpr std::int32_t kMaxLevel = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (orbit::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    size_t commas = 0;
    for (char c : text)
        commas += c == ',';
    if (StoredList::Split(text).size() != commas + 1)
        __builtin_trap();
    for (const std::string& entry : StoredList::Split(text)) {
        if (const auto value = StoredList::ParseEntry(entry)) {
            if (StoredList::ParseEntry(StoredList::Join({*value})) != value)
                __builtin_trap();
        }
    }

    const std::vector<std::int32_t> pool = StoredList::ReadGemLevels("GemsInPool", text, kMaxLevel);
    for (std::int32_t level : pool) {
        if (level < 1 || level > kMaxLevel)
            __builtin_trap();
    }
    if (StoredList::ReadGemLevels("GemsInPool", StoredList::Join(pool), kMaxLevel) != pool)
        __builtin_trap();

    const StoredList::SlotLevels slots =
        StoredList::ReadSlotLevels("GemsInSlot", text, kSlots, kMaxLevel);
    if (slots.slots.size() != size_t(kSlots))
        __builtin_trap();
    for (std::int32_t level : slots.slots) {
        if (level < 0 || level > kMaxLevel)
            __builtin_trap();
    }
    for (std::int32_t level : slots.overflow) {
        if (level < 1 || level > kMaxLevel)
            __builtin_trap();
    }
    std::vector<std::int32_t> again = slots.slots;
    again.insert(again.end(), slots.overflow.begin(), slots.overflow.end());
    const StoredList::SlotLevels reread =
        StoredList::ReadSlotLevels("GemsInSlot", StoredList::Join(again), kSlots, kMaxLevel);
    if (reread.slots != slots.slots || reread.overflow != slots.overflow)
        __builtin_trap();
    orbit::Log::ClearCapture();
    return 0;
}
