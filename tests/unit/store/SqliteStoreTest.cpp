// What only the file-backed store does: survive processes, mend bad files, fall back safely.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CaseName.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestDir.h"
#include "framework/Keys.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace orbit {
namespace {
namespace fs = std::filesystem;

// Runs raw SQL on a store file, standing in for damage done outside the game.
void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Not an ASSERT: that would return at once and skip freeing the message and closing the
    // database.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    // Closed before returning, so that the store a test opens next shares the file with no other
    // connection.
    sqlite3_close(db);
}

// Lists the moved-aside main files. Copies of the -wal and -shm companions are left out, so one
// incident counts once. The order is whatever the directory gives, so callers that compare several
// must sort.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Leaves opening the store to each test, because most of them first put the file into a certain
// state.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }

    test::StoreTestDir dir_;
    // Its initializer uses dir_, so it must stay declared after it.
    fs::path path_ = dir_.File("settings.db");
};

// Exits closes the store in good order; KilledRightAfterWrite ends the child with no destructor
// run, so the file is left as the last write left it.
enum class ChildEnd { Exits, KilledRightAfterWrite };

class SqliteStoreProcessTest : public SqliteStoreTest,
                               public ::testing::WithParamInterface<ChildEnd> {};

TEST_P(SqliteStoreProcessTest, WritesOfOneProcessReachTheNext) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser page has no second process";
#endif
    {
        // The scope closes this store before the fork, since an SQLite connection must not be
        // carried into a child process. Its key is there for the child's DeleteAll to remove.
        auto first = SqliteStore::Open(path_);
        ASSERT_NE(first, nullptr);
        first->SetInt("stale", 1);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-safe exits from here: the child must never return into the test runner.
        auto store = SqliteStore::Open(path_);
        // A failed gtest check in the child would not reach the parent, so the exit code carries
        // the failure: 2 fails both status checks below.
        if (store == nullptr)
            _exit(2);
        store->DeleteAll();
        store->SetInt(Keys::Level, 7);
        store->SetFloat(Keys::Currency, 12.25f);
        store->SetString(Keys::GemsInSlot, "1,0,0,0,0,2");
        // SIGKILL cannot be caught, so nothing is flushed after this point: each write must have
        // reached the file by the time its call returned.
        if (GetParam() == ChildEnd::KilledRightAfterWrite)
            raise(SIGKILL);
        // _exit runs no destructors, so the store has to be closed by hand for the orderly end.
        store.reset();
        _exit(0);
    }
    int status = 0;
    // Also makes sure the child is gone before the file is opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (GetParam() == ChildEnd::KilledRightAfterWrite) {
        // Proves that the child ended the intended way; had it died earlier, the checks below
        // would be testing something else.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    auto next = SqliteStore::Open(path_);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->HasKey("stale"));
    EXPECT_EQ(next->GetInt(Keys::Level), 7);
    EXPECT_EQ(next->TypeOf(Keys::Currency), StoreType::Float);
    EXPECT_EQ(next->GetFloat(Keys::Currency), 12.25f);
    EXPECT_EQ(next->GetString(Keys::GemsInSlot, Keys::GemsInSlotDefault), "1,0,0,0,0,2");
    // A file left behind by a killed process must not be taken for a damaged one.
    EXPECT_TRUE(CorruptCopies(dir_.Path()).empty());
}

// gtest finds this by argument-dependent lookup and prints the parameter by name instead of as raw
// bytes.
[[maybe_unused]] void PrintTo(ChildEnd end, std::ostream* os) {
    *os << (end == ChildEnd::Exits ? "Exits" : "Killed");
}

INSTANTIATE_TEST_SUITE_P(Ends, SqliteStoreProcessTest,
                         ::testing::Values(ChildEnd::Exits, ChildEnd::KilledRightAfterWrite),
                         [](const ::testing::TestParamInfo<ChildEnd>& test) {
                             return test.param == ChildEnd::Exits ? "Exits" : "Killed";
                         });

TEST_F(SqliteStoreTest, FileRunsInWalMode) {
    // The temporary store is closed again at the end of this statement. WAL mode is recorded in
    // the file itself, so the plain connection below can see it.
    ASSERT_NE(SqliteStore::Open(path_), nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
#ifdef __EMSCRIPTEN__
    // The browser's save folder has no shared memory for a write-ahead log.
    const char* expected = "delete";
#else
    const char* expected = "wal";
#endif
    // The text belongs to the statement, so it has to be compared before the finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), expected);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    // Spoils the store file at the path; returns the bytes it left there.
    std::string (*apply)(const fs::path& path);
};
ORBIT_NAMED_CASE(Damage)

std::string Garbage(const fs::path& path) {
    std::string bytes;
    // 300 times 15 characters makes 4500 bytes with no SQLite header at the front.
    for (int i = 0; i < 300; ++i)
        bytes += "not a database ";
    test::WriteBytes(path, bytes);
    return bytes;
}

std::string DamagedPages(const fs::path& path) {
    {
        // The scope closes the store, so SQLite moves the log's content into the main file before
        // the bytes are read.
        auto store = SqliteStore::Open(path);
        for (int i = 0; i < 400; ++i) {
            // 400 values of 60 characters are 24000 bytes, enough to take the file past the 16384
            // bytes required below.
            store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
        }
    }
    std::string bytes = test::ReadBytes(path);
    EXPECT_GT(bytes.size(), 4 * 4096u);
    // The first 4096 bytes, which hold the SQLite header, stay intact: the file still looks like a
    // database, and the damage shows only further in.
    for (std::size_t i = 4096; i < 4 * 4096; ++i)
        bytes[i] = static_cast<char>(0xA5);
    test::WriteBytes(path, bytes);
    return bytes;
}

std::string ForeignSchema(const fs::path& path) {
    // A well-formed database whose settings table has the wrong columns. Unlike the one in
    // AnotherProgramsDatabaseIsLeftUntouched it sets an application_id, and it is expected to be
    // moved aside.
    RunSql(path,
           "PRAGMA application_id = 1330790995;"
           "CREATE TABLE settings (name TEXT, data BLOB);"
           "INSERT INTO settings VALUES ('level', 3);");
    return test::ReadBytes(path);
}

class SqliteStoreDamageTest : public SqliteStoreTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(SqliteStoreDamageTest, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
    const std::string original = GetParam().apply(path_);
    // DamagedPages opens a store of its own, whose messages must not count.
    Log::ClearCapture();

    // Open and not OpenOrFallback: damage has to end in a working file store, not in a memory one.
    auto store = SqliteStore::Open(path_);

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    const std::vector<fs::path> copies = CorruptCopies(dir_.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(test::ReadBytes(copies[0]) == original) << "moved-aside bytes differ";
    EXPECT_TRUE(Log::Contains("[store] the store file \"" + path_.string() + "\" is damaged"));
    EXPECT_TRUE(Log::Contains("moved to \"" + copies[0].string() + "\""));

    // The fresh file at the old path must also keep progress, so it is written, closed and read by
    // a new store.
    store->SetInt(Keys::Level, 4);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path_)->GetInt(Keys::Level), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteStoreDamageTest,
                         ::testing::Values(Damage{"Garbage", Garbage},
                                           Damage{"DamagedPages", DamagedPages},
                                           Damage{"ForeignSchema", ForeignSchema}),
                         testcase::ByName());

TEST_F(SqliteStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    test::WriteBytes(path_, std::string(5000, 'x'));
    ASSERT_NE(SqliteStore::Open(path_), nullptr);
    // Overwrites the fresh store that the first Open left here. The second move follows at once,
    // so a copy's name built from the time alone could repeat; different fill letters tell the two
    // copies apart.
    test::WriteBytes(path_, std::string(5000, 'y'));
    ASSERT_NE(SqliteStore::Open(path_), nullptr);

    std::vector<std::string> contents;
    for (const fs::path& copy : CorruptCopies(dir_.Path())) {
        contents.push_back(test::ReadBytes(copy));
    }
    // Directory order is unspecified.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(5000, 'x'), std::string(5000, 'y')}));
}

TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsLeftUntouched) {
    RunSql(path_,
           "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
           "('ann', 10);");
    const std::string original = test::ReadBytes(path_);
    Log::ClearCapture();

    auto store = SqliteStore::OpenOrFallback(path_);
    // Written before the bytes are compared, so the check covers the session's writes as well as
    // the opening.
    store->SetInt(Keys::Level, 2);

    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt(Keys::Level), 2);
    EXPECT_TRUE(test::ReadBytes(path_) == original) << "the file was changed";
    EXPECT_TRUE(CorruptCopies(dir_.Path()).empty());
    EXPECT_TRUE(Log::Contains("another program's database"));
    EXPECT_TRUE(Log::Contains("in-memory store"));
}

TEST_F(SqliteStoreTest, UnusableDirectoryFallsBackToMemoryWithAnError) {
    // A plain file in the way makes creating the directory fail even for root, which missing
    // permissions would not.
    test::WriteBytes(dir_.File("blocker"), "a file where a directory should be");
    const fs::path path = dir_.File("blocker") / "orbitrun" / "settings.db";

    auto store = SqliteStore::OpenOrFallback(path);

    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    store->SetString(Keys::GemsInPool, "1,2");
    EXPECT_EQ(store->GetString(Keys::GemsInPool, ""), "1,2");
    EXPECT_TRUE(Log::Contains("cannot create the store directory"));
    EXPECT_TRUE(Log::Contains("progress will not be saved this session"));
}

TEST_F(SqliteStoreTest, UnreadableRowsReadAsDefaultsWithAWarningAndTheRestLoads) {
    { SqliteStore::Open(path_)->SetInt("good", 3); }
    // The rows are key, type and value, each wrong in its own way: text for an int, 5000000000
    // above the 32-bit limit of 2147483647, an unknown type name, NULL, and a number for a string.
    RunSql(path_,
           "INSERT INTO settings VALUES ('text-int', 'int', 'seven');"
           "INSERT INTO settings VALUES ('huge-int', 'int', 5000000000);"
           "INSERT INTO settings VALUES ('odd-type', 'double', 1.5);"
           "INSERT INTO settings VALUES ('null-float', 'float', NULL);"
           "INSERT INTO settings VALUES ('number-string', 'string', 7);");
    Log::ClearCapture();

    auto store = SqliteStore::Open(path_);

    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("good"), 3);
    for (const char* key : {"text-int", "huge-int", "odd-type", "null-float", "number-string"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(Log::Contains("[store] key \"" + std::string(key) + "\" in")) << key;
    }
    // Bad rows are skipped one by one; they do not make the whole file count as damaged.
    EXPECT_TRUE(CorruptCopies(dir_.Path()).empty());

    // Writing a key whose row was unreadable must replace that row, so the next start reads 8.
    store->SetInt("text-int", 8);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path_)->GetInt("text-int"), 8);
}

}  // namespace
}  // namespace orbit
