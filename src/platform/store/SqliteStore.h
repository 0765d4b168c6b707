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
// Not thread-safe: all game code runs on the main thread.

#include <filesystem>
#include <memory>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbit {

class SqliteStore final : public SettingsStore {
public:
    // Opens the store file at `path`, creating it and its directory when absent. A damaged or
    // unreadable file is moved aside (never overwritten) and a fresh one started. Returns null,
    // with the reason logged, when no file can be used at that path.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
    // Open, or an in-memory store when no file can be used, so the game always runs.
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

private:
    struct OpenFailure {
        // True when the file itself is at fault, so moving it aside and starting afresh can help;
        // false for causes outside the file (locked by another process, disk full, read-only).
        bool fileAtFault = false;
        std::string reason;
    };

    explicit SqliteStore(std::filesystem::path path);
    static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& path,
                                                OpenFailure& failure);
    bool Connect(OpenFailure& failure);
    bool Inspect(OpenFailure& failure, bool& empty);
    bool CreateSchema(OpenFailure& failure);
    bool EnableWal(OpenFailure& failure);
    bool PrepareStatements(OpenFailure& failure);
    bool LoadAll(OpenFailure& failure);
    bool Fail(OpenFailure& failure, int rc, std::string_view step);
    void Persist(std::string_view key, const StoreValue& value);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryStore cache_;
};

}  // namespace orbit
