/*
 * Boots the level manager with a chosen stored level number and checks which level asset ends up
 * playing. The order of entries comes from the store, then from the scene's DPManager, then from a
 * built-in list of 81, moving on when an order yields nothing that loads. The stored number
 * indexes the order, and a number past its end draws at random instead. All this happens while the
 * component is being added, so the settings, the DPManager and the asset root must be in place
 * before the boot.
 */
#include "SpineFixture.h"
#include "framework/DPManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/LevelNumber.h"
#include "platform/core/Random.h"

#include <unistd.h>

#include <filesystem>
#include <limits>

namespace spine_test {
namespace {

class LevelCatalogueTest : public SpineTest {
protected:
    // The number is stored first because the manager reads it and loads its level inside
    // AddComponent; callers check the result without running a frame.
    EX_LevelManager* Boot(int level) {
        store().SetInt("level", level);
        return orbit::GameObject::Create("Level Manager")->AddComponent<EX_LevelManager>();
    }
};

TEST_F(LevelCatalogueTest, DefaultOrderPicksTheAssetByLevelNumber) {
    const std::pair<int, const char*> cases[] = {{0, "Levels/Level_1"},
                                                 {4, "Levels/Level_1"},
                                                 {5, "Levels/Level_3"},
                                                 {6, "Levels/Level_2"},
                                                 {79, "Levels/Level_4"}};
    // The path's last character also names the expected track: "Levels/Level_3" must have spawned
    // "Track 3".
    for (auto [level, path] : cases) {
        orbit::Engine::Get().Reset();
        EX_LevelManager* m = Boot(level);
        EXPECT_EQ(m->loadedLevelPath(), path) << level;
        EXPECT_EQ(m->currentLevelNumber, level);
        // levelCount is the length of the order, while LevelCount() covers just the one level
        // loaded from it.
        EXPECT_EQ(m->levelCount, 81);
        EXPECT_EQ(m->LevelCount(), 1);
        // The track was spawned at the scene root.
        EXPECT_NE(orbit::GameObject::Find(std::string("Track ") + std::string(path).back()),
                  nullptr);
    }
}

TEST_F(LevelCatalogueTest, EmptyEntryFallsBackToALevelThatLoads) {
    EX_LevelManager* m = Boot(80);  // the empty 81st entry
    EXPECT_EQ(m->loadedLevelPath(), "Levels/Level_1");
    // Falling back changes the asset that plays, not the level number.
    EXPECT_EQ(m->currentLevelNumber, 80);
    EXPECT_TRUE(
        orbit::Log::Contains("'Levels/Level_' is no level asset; playing 'Levels/Level_1'"));
    EXPECT_NE(m->CurrentLevel(), nullptr);
}

TEST_F(LevelCatalogueTest, PastTheEndDrawsAtRandomAndKeepsTheNumber) {
    orbit::Random::InitState(7);
    for (int i = 0; i < 10; ++i) {
        orbit::Engine::Get().Reset();
        EX_LevelManager* m = Boot(200);
        EXPECT_EQ(m->currentLevelNumber, 200);
        EXPECT_NE(m->CurrentLevel(), nullptr);  // even when the draw hits the empty entry
    }
}

TEST_F(LevelCatalogueTest, StoredOrderOverridesTheDefault) {
    store().SetString("levels", "2");
    // 3 is past the end of a one-entry order, so the draw can only give "2".
    EX_LevelManager* m = Boot(3);
    EXPECT_EQ(m->loadedLevelPath(), "Levels/Level_2");
    EXPECT_EQ(m->levelCount, 1);
}

TEST_F(LevelCatalogueTest, StoredOrderThatLoadsNothingFallsBackToTheSceneOrderThenTheBuiltIn) {
    store().SetString("levels", "99,../../etc/passwd");
    auto* dp = orbit::GameObject::Create("DP")->AddComponent<DPManager>();
    // Neither stored entry loads, so this order takes over; level 1 is past its single entry,
    // which leaves only "3" to draw.
    dp->Levels = "3";
    EX_LevelManager* m = Boot(1);
    EXPECT_TRUE(orbit::Log::Contains("refused"));
    EXPECT_EQ(m->loadedLevelPath(), "Levels/Level_3");
    EXPECT_EQ(m->levelCount, 1);
    EXPECT_TRUE(m->hasLevel());

    orbit::Engine::Get().Reset();
    orbit::Log::ClearCapture();
    store().SetString("levels", "99");
    // An empty entry and one without an asset make the scene's order fail as well.
    orbit::GameObject::Create("DP")->AddComponent<DPManager>()->Levels = ",77";
    m = Boot(5);
    EXPECT_TRUE(orbit::Log::Contains("trying the built-in level order"));
    EXPECT_EQ(m->loadedLevelPath(), "Levels/Level_3");  // entry 5 of the built-in order
    EXPECT_EQ(m->levelCount, 81);
    EXPECT_EQ(m->currentLevelNumber, 5);
}

TEST_F(LevelCatalogueTest, NoLoadableLevelAnywhereIsAClearErrorAndNoTrack) {
    // With an empty folder as the asset root even the built-in order finds nothing. The process id
    // keeps concurrent runs apart.
    const auto root = std::filesystem::temp_directory_path() /
                      ("orbitrun-nolevels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    orbit::Assets::SetRoot(root.string());
    EX_LevelManager* m = Boot(0);
    EXPECT_FALSE(m->hasLevel());
    EXPECT_EQ(m->CurrentLevel(), nullptr);
    EXPECT_TRUE(orbit::Log::Contains("no level order names a level asset that loads"));
    std::filesystem::remove_all(root);
}

TEST_F(LevelCatalogueTest, StoredLevelNumberIsKeptInRange) {
    // Pairs of the stored number and the number the manager should read: below 0 becomes 0, above
    // kMax becomes kMax, and kMax itself passes unchanged.
    const std::pair<int, int> cases[] = {{-2, 0},
                                         {std::numeric_limits<int>::min(), 0},
                                         {LevelNumber::kMax, LevelNumber::kMax},
                                         {std::numeric_limits<int>::max(), LevelNumber::kMax}};
    for (auto [stored, read] : cases) {
        orbit::Engine::Get().Reset();
        orbit::Log::ClearCapture();
        EX_LevelManager* m = Boot(stored);
        EXPECT_EQ(m->currentLevelNumber, read) << stored;
        // A number that had to be changed is logged exactly once, and one in range not at all.
        EXPECT_EQ(orbit::Log::Count("\"level\" = " + std::to_string(stored) + " is outside"),
                  stored == read ? 0 : 1)
            << stored;
        EXPECT_TRUE(m->hasLevel()) << stored;
    }
    // Writing clamps as reading does. The sum is made in 64 bits so that it cannot overflow an int
    // before it gets there.
    LevelNumber::Write(std::int64_t{LevelNumber::kMax} + 1);
    EXPECT_EQ(store().GetInt("level"), LevelNumber::kMax);
    LevelNumber::Write(-1);
    EXPECT_EQ(store().GetInt("level"), 0);
}

TEST_F(LevelCatalogueTest, LoadLevelErrorsAndWrapping) {
    EX_LevelManager* m = Boot(0);
    orbit::Log::ClearCapture();
    // One level is loaded, so 0 is the only valid index; both neighbours are refused and leave the
    // current index alone.
    EXPECT_EQ(m->LoadLevel(-1), nullptr);
    EXPECT_EQ(m->LoadLevel(1), nullptr);
    EXPECT_EQ(orbit::Log::Count("Invalid Level Index"), 2);
    EXPECT_EQ(m->CurrentLevelIndex(), 0);
    // Stepping on from the last index wraps to 0 and still returns a level.
    EXPECT_NE(m->NextLevel(), nullptr);
    EXPECT_TRUE(orbit::Log::Contains("End Of Level Count"));
    EXPECT_EQ(m->CurrentLevelIndex(), 0);
}

}  // namespace
}  // namespace spine_test

#include <filesystem>
#include <fstream>

namespace spine_test {
namespace {

TEST_F(LevelCatalogueTest, ABrokenLevelFileIsNamedInTheLogAndTheNextEntryPlays) {
    const auto root =
        std::filesystem::temp_directory_path() / ("orbitrun-levels-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::create_directories(root / "Tracks");
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before the boot reads them. The first is cut-off JSON, the second parses but names a missing
    // track, and the third is whole.
    std::ofstream(root / "Levels/Level_1.json") << "{ \"LevelTemplate\": ";
    std::ofstream(root / "Levels/Level_2.json") << "{ \"LevelTemplate\": \"Tracks/Gone\" }";
    std::ofstream(root / "Levels/Level_3.json") << "{ \"LevelTemplate\": \"Tracks/T\" }";
    std::ofstream(root / "Tracks/T.json") << "{ \"name\": \"Track T\" }";
    orbit::Assets::SetRoot(root.string());
    store().SetString("levels", "1,2,3");

    EX_LevelManager* m = Boot(0);
    EXPECT_TRUE(orbit::Log::Contains("asset 'Levels/Level_1' is not valid JSON"));
    EXPECT_TRUE(orbit::Log::Contains("its track 'Tracks/Gone' cannot be loaded"));
    EXPECT_EQ(m->loadedLevelPath(), "Levels/Level_3");
    EXPECT_NE(orbit::GameObject::Find("Track T"), nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace spine_test
