// Behaviour every settings store shares, run against the in-memory and the SQLite store.

#include <gtest/gtest.h>

#include "CaseName.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "StoreTestDir.h"
#include "framework/Keys.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace orbit {
namespace {

// One row of the parameter table. The factory takes the test's own directory so that a file-backed
// store can keep its file there; the in-memory one ignores it.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const test::StoreTestDir&)> make;
};
ORBIT_NAMED_CASE(StoreKind)

class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // The capture is shared by the whole process, so lines from an earlier test would spoil
        // the counts below. It is cleared before the store is made, which keeps messages from
        // opening it.
        Log::ClearCapture();
        store_ = GetParam().make(dir_);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference
        // store_ unchecked.
        ASSERT_NE(store_, nullptr);
    }

    // Declared before store_ and therefore destroyed after it: the store closes its file before
    // the directory is removed.
    test::StoreTestDir dir_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreTest, FreshStoreReadsCatalogueDefaults) {
    SettingsStore& s = *store_;
    EXPECT_EQ(s.GetInt(Keys::Level), 0);
    EXPECT_EQ(s.GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault), 0);
    EXPECT_EQ(s.GetInt(Keys::ShipIndex, Keys::ShipIndexDefault), 0);
    EXPECT_EQ(s.GetInt(Keys::HapticOn, Keys::HapticOnDefault), 1);
    EXPECT_EQ(s.GetInt(Keys::SoundOn, Keys::SoundOnDefault), 1);
    EXPECT_EQ(s.GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault), "0,0,0,0,0,0");
    EXPECT_EQ(s.GetString(Keys::GemsInPool, Keys::GemsInPoolDefault), "");
    EXPECT_EQ(s.GetFloat(Keys::Currency), 0.0f);
    // The reads above must not have stored the defaults they returned.
    EXPECT_FALSE(s.HasKey(Keys::Level));
    EXPECT_TRUE(s.Entries().empty());
}

TEST_P(SettingsStoreTest, WritesReadBackAtOnceWithTheirType) {
    SettingsStore& s = *store_;
    // Both ends of the 32-bit range must survive. The reads below pass defaults that differ from
    // the stored values, such as 5 for "min", so a silent fallback to the default would show.
    s.SetInt("min", std::numeric_limits<std::int32_t>::min());
    s.SetInt("max", std::numeric_limits<std::int32_t>::max());
    s.SetFloat(Keys::Currency, 1234.5678f);
    // 0.1 has no exact binary form, and the check below compares exactly, so a store that rounds
    // floats on the way would fail.
    s.SetFloat("tiny", 0.1f);
    // Quotes, a closing bracket and a comment mark would break a statement pasted together from
    // text; the last two bytes are one UTF-8 character outside ASCII.
    const std::string odd = "it's \"quoted\", 'x'); DROP TABLE settings; -- \xC3\xA9";
    s.SetString("odd", odd);
    s.SetString("empty", "");

    EXPECT_EQ(s.GetInt("min", 5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.GetFloat(Keys::Currency, 7.0f), 1234.5678f);
    EXPECT_EQ(s.GetFloat("tiny"), 0.1f);
    EXPECT_EQ(s.GetString("odd", ""), odd);
    // A stored empty string is a value, not an absent key, so the caller's default must not
    // replace it.
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.TypeOf("min"), StoreType::Int);
    EXPECT_EQ(s.TypeOf(Keys::Currency), StoreType::Float);
    EXPECT_EQ(s.TypeOf("odd"), StoreType::String);
    EXPECT_EQ(s.TypeOf("absent"), std::nullopt);

    s.SetInt("max", 3);
    EXPECT_EQ(s.GetInt("max"), 3);
}

TEST_P(SettingsStoreTest, AnotherTypeReplacesTheValue) {
    SettingsStore& s = *store_;
    s.SetInt("k", 4);
    s.SetFloat("k", 2.5f);
    EXPECT_EQ(s.TypeOf("k"), StoreType::Float);
    EXPECT_EQ(s.GetFloat("k"), 2.5f);
    s.SetString("k", "text");
    EXPECT_EQ(s.TypeOf("k"), StoreType::String);
    // Changing the type replaces the one entry; it must not leave a second one under the same key.
    EXPECT_EQ(s.Entries().size(), 1u);
}

TEST_P(SettingsStoreTest, IntReadsAsFloatOtherMismatchesReadTheDefaultWithOneWarning) {
    SettingsStore& s = *store_;
    s.SetInt(Keys::BaseRate, 2);
    // An int widens to float, so 2 reads as 2.0 and not as the default 1.1.
    EXPECT_EQ(s.GetFloat(Keys::BaseRate, 1.1f), 2.0f);

    s.SetFloat("f", 1.9f);
    s.SetString("s", "12");
    // A float is not cut down to an int: 1.9 gives the caller's 7, not 1. Nor is the string "12"
    // parsed below: it gives 0, the result when no default is passed.
    EXPECT_EQ(s.GetInt("f", 7), 7);
    EXPECT_EQ(s.GetInt("f", 7), 7);
    EXPECT_EQ(s.GetInt("s"), 0);
    EXPECT_EQ(s.GetFloat("s", 3.0f), 3.0f);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    // Three reads of "f" mismatched, two as int and one as string, yet there is one line: the
    // warning is held back per key, not per requested type.
    EXPECT_EQ(Log::Count("[store] key \"f\" holds type float"), 1);
    EXPECT_EQ(Log::Count("[store] key \"s\" holds type string"), 1);
    // The text stops before the closing quote and type, so it matches a mismatch warning of either
    // type for this key; widening must cause none.
    EXPECT_EQ(Log::Count("[store] key \"" + std::string(Keys::BaseRate)), 0);

    // A write ends the episode: a later mismatch is news again.
    s.SetFloat("f", 2.0f);
    EXPECT_EQ(s.GetInt("f", 7), 7);
    // The capture was not cleared in between, so this is the earlier line plus one new one.
    EXPECT_EQ(Log::Count("[store] key \"f\" holds type float"), 2);
}

TEST_P(SettingsStoreTest, DeleteAllReturnsEveryKeyToItsDefault) {
    SettingsStore& s = *store_;
    s.SetInt(Keys::Level, 5);
    s.SetInt(Keys::PlanetIndex, 2);
    s.SetInt(Keys::ShipIndex, 3);
    // Stored as 0 while the default is 1, so the check after DeleteAll tells a returned default
    // from a leftover value or a plain zero.
    s.SetInt(Keys::HapticOn, 0);
    s.SetString(Keys::GemsInSlot, "1,2,3,0,0,0");
    s.SetFloat(Keys::Currency, 99.0f);

    s.DeleteAll();

    EXPECT_TRUE(s.Entries().empty());
    EXPECT_EQ(s.GetInt(Keys::Level), 0);
    EXPECT_EQ(s.GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault), 0);
    EXPECT_EQ(s.GetInt(Keys::ShipIndex, Keys::ShipIndexDefault), 0);
    EXPECT_EQ(s.GetInt(Keys::HapticOn, Keys::HapticOnDefault), 1);
    EXPECT_EQ(s.GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault), "0,0,0,0,0,0");
    EXPECT_EQ(s.GetFloat(Keys::Currency, Keys::CurrencyDefault), 0.0f);
}

TEST_P(SettingsStoreTest, EntriesAreSortedByKeyWithTypedValues) {
    SettingsStore& s = *store_;
    // Written as b, c, a with mixed types, so neither the order of writing nor grouping by type
    // would pass as sorted.
    s.SetString("b", "x");
    s.SetInt("c", 1);
    s.SetFloat("a", 0.5f);

    const std::vector<StoreEntry> entries = s.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].value, StoreValue(0.5f));
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].value, StoreValue(std::string("x")));
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].value, StoreValue(std::int32_t{1}));
}

// What keeps values worked out from the store (the ship's slot levels) reads them again exactly
// when the revision moves: at every write, never at a read, and never to another store's.
TEST_P(SettingsStoreTest, EveryWriteAndNoReadMovesTheRevision) {
    SettingsStore& s = *store_;
    const MemoryStore other;
    // Neither store has been written yet, and still their revisions differ: a reader that
    // remembers just the number also notices when the store itself was swapped.
    EXPECT_NE(s.revision(), other.revision());
    // The rows run in order on one store. From the fifth on, "i" holds text, so the reads in the
    // loop meet a type mismatch; after DeleteAll they meet absent keys.
    const std::function<void(SettingsStore&)> writes[] = {
        [](SettingsStore& st) { st.SetInt("i", 1); },
        [](SettingsStore& st) { st.SetInt("i", 1); },  // the value it already holds
        [](SettingsStore& st) { st.SetFloat("f", 0.5f); },
        [](SettingsStore& st) { st.SetString(Keys::GemsInSlot, "1,0,0,0,0,0"); },
        [](SettingsStore& st) { st.SetString("i", "text"); },
        [](SettingsStore& st) { st.DeleteAll(); },
    };
    for (const auto& write : writes) {
        const std::uint64_t before = s.revision();
        write(s);
        // Only a change is required, not a larger number.
        EXPECT_NE(s.revision(), before);
        EXPECT_NE(s.revision(), other.revision());
        const std::uint64_t written = s.revision();
        (void)s.GetInt("i");
        (void)s.GetFloat("i");  // a type mismatch warns, and writes nothing
        (void)s.GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault);
        (void)s.Entries();
        EXPECT_EQ(s.revision(), written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const test::StoreTestDir&) -> std::unique_ptr<SettingsStore> {
                                    return std::make_unique<MemoryStore>();
                                }},
                      StoreKind{
                          "Sqlite",
                          [](const test::StoreTestDir& dir) -> std::unique_ptr<SettingsStore> {
                              // Open can return null, which SetUp turns into a failure.
                              return SqliteStore::Open(dir.File("settings.db"));
                          }}),
    testcase::ByName());

TEST(StoreTypeTest, NamesRoundTrip) {
    for (StoreType type : {StoreType::Int, StoreType::Float, StoreType::String}) {
        EXPECT_EQ(StoreTypeFromName(StoreTypeName(type)), type);
    }
    // An unknown type name gives no type instead of falling back to a near one such as Float.
    EXPECT_EQ(StoreTypeFromName("double"), std::nullopt);
}

}  // namespace
}  // namespace orbit
