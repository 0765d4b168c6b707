/*
 * Checks that Store hands out the very object installed last, and that installing null leaves a
 * usable empty store.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include "platform/store/MemoryStore.h"

namespace orbit {
namespace {

TEST(StoreTest, InstallReplacesTheCurrentStoreAndNullGivesAnEmptyOne) {
    auto installed = std::make_unique<MemoryStore>();
    installed->SetInt("level", 3);
    // Taken before the move, which leaves the unique_ptr null; valid only until the next Install.
    const SettingsStore* expected = installed.get();
    Store::Install(std::move(installed));

    EXPECT_EQ(&Store::Current(), expected);
    Store::Current().SetInt("level", 4);
    EXPECT_EQ(Store::Current().GetInt("level"), 4);

    Store::Install(nullptr);
    EXPECT_NE(&Store::Current(), expected);
    EXPECT_FALSE(Store::Current().HasKey("level"));
}

}  // namespace
}  // namespace orbit
