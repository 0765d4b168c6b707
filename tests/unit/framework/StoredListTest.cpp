// The stored lists: splitting, entries, joining, and the gem readers that keep every readable gem
// of a damaged list with one warning per unusable entry.

#include "framework/StoredList.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/Keys.h"
#include "platform/core/Log.h"

namespace {

using Levels = std::vector<std::int32_t>;

TEST(StoredListTest, SplitKeepsEveryEntry) {
    // There is one entry more than there are commas, so empty text gives one empty entry and not
    // an empty list.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {""}},
        {"7", {"7"}},
        {"3,1,2", {"3", "1", "2"}},
        {"1,2,", {"1", "2", ""}},
        {",1", {"", "1"}},
        {",,", {"", "", ""}},
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ(StoredList::Split(text), entries) << text;
}

TEST(StoredListTest, EntriesAreDecimal32BitIntegers) {
    // Blanks around the number, a plus sign and leading zeros are accepted, and "007" is read as
    // decimal. The lowest value comes from numeric_limits because 2147483648 does not fit an int
    // before the minus is applied.
    const std::vector<std::pair<std::string, std::int32_t>> good = {
        {"7", 7},
        {"-3", -3},
        {"+4", 4},
        {" 12\t", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(StoredList::ParseEntry(text), value) << text;
    // The whole entry must be a number: "12x" and "1 2" are refused, not read as 12 or 1.
    // 2147483648 is one past the largest value.
    for (const char* text : {"", "abc", "1.5", "12x", "0x10", "2147483648", "+-1", "+", "1 2"})
        EXPECT_FALSE(StoredList::ParseEntry(text).has_value()) << text;
}

TEST(StoredListTest, JoinWritesTheStoredForm) {
    EXPECT_EQ(StoredList::Join({}), "");
    EXPECT_EQ(StoredList::Join({3, 1, 2}), "3,1,2");
    // Zeros are written out too, since a slot is known only by its position in the list.
    EXPECT_EQ(StoredList::Join({0, 2, 0, 0, 0, 0}), "0,2,0,0,0,0");
}

struct PoolCase {
    const char* text;
    Levels levels;
    int warnings;
};

TEST(StoredListTest, ThePoolReaderKeepsEveryReadableGem) {
    // Unusable entries are dropped with a warning each, and -1 and 0 count as unusable here. A
    // level above the maximum of 10 is lowered and kept, so "3,99" gives 3 and 10. Empty text
    // means an empty pool without a warning, but "," holds two empty entries and gives two.
    const std::vector<PoolCase> cases = {
        {"", {}, 0},
        {"1,1,3", {1, 1, 3}, 0},
        {"1,,3", {1, 3}, 1},
        {"2,x,4", {2, 4}, 1},
        {"2,-1,0,5", {2, 5}, 2},
        {"3,99", {3, 10}, 1},
        {"1,", {1}, 1},
        {",", {}, 2},
        {"1.5,2", {2}, 1},
        {"99999999999,1", {1}, 1},
    };
    for (const PoolCase& c : cases) {
        // The log gathers messages across rows, so it is cleared to count only this row's
        // warnings.
        orbit::Log::ClearCapture();
        EXPECT_EQ(StoredList::ReadGemLevels(Keys::GemsInPool, c.text, 10), c.levels) << c.text;
        EXPECT_EQ(orbit::Log::Count("\"GemsInPool\" entry"), c.warnings) << c.text;
    }
}

struct SlotCase {
    const char* text;
    Levels slots;
    Levels overflow;
    int warnings;
};

TEST(StoredListTest, TheSlotReaderAlwaysGivesSixSlotsAndKeepsExtraGems) {
    // Here an unusable entry becomes 0 instead of being dropped, so later gems keep their slots:
    // in "2,,x,-4,0,50" three entries turn to 0 and 50 is lowered to 10, which makes four
    // warnings. A short list is filled up with zeros. Past the sixth slot, 7 goes to the overflow,
    // but a 0 holds no gem and is left out.
    const std::vector<SlotCase> cases = {
        {"0,0,0,0,0,0", {0, 0, 0, 0, 0, 0}, {}, 0},
        {"2,0,0,0,0,5", {2, 0, 0, 0, 0, 5}, {}, 0},
        {"2,,x,-4,0,50", {2, 0, 0, 0, 0, 10}, {}, 4},
        {"3,1", {3, 1, 0, 0, 0, 0}, {}, 1},
        {"", {0, 0, 0, 0, 0, 0}, {}, 2},
        {"1,2,3,4,5,6,7,0", {1, 2, 3, 4, 5, 6}, {7}, 2},
    };
    for (const SlotCase& c : cases) {
        orbit::Log::ClearCapture();
        const StoredList::SlotLevels read =
            StoredList::ReadSlotLevels(Keys::GemsInSlot, c.text, Keys::GemSlotCount, 10);
        EXPECT_EQ(read.slots, c.slots) << c.text;
        EXPECT_EQ(read.overflow, c.overflow) << c.text;
        // This matches the key alone, without the word "entry", so warnings about the length of
        // the list are counted as well.
        EXPECT_EQ(orbit::Log::Count("\"GemsInSlot\""), c.warnings) << c.text;
    }
}

}  // namespace
