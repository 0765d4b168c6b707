/*
 * Turns comma-separated text into integers and back. Both gem readers split the text, parse each
 * entry and apply their own range rules, warning about what they cannot take as it stands instead
 * of failing. CurrentSlotLevels puts a cache in front of the slot reader, checking first the
 * store's revision and then the text itself. That cache lives in unguarded function statics, so
 * its calls must not overlap between threads.
 */
#include "framework/StoredList.h"

#include <algorithm>
#include <charconv>

#include "framework/Keys.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace StoredList {

namespace {

void Warn(std::string_view key, std::string_view entry, const std::string& what) {
    orbit::Log::Warning("[store] \"" + std::string(key) + "\" entry \"" + std::string(entry) +
                        "\" " + what);
}

std::string Describe(std::string_view entry) {
    return entry.empty() ? "is empty" : "is not a decimal 32-bit integer";
}

}  // namespace

// The last entry is added when no further comma is found, so the result has one entry more than
// the text has commas: "3,,5" gives "3", "" and "5".
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            return entries;
        }
        entries.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Trims the view from both ends without copying, then requires the whole remainder to be a number:
// " +7 " gives 7, while "12x" and "2147483648" give nothing.
std::optional<std::int32_t> ParseEntry(std::string_view entry) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!entry.empty() && blank(entry.front()))
        entry.remove_prefix(1);
    while (!entry.empty() && blank(entry.back()))
        entry.remove_suffix(1);
    // from_chars takes "-" but not "+", which a hand-edited value may carry.
    if (entry.size() > 1 && entry.front() == '+' && entry[1] != '-')
        entry.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer must be compared as well.
    if (entry.empty() || error != std::errc() || end != entry.data() + entry.size())
        return std::nullopt;
    return value;
}

std::string Join(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::int32_t value : values) {
        // Every number adds at least one character, so an empty text means that this is the first
        // value.
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

std::vector<std::int32_t> ReadGemLevels(std::string_view key, std::string_view text,
                                        std::int32_t maxLevel) {
    std::vector<std::int32_t> levels;
    // Split would turn "" into one empty entry, and an empty pool would then cause a warning.
    if (text.empty())
        return levels;
    for (const std::string& entry : Split(text)) {
        const std::optional<std::int32_t> level = ParseEntry(entry);
        if (!level) {
            Warn(key, entry, Describe(entry) + "; skipped");
        } else if (*level < 1) {
            Warn(key, entry, "is not a gem level (1 or more); skipped");
        } else if (*level > maxLevel) {
            Warn(key, entry,
                 "is above the highest gem level " + std::to_string(maxLevel) + "; read as " +
                     std::to_string(maxLevel));
            levels.push_back(maxLevel);
        } else {
            levels.push_back(*level);
        }
    }
    return levels;
}

// Position decides the slot, so an unusable entry still uses up its index. With three slots and no
// cap reached, "2,x,0,5" gives slots 2, 0, 0 and overflow 5, with warnings for "x" and "5".
SlotLevels ReadSlotLevels(std::string_view key, std::string_view text, int slotCount,
                          std::int32_t maxLevel) {
    SlotLevels read;
    // All slots start at 0, so skipped and missing entries need no further handling; a negative
    // slot count is treated as none.
    read.slots.assign(std::size_t(std::max(slotCount, 0)), 0);
    const std::vector<std::string> entries = Split(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        std::optional<std::int32_t> level = ParseEntry(entry);
        if (!level) {
            Warn(key, entry, Describe(entry) + "; slot " + std::to_string(i) + " read as empty");
            continue;
        }
        if (*level < 0) {
            Warn(key, entry, "is negative; slot " + std::to_string(i) + " read as empty");
            continue;
        }
        if (*level > maxLevel) {
            Warn(key, entry,
                 "is above the highest gem level " + std::to_string(maxLevel) + "; read as " +
                     std::to_string(maxLevel));
            level = maxLevel;
        }
        if (i < read.slots.size()) {
            // The level has been capped by now, so overflow gems obey the same limit as those in
            // slots.
            read.slots[i] = *level;
        } else if (*level > 0) {
            Warn(key, entry,
                 "is past the last slot " + std::to_string(slotCount - 1) +
                     "; the gem is kept aside");
            read.overflow.push_back(*level);
        } else {
            Warn(key, entry,
                 "is past the last slot " + std::to_string(slotCount - 1) + "; dropped");
        }
    }
    // Counts entries, not readable ones: an unreadable entry has already had its own warning and
    // does not count as missing.
    if (int(entries.size()) < slotCount)
        orbit::Log::Warning("[store] \"" + std::string(key) + "\" has " +
                            std::to_string(entries.size()) + " entries for " +
                            std::to_string(slotCount) + " slots: \"" + std::string(text) +
                            "\"; the missing slots read as empty");
    return read;
}

// Two checks keep the frequent call cheap: an unchanged revision returns at once, and a new
// revision with the same text costs only a string comparison.
const std::vector<std::int32_t>& CurrentSlotLevels() {
    static std::uint64_t readAt = 0;  // no store has revision 0
    static std::string readFrom;
    static std::vector<std::int32_t> slots;
    const orbit::SettingsStore& store = orbit::Store::Current();
    if (store.revision() != readAt) {
        // Most writes are of other keys (money as it is collected): the list is not split again.
        std::string text = store.GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault);
        // The first call must parse even if the stored text is empty, since it would then equal
        // the initial readFrom.
        if (readAt == 0 || text != readFrom) {
            slots = ReadSlotLevels(Keys::GemsInSlot, text, Keys::GemSlotCount).slots;
            readFrom = std::move(text);
        }
        // The revision is noted even when the text was unchanged, so the comparison is not
        // repeated until the next write.
        readAt = store.revision();
    }
    return slots;
}

}  // namespace StoredList
