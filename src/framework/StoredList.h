#pragma once
// The one reader and writer of the comma-separated integer lists kept in the settings store
// ("GemsInPool", "GemsInSlot") and of the level order ("levels", whose entries name assets).
//
// The settings file can be edited or damaged outside the game, so the gem readers treat what
// they read as outside input: an entry they cannot use is skipped or clamped with one warning
// naming the key and the entry, and every readable entry is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace StoredList {

// Splits at every ",", keeping empty entries: "" gives one empty entry and a trailing "," a final
// empty one, because the stored lists count entries that way.
std::vector<std::string> Split(std::string_view text);
// A decimal 32-bit integer (surrounding blanks and a leading "+" allowed), or nothing.
std::optional<std::int32_t> ParseEntry(std::string_view entry);
// The entries in decimal joined by ",", no spaces; an empty list gives "".
std::string Join(const std::vector<std::int32_t>& values);

// The gem levels of a pool list, in order; "" is an empty pool. An entry that is not a number or
// is below 1 is skipped; a level above `maxLevel` becomes `maxLevel`.
std::vector<std::int32_t> ReadGemLevels(std::string_view key, std::string_view text,
                                        std::int32_t maxLevel);

struct SlotLevels {
    std::vector<std::int32_t> slots;     // exactly the slot count; 0 is an empty slot
    std::vector<std::int32_t> overflow;  // gems of entries past the last slot, in order
};
// The gem level in each slot of a slot list. An entry that is not a number or is negative reads
// as an empty slot; a level above `maxLevel` becomes `maxLevel`; missing slots are empty; gems
// listed past the last slot are handed back in `overflow` so that the caller can keep them.
SlotLevels ReadSlotLevels(std::string_view key, std::string_view text, int slotCount,
                          std::int32_t maxLevel = INT32_MAX);

// The gem level in each ship slot as ReadSlotLevels reads the current store's "GemsInSlot" (no
// level cap; exactly the slot count). The guns and the stats ask on every frame, so the levels
// are kept and read again only once the store has been written and the list's text is no longer
// the text they were read from (a damaged list warns once for each text it is written with, not
// once a frame). The reference holds until the next call.
const std::vector<std::int32_t>& CurrentSlotLevels();

}  // namespace StoredList
