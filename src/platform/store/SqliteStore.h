#pragma once
// The settings store kept in one SQLite file. Every write is its own transaction, committed before
// the call returns; reads are served from an in-memory copy loaded at open, so the reads the game
// makes every frame never touch the file.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A committed write is in the
// operating system before the call returns, so it survives the game being killed at any point;
// a power cut may lose the last writes but never damages the file. FULL would add an fsync to
// every write on the main thread, a visible hitch for money that changes several times a second.
//
// Faults: a damaged file (not a database, a failed integrity check, a broken schema) is moved
// aside and a fresh one started. A fault of the environment (no permission, read-only, disk full,
// an I/O error, locked by another process) leaves the file untouched: the game runs on what can
// still be read, holds this session's changes in memory, and the next start after the fault is
// gone finds the progress. A write that fails mid-session is kept and retried with the next one.
//
// Not thread-safe: all game code runs on the main thread.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbit {

class SqliteStore final : public SettingsStore {
public:
    // Opens the store file at `path` for writing, creating it and its directory when absent. A
    // damaged file is moved aside (never overwritten) and a fresh one started. Returns null, with
    // the reason logged, when no file can be written at that path.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
    // Open, or else an in-memory store holding every value that can still be read from the file
    // (none when it cannot be read at all), so the game always runs and shows the progress it has.
    static std::unique_ptr<SettingsStore> OpenOrFallback(const std::filesystem::path& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    using SettingsStore::GetFloat;
    using SettingsStore::GetInt;

    std::int32_t GetInt(std::string_view key, std::int32_t def) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    float GetFloat(std::string_view key, float def) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    std::optional<StoreType> TypeOf(std::string_view key) const override;
    void DeleteAll() override;
    std::vector<StoreEntry> Entries() const override;
    // Every value lives in the read cache, so its revision is the store's.
    std::uint64_t revision() const override { return cache_.revision(); }

private:
    struct OpenFailure {
        // True when the file itself is at fault, so moving it aside and starting afresh can help;
        // false for causes outside the file (locked by another process, disk full, read-only).
        bool fileAtFault = false;
        std::string reason;
        bool logged = false;
        int code = 0;  // the SQLite result code, when SQLite reported the failure
    };
    // How a connection reaches the file: writing; reading; or reading the main file alone as it
    // lies on the disk, which needs neither locks nor the WAL's companion files (a full disk).
    enum class Access { Write, Read, Snapshot };

    explicit SqliteStore(std::filesystem::path path);
    static std::unique_ptr<SqliteStore> OpenWritable(const std::filesystem::path& path,
                                                     OpenFailure& failure);
    static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& path, Access access,
                                                OpenFailure& failure);
    static std::unique_ptr<SettingsStore> ReadableCopy(const std::filesystem::path& path,
                                                       const OpenFailure& writeFailure);
    bool Connect(Access access, OpenFailure& failure);
    bool Inspect(OpenFailure& failure, bool& empty);
    bool CreateSchema(OpenFailure& failure);
    bool EnableWal(OpenFailure& failure);
    bool PrepareStatements(OpenFailure& failure);
    bool LoadAll(OpenFailure& failure);
    bool Fail(OpenFailure& failure, int rc, std::string_view step);
    void Persist(std::string_view key);
    bool WriteRow(std::string_view key, const StoreValue& value);
    bool WritePending();
    void SaveChanges(std::string_view what);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryStore cache_;
    // Changes the file has not taken yet (disk full, locked): written before the next change.
    std::set<std::string, std::less<>> unsaved_;
    bool unsavedClear_ = false;
    bool writeFailing_ = false;
};

}  // namespace orbit
