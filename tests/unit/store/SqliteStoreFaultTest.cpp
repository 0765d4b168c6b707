// Faults of the environment around a good store file: the file must survive them untouched, the
// game must run on what it can read, and the next start after the fault must find the progress.

#include <gtest/gtest.h>
#ifndef __EMSCRIPTEN__
#include <sched.h>
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "CaseName.h"
#include "FaultVfs.h"
#include "StoreTestDir.h"
#include "framework/Keys.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace orbit {
namespace {
namespace fs = std::filesystem;

bool HasMovedAsideCopy(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            return true;
    }
    return false;
}

void WriteProgress(const fs::path& path) {
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt(Keys::Level, 12);
    store->SetFloat(Keys::Currency, 3400.5f);
    store->SetString(Keys::GemsInSlot, "3,3,2,0,0,1");
}

void ExpectProgress(const SettingsStore& store) {
    EXPECT_EQ(store.GetInt(Keys::Level), 12);
    EXPECT_EQ(store.GetFloat(Keys::Currency), 3400.5f);
    EXPECT_EQ(store.GetString(Keys::GemsInSlot, ""), "3,3,2,0,0,1");
}

struct FaultCase {
    const char* name;
    test::Fault fault;
    bool readable;  // whether the values can still be read while the fault lasts
};
ORBIT_NAMED_CASE(FaultCase)

class SqliteStoreFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { Log::ClearCapture(); }

    test::StoreTestDir dir_;
    fs::path path_ = dir_.File("settings.db");
};

TEST_P(SqliteStoreFaultTest, EnvironmentFaultKeepsTheFileAndTheNextStartFindsTheProgress) {
#ifdef __EMSCRIPTEN__
    // The browser build keeps a rollback journal, and its start on a full disk does not yet read
    // the main file alone; to be looked into there.
    if (GetParam().fault == test::Fault::Full)
        GTEST_SKIP() << "a full disk at start is not handled in the browser build yet";
#endif
    WriteProgress(path_);
    const std::string before = test::ReadBytes(path_);
    Log::ClearCapture();
    {
        test::FaultVfs vfs(GetParam().fault);
        auto store = SqliteStore::OpenOrFallback(path_);

        ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        if (GetParam().readable) {
            ExpectProgress(*store);
            EXPECT_EQ(Log::Count("keeps this session's changes in memory only"), 1);
        } else {
            EXPECT_TRUE(store->Entries().empty());
            EXPECT_EQ(Log::Count("progress will not be saved this session"), 1);
        }
        EXPECT_TRUE(Log::Contains("\"" + path_.string() + "\""));
        EXPECT_TRUE(Log::Contains("untouched"));
        // The session goes on in memory.
        store->SetInt(Keys::Level, 13);
        EXPECT_EQ(store->GetInt(Keys::Level), 13);
    }
    EXPECT_FALSE(HasMovedAsideCopy(dir_.Path()));
    EXPECT_TRUE(test::ReadBytes(path_) == before) << "the store file was changed";

    auto next = SqliteStore::Open(path_);
    ASSERT_NE(next, nullptr);
    ExpectProgress(*next);
}

INSTANTIATE_TEST_SUITE_P(Faults, SqliteStoreFaultTest,
                         ::testing::Values(FaultCase{"CantOpen", test::Fault::CantOpen, false},
                                           FaultCase{"ReadOnly", test::Fault::ReadOnly, true},
                                           FaultCase{"IoErr", test::Fault::IoErr, false},
                                           FaultCase{"Full", test::Fault::Full, true},
                                           FaultCase{"Busy", test::Fault::Busy, true}),
                         testcase::ByName());

TEST(SqliteStoreWriteFaultTest, WritesThatFailMidSessionAreSavedWithTheNextWriteThatSucceeds) {
    test::StoreTestDir dir;
    const fs::path path = dir.File("settings.db");
    test::FaultVfs vfs;
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("kept", 1);
    store->SetInt("cleared", 1);
    Log::ClearCapture();

    vfs.Set(test::Fault::Full);
    store->DeleteAll();
    store->SetInt(Keys::Level, 5);
    store->SetFloat(Keys::Currency, 75.0f);
    store->SetInt("kept", 2);
    EXPECT_EQ(Log::Count("[store] could not save"), 1) << "one line per outage";

    vfs.Set(test::Fault::None);
    store->SetString(Keys::GemsInPool, "1,2");
    EXPECT_TRUE(Log::Contains("works again"));
    store.reset();

    auto next = SqliteStore::Open(path);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->HasKey("cleared"));
    EXPECT_EQ(next->GetInt("kept"), 2);
    EXPECT_EQ(next->GetInt(Keys::Level), 5);
    EXPECT_EQ(next->GetFloat(Keys::Currency), 75.0f);
    EXPECT_EQ(next->GetString(Keys::GemsInPool, ""), "1,2");
}

// A real full disk: a tiny tmpfs in a mount namespace of this test process alone, filled up
// after the store was written and closed, so the WAL's companion files cannot be created.
// A page in a browser cannot mount a file system of its own.
#ifndef __EMSCRIPTEN__
TEST(SqliteStoreFullDiskTest, FullTmpfsAtStartRunsOnTheStoredValuesAndLosesNothing) {
    if (unshare(CLONE_NEWNS) != 0)
        GTEST_SKIP() << "no private mount namespace (" << std::strerror(errno)
                     << "); the injected full-disk fault covers this case";
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "cannot make the mounts private (" << std::strerror(errno) << ")";
    test::StoreTestDir dir;
    if (mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs (" << std::strerror(errno) << ")";
    struct Unmount {
        const fs::path& at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{dir.Path()};
    const fs::path path = dir.File("settings.db");
    WriteProgress(path);
    const std::string before = test::ReadBytes(path);
    {
        std::ofstream filler(dir.File("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    Log::ClearCapture();

    auto during = SqliteStore::OpenOrFallback(path);
    EXPECT_NE(dynamic_cast<MemoryStore*>(during.get()), nullptr) << "the disk was not full";
    ExpectProgress(*during);
    during.reset();
    EXPECT_FALSE(HasMovedAsideCopy(dir.Path()));
    EXPECT_TRUE(test::ReadBytes(path) == before);

    fs::remove(dir.File("filler"));
    auto after = SqliteStore::Open(path);
    ASSERT_NE(after, nullptr);
    ExpectProgress(*after);
}
#endif

}  // namespace
}  // namespace orbit
