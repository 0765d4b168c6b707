// The gem lists: restoring the pool and the slots from the store, the total, saving in child
// order, damaged lists from the settings file, and the pool's box.

#include "framework/Keys.h"
#include "platform/store/Store.h"
#include "scene/hangar/HangarFixture.h"

namespace hangartest {
namespace {

using namespace orbit;
using Levels = std::vector<int>;

Levels LevelsOf(const std::vector<Gem*>& gems) {
    Levels levels;
    for (const Gem* gem : gems)
        levels.push_back(gem->GemLevel);
    return levels;
}

// Levels use 0 for an empty slot, and total is the sum of the slot levels alone. The row with pool
// "1,1,3" expects 0, while slots "2,0,0,0,0,5" expect 2 + 5 = 7.
struct LoadCase {
    const char* pool;  // nullptr: absent
    const char* slots;
    Levels poolLevels;
    Levels slotLevels;
    int total;
};

class GemLoadTest : public HangarFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GemLoadTest, StoredListsRestoreTheirGemsAndStayAsTheyWere) {
    const LoadCase& c = GetParam();
    // A null list leaves its key unset, which is a different start from an empty string. Both keys
    // must be written before BuildScene, since the hangar restores its gems while the scene is
    // built.
    if (c.pool)
        Store::Current().SetString(Keys::GemsInPool, c.pool);
    if (c.slots)
        Store::Current().SetString(Keys::GemsInSlot, c.slots);
    BuildScene();
    EXPECT_EQ(LevelsOf(PoolGems()), c.poolLevels);
    Levels slotLevels;
    for (int i = 0; i < 6; ++i)
        slotLevels.push_back(SlotGem(i) ? SlotGem(i)->GemLevel : 0);
    EXPECT_EQ(slotLevels, c.slotLevels);
    EXPECT_EQ(hangar->TotalGemValueCount(), c.total);
    // An absent key is expected back as its default, not as the "(absent)" that Stored returns for
    // a missing key, so building the scene must itself leave both keys written.
    EXPECT_EQ(Stored("GemsInPool"), c.pool ? c.pool : "");
    EXPECT_EQ(Stored("GemsInSlot"), c.slots ? c.slots : "0,0,0,0,0,0");
    for (const Gem* gem : PoolGems()) {
        EXPECT_TRUE(gem->inPool && !gem->inSlot);
        const Vector3 p = gem->transform()->localPosition();
        // These limits lie inside the pool floor, which spans x -1.9 to 1.9 and z -2.95 to -0.55,
        // so a restored gem starts with its centre away from the edge.
        EXPECT_TRUE(p.x >= -1.83f && p.x <= 1.83f && p.z >= -2.85f && p.z <= -0.7f);
    }
    for (int i = 0; i < 6; ++i) {
        if (Gem* gem = SlotGem(i)) {
            EXPECT_TRUE(gem->inSlot && !gem->inPool);
            EXPECT_EQ(gem->SlotID, i);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GemLoadTest,
    ::testing::Values(LoadCase{nullptr, nullptr, {}, {0, 0, 0, 0, 0, 0}, 0},
                      LoadCase{"1,1,3", nullptr, {1, 1, 3}, {0, 0, 0, 0, 0, 0}, 0},
                      LoadCase{nullptr, "2,0,0,0,0,5", {}, {2, 0, 0, 0, 0, 5}, 7}));

// The pool list is deliberately unsorted: "3,1,2" coming back unchanged shows that neither loading
// nor saving reorders the gems.
TEST_F(HangarFixture, SavingWritesThePoolInChildOrderAndSixSlots) {
    Store::Current().SetString(Keys::GemsInPool, "3,1,2");
    Store::Current().SetString(Keys::GemsInSlot, "0,2,0,0,0,0");
    BuildScene();
    hangar->SaveGems();
    EXPECT_EQ(Stored("GemsInPool"), "3,1,2");
    EXPECT_EQ(Stored("GemsInSlot"), "0,2,0,0,0,0");

    // PoolGems returns its own vector, so destroying gems here does not disturb the list being
    // walked. The Step below lets the destruction finish before the second save reads the scene.
    for (Gem* gem : PoolGems())
        Destroy(gem->gameObject());
    Destroy(SlotGem(1)->gameObject());
    Step();
    hangar->SaveGems();
    EXPECT_EQ(Stored("GemsInPool"), "");
    EXPECT_EQ(Stored("GemsInSlot"), "0,0,0,0,0,0");
}

// The saved strings are separate from the stored ones because a repaired list differs from its
// source: "4,99" is restored as 4 and 10 and saved as "4,10".
struct BadListCase {
    const char* pool;
    const char* slots;
    Levels poolLevels;  // as restored, in child order
    Levels slotLevels;
    const char* savedPool;
    const char* savedSlots;
};

class BadGemListTest : public HangarFixture, public ::testing::WithParamInterface<BadListCase> {};

// The lists come from the settings file: what cannot be used is skipped or clamped with a
// warning naming the key, every readable gem is kept, and the next save is well-formed.
TEST_P(BadGemListTest, ReadableGemsAreKeptAndTheNextSaveIsWellFormed) {
    const BadListCase& c = GetParam();
    Store::Current().SetString(Keys::GemsInPool, c.pool);
    Store::Current().SetString(Keys::GemsInSlot, c.slots);
    BuildScene();
    EXPECT_EQ(LevelsOf(PoolGems()), c.poolLevels) << c.pool << " / " << c.slots;
    Levels slotLevels;
    for (int i = 0; i < 6; ++i)
        slotLevels.push_back(SlotGem(i) ? SlotGem(i)->GemLevel : 0);
    EXPECT_EQ(slotLevels, c.slotLevels);
    // The text stops after "GemsIn" so that a warning about either key matches, whichever list the
    // row damages.
    EXPECT_TRUE(Log::Contains("[store] \"GemsIn"));
    hangar->SaveGems();
    EXPECT_EQ(Stored("GemsInPool"), c.savedPool);
    EXPECT_EQ(Stored("GemsInSlot"), c.savedSlots);
}

// The two lists treat bad entries differently. In the pool they vanish, so "1,,2" gives gems 1 and
// 2. In the slots they hold their place as 0: "2,,x,-1,12,3" becomes 2,0,0,0,10,3, with 12 clamped
// to 10 and the 3 still in the last slot. A short slot list is filled up with zeros, and a gem
// past the sixth entry moves to the pool behind the stored ones, as the 6 does in "1,6".
INSTANTIATE_TEST_SUITE_P(
    Lists, BadGemListTest,
    ::testing::Values(
        BadListCase{"1,,2", "0,0,0,0,0,0", {1, 2}, {0, 0, 0, 0, 0, 0}, "1,2", "0,0,0,0,0,0"},
        BadListCase{"x,3,-2,0", "0,0,0,0,0,0", {3}, {0, 0, 0, 0, 0, 0}, "3", "0,0,0,0,0,0"},
        BadListCase{"4,99", "0,0,0,0,0,0", {4, 10}, {0, 0, 0, 0, 0, 0}, "4,10", "0,0,0,0,0,0"},
        BadListCase{"", "2,,x,-1,12,3", {}, {2, 0, 0, 0, 10, 3}, "", "2,0,0,0,10,3"},
        BadListCase{"", "1,2", {}, {1, 2, 0, 0, 0, 0}, "", "1,2,0,0,0,0"},
        BadListCase{"1", "1,0,0,0,0,0,6,0", {1, 6}, {1, 0, 0, 0, 0, 0}, "1,6", "1,0,0,0,0,0"},
        BadListCase{"", "", {}, {0, 0, 0, 0, 0, 0}, "", "0,0,0,0,0,0"}));

TEST_F(HangarFixture, APoolGemPushedPastTheEdgeIsPutBackOnTheBox) {
    Store::Current().SetString(Keys::GemsInPool, "2");
    BuildScene();
    Gem* gem = PoolGems().at(0);
    // Both x = 3 and z = 1 are outside the box, so a single frame has to bring each axis back to
    // its own limit, 1.83 and -0.7.
    gem->transform()->SetLocalPosition({3, 0.3f, 1});
    Step();
    const Vector3 p = gem->transform()->localPosition();
    EXPECT_NEAR(p.x, 1.83f, 0.05f);
    EXPECT_NEAR(p.z, -0.7f, 0.05f);
}

}  // namespace
}  // namespace hangartest
