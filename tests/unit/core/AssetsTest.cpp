// Kept JSON documents: a level is read again at every scene load, so its document is kept, but
// never past a change to its file or for another assets folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "unit/store/StoreTestDir.h"

namespace orbit {
namespace {

// Points the assets root at a folder of the test's own. The root is shared by the whole process,
// so TearDown puts the usual test assets back for the tests that follow.
class KeptJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        Assets::SetRoot(dir_.Path().string());
    }
    void TearDown() override { Assets::SetRoot(ORBIT_TEST_ASSETS); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load looks at the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.File(name), std::ios::binary | std::ios::trunc) << text;
    }

    test::StoreTestDir dir_;
};

TEST_F(KeptJsonTest, AnUnchangedFileGivesTheKeptDocumentAChangedOneIsReadAgain) {
    Write("Track.json", R"({"rows": 5})");
    const auto first = Assets::LoadJsonKept("Track");
    // Without this check two failed loads would pass the comparison below, as null equals null.
    // That comparison is of pointers: the same document, not an equal one.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Assets::LoadJsonKept("Track"), first);

    Write("Track.json", R"({"rows": 50})");  // another size
    const auto longer = Assets::LoadJsonKept("Track");
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->at("rows"), 50);

    // The same size, written later: read again too.
    Write("Track.json", R"({"rows": 80})");
    const std::filesystem::path file = dir_.File("Track.json");
    // Going from 50 to 80 leaves the size as it was, so the write time alone gives the change
    // away. It is moved on by 2 s because two quick writes can fall within one tick of the file
    // system's clock.
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_EQ(Assets::LoadJsonKept("Track")->at("rows"), 80);
}

TEST_F(KeptJsonTest, AnotherAssetsFolderHasDocumentsOfItsOwn) {
    Write("Track.json", R"({"rows": 5})");
    const auto here = Assets::LoadJsonKept("Track");
    test::StoreTestDir other;
    std::ofstream(other.File("Track.json"), std::ios::binary) << R"({"rows": 7})";
    Assets::SetRoot(other.Path().string());
    const auto there = Assets::LoadJsonKept("Track");
    ASSERT_NE(here, nullptr);
    ASSERT_NE(there, nullptr);
    // The document loaded before the root changed stays valid and keeps its own content.
    EXPECT_EQ(here->at("rows"), 5);
    EXPECT_EQ(there->at("rows"), 7);
}

TEST_F(KeptJsonTest, ABrokenOrMissingFileGivesNothingAndSaysWhy) {
    Write("Bad.json", R"({"rows": )");
    EXPECT_EQ(Assets::LoadJsonKept("Bad"), nullptr);
    EXPECT_TRUE(Log::Contains("asset 'Bad' is not valid JSON"));
    EXPECT_EQ(Assets::LoadJsonKept("Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("asset 'Missing' not found"));
    EXPECT_EQ(Assets::LoadJsonKept("../outside"), nullptr);
    // Mended, it reads.
    Write("Bad.json", R"({"rows": 9})");
    // A failed load is not kept as the answer for that name, so the mended file is read.
    ASSERT_NE(Assets::LoadJsonKept("Bad"), nullptr);
}

}  // namespace
}  // namespace orbit
