/*
 * Serves settings from an in-memory cache and writes each change through to one SQLite table.
 * Opening for writing connects, checks integrity and ownership, and only then creates a missing
 * schema, prepares statements, loads the rows and asks for WAL. A damaged file is moved aside and
 * replaced by a fresh one; when no writable store results, OpenOrFallback returns a memory store
 * filled with what could be read. Setters update cache_ first and then queue the change in
 * unsaved_ or unsavedClear_, so a failed write is retried with the next one.
 */
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace orbit {
namespace fs = std::filesystem;

namespace {

// Marks the file as this game's store, so a path pointing at another program's database is
// refused instead of having a table added to it or being moved away.
constexpr int kApplicationId = 0x4F524253;
constexpr int kSchemaVersion = 1;
// Long enough to ride out another instance's write, short enough not to freeze a launch.
constexpr int kBusyTimeoutMs = 2000;

// BEGIN IMMEDIATE takes the write lock up front, and the transaction makes the id and the table
// appear together or not at all. IF NOT EXISTS covers another instance creating the table after
// Inspect saw an empty file. The value column has no declared type, so SQLite keeps each value in
// the storage class it was bound with, which DecodeValue checks.
std::string CreateSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) +
           ";"
           "PRAGMA user_version = " +
           std::to_string(kSchemaVersion) +
           ";"
           "CREATE TABLE IF NOT EXISTS settings ("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  type TEXT NOT NULL,"
           "  value"
           ") WITHOUT ROWID;"
           "COMMIT;";
}

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '"');
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// Only a file that is not a database, fails its checks or holds a broken schema is at fault: a
// fresh file can help there. Every other cause (no permission, read-only, full disk, I/O errors,
// locks, memory) lies outside the file, and moving the file aside would throw good progress away.
bool FileAtFault(int rc) {
    // Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        // Our own fixed statements only fail to compile against a file whose tables are wrong.
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

// "file:" URI of a path, for the read that needs the immutable parameter.
std::string FileUri(const fs::path& path) {
    std::string uri = "file:";
    for (const char c : fs::absolute(path).string()) {
        // These three characters have a meaning of their own in a URI and would cut or alter the
        // path; "a#1" becomes "a%231".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    // With immutable set, SQLite takes no locks and ignores the WAL file, so the read works where
    // locking cannot, but it may miss changes not yet copied into the main file.
    return uri + "?immutable=1";
}

// The integrity verdict lists every bad page under a "*** in database main ***" heading; the
// first real finding is enough for the log.
std::string FirstFinding(std::string_view verdict) {
    while (!verdict.empty()) {
        const std::string_view line = verdict.substr(0, verdict.find('\n'));
        if (!line.starts_with("***"))
            return std::string(line);
        // The last line has no newline, so its size plus one would overshoot by one; the minimum
        // then leaves the view empty and ends the loop.
        verdict.remove_prefix(std::min(verdict.size(), line.size() + 1));
    }
    return "no details";
}

// Local time down to the second. Two calls within one second give the same text, which is why
// MoveAside looks for names already taken.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store file and its WAL companions to "<name>.corrupt-<timestamp>", adding a counter
// when that name is taken so no earlier copy is ever overwritten.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    // The first copy has no counter and the next ones end in -2, -3 and so on. A leftover "-wal"
    // file also marks a name as taken, since the rename below could overwrite it.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    // The main file goes first: if this rename fails, nothing has moved and the caller can leave
    // the store as it is.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // SQLite finds these companions by name, so they take the new name with the same suffix to
    // stay paired with the moved file. Left behind, they would sit where the fresh file expects
    // its own. A failure here only warns, because the main file has already moved.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = path.string() + suffix;
        if (!fs::exists(companion, ec))
            continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            Log::Warning("[store] could not move " + Quoted(companion) + " aside: " + ec.message());
        }
    }
    return fs::path(target);
}

std::optional<StoreValue> DecodeValue(StoreType type, sqlite3_stmt* row, int column) {
    // The storage class must be read before any column value, because a conversion done by a later
    // call makes the reported type undefined.
    const int storage = sqlite3_column_type(row, column);
    switch (type) {
        case StoreType::Int: {
            if (storage != SQLITE_INTEGER)
                return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(row, column);
            // A number outside 32 bits is refused instead of wrapped: 4294967297 would otherwise
            // turn into 1.
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(value);
        }
        case StoreType::Float:
            // An integer is accepted as well, so a 2 entered by hand in a float row reads as 2.0.
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER)
                return std::nullopt;
            return static_cast<float>(sqlite3_column_double(row, column));
        case StoreType::String: {
            if (storage != SQLITE_TEXT)
                return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            // The length comes from SQLite, not from a terminator, so text with embedded zero
            // bytes keeps its full size. It is asked for after the text call, so that it counts
            // the UTF-8 bytes just returned.
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
        }
    }
    return std::nullopt;
}

}  // namespace

// Returns null when the file cannot be opened for writing, with no memory fallback. The logged
// flag keeps a failure that OpenWritable has already reported from appearing twice.
std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
    OpenFailure failure;
    auto store = OpenWritable(path, failure);
    if (store == nullptr && !failure.logged)
        Log::Error("[store] cannot write the store file " + Quoted(path) + ": " + failure.reason);
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenWritable(const fs::path& path, OpenFailure& failure) {
    std::error_code ec;
    if (path.has_parent_path()) {
        // An existing directory is not an error here, so the error code is tested and not the
        // return value.
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            failure = {false, "cannot create the store directory " + Quoted(path.parent_path()) +
                                  ": " + ec.message()};
            return nullptr;
        }
    }
    if (auto store = TryOpen(path, Access::Write, failure)) {
        Log::Info("[store] using " + Quoted(path));
        return store;
    }
    // A locked, read-only or foreign file stays in place; only a regular file that is itself at
    // fault goes on to be moved.
    if (!failure.fileAtFault || !fs::is_regular_file(path, ec))
        return nullptr;
    std::string moveError;
    // The failed TryOpen has destroyed its store and closed the connection by now, so the file is
    // not open here when it is renamed.
    const std::optional<fs::path> aside = MoveAside(path, moveError);
    if (!aside) {
        Log::Error("[store] the store file " + Quoted(path) + " is damaged (" + failure.reason +
                   ") and could not be moved aside (" + moveError + "); it is left as it is");
        failure.logged = true;
        return nullptr;
    }
    Log::Error("[store] the store file " + Quoted(path) + " is damaged (" + failure.reason +
               "); it was moved to " + Quoted(*aside) + " and the game starts from defaults");
    OpenFailure retry;
    // The path is free now, so this second and last attempt creates a new file and goes through
    // the empty-file branch.
    if (auto store = TryOpen(path, Access::Write, retry)) {
        Log::Info("[store] using " + Quoted(path));
        return store;
    }
    Log::Error("[store] cannot start a fresh store file " + Quoted(path) + ": " + retry.reason);
    // The damaged file no longer sits at this path, so the fault flag is cleared, and logged is
    // set because the line above has reported the cause.
    failure = {false, retry.reason, true};
    return nullptr;
}

// Does not return null: without a writable store the caller gets a MemoryStore, whose changes end
// with the session.
std::unique_ptr<SettingsStore> SqliteStore::OpenOrFallback(const fs::path& path) {
    OpenFailure failure;
    if (auto store = OpenWritable(path, failure))
        return store;
    return ReadableCopy(path, failure);
}

// Tries a plain read-only open first and the lock-free snapshot second, then copies the values
// out. If neither works, or there is nothing to read, the copy is returned empty and acts as a
// store of defaults.
std::unique_ptr<SettingsStore> SqliteStore::ReadableCopy(const fs::path& path,
                                                         const OpenFailure& writeFailure) {
    auto copy = std::make_unique<MemoryStore>();
    std::error_code ec;
    std::unique_ptr<SqliteStore> reader;
    std::string reason = writeFailure.reason;
    // A damaged file that could not be moved aside is not read: its values cannot be trusted.
    if (!writeFailure.fileAtFault && fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0) {
        OpenFailure failure;
        // A reader waits on the same lock the writer did; only the snapshot goes around it.
        if ((writeFailure.code & 0xff) != SQLITE_BUSY)
            reader = TryOpen(path, Access::Read, failure);
        if (!reader) {
            // Both attempts share one failure, so the logged reason is that of the snapshot, the
            // last one tried.
            reader = TryOpen(path, Access::Snapshot, failure);
            if (!reader)
                reason += "; reading it failed too: " + failure.reason;
        }
    }
    if (reader == nullptr) {
        Log::Error("[store] cannot use " + Quoted(path) + " (" + reason +
                   "): progress will not be saved this session; the game runs on an in-memory "
                   "store that starts from defaults and leaves the file untouched");
        return copy;
    }
    // Entries returns its own vector, so the values can be moved out of it. The copy then owns
    // everything it needs, and the reader closes its connection when this function returns.
    for (StoreEntry& entry : reader->cache_.Entries())
        copy->Set(entry.key, std::move(entry.value));
    std::string note;
    // On error file_size returns the largest unsigned value, which is above 0, so a missing WAL
    // file is ruled out by the error code.
    if (fs::file_size(path.string() + "-wal", ec) > 0 && !ec)
        note = " (changes still waiting in its WAL file may be missing until then)";
    Log::Error("[store] " + Quoted(path) + " cannot be written (" + reason +
               "): the game runs on the " + std::to_string(copy->Entries().size()) +
               " values it could read and keeps this session's changes in memory only; the file "
               "is left untouched and is used again once it can be written" +
               note);
    return copy;
}

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

// The statements are finalized before the connection they belong to. SQLite accepts null in these
// calls, which matters for a store whose opening stopped halfway.
SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close_v2(db_);
}

// Returns a fully loaded store or null with the cause in failure. On each early return the
// half-open store is destroyed, which closes its connection.
std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const fs::path& path, Access access,
                                                  OpenFailure& failure) {
    // Nothing is written to the file until it has proven to be a readable store of this game, so
    // a file that gets moved aside keeps exactly the bytes it had.
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    bool empty = false;
    if (!store->Connect(access, failure) || !store->Inspect(failure, empty))
        return nullptr;
    // Read-only access ends after loading: no schema, no write statements, no journal change. An
    // empty file has no settings table, so selecting from it would fail and loading is skipped.
    if (access != Access::Write) {
        if (!empty && !store->LoadAll(failure))
            return nullptr;
        return store;
    }
    // The order matters. The schema must exist before statements can compile against it, and
    // compiling them exposes a wrong table before any row is read. For an existing store the
    // switch to WAL is the first step that may change the file, so it waits until everything has
    // loaded.
    if ((empty && !store->CreateSchema(failure)) || !store->PrepareStatements(failure) ||
        !store->LoadAll(failure) || !store->EnableWal(failure)) {
        return nullptr;
    }
    return store;
}

bool SqliteStore::Connect(Access access, OpenFailure& failure) {
    std::string name = path_.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == Access::Read) {
        flags = SQLITE_OPEN_READONLY;
    } else if (access == Access::Snapshot) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = FileUri(path_);
    }
    // SQLite usually hands back a connection even when opening fails; keeping it in db_ lets Fail
    // read its message and the destructor close it. Opening hardly looks at the content, so damage
    // tends to show up in Inspect.
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // When write permission is missing, SQLite quietly opens the file read-only and still reports
    // success, so it has to be asked. The cause lies outside the file, which is therefore not
    // marked at fault.
    if (access == Access::Write && sqlite3_db_readonly(db_, "main") == 1) {
        failure = {false, "the file is read-only"};
        return false;
    }
    return true;
}

bool SqliteStore::Inspect(OpenFailure& failure, bool& empty) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &raw, nullptr);
    // A failed prepare sets raw to null, so it can be wrapped before the result is checked, and
    // each return below releases the statement.
    Statement check(raw);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "integrity check");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
        return Fail(failure, rc, "integrity check");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    // A sound database answers with the single row "ok"; otherwise the rows describe damage. The
    // step itself succeeded, so there is no error code to classify and the fault is set directly.
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        failure = {true, "integrity check: " + FirstFinding(verdict ? verdict : "no answer")};
        return false;
    }
    // Only one row was stepped, so the statement is still active; releasing it ends its read
    // before the next query.
    check.reset();

    // One query fetches both numbers from the same state of the file, so another instance creating
    // its schema cannot be seen half done.
    rc = sqlite3_prepare_v2(db_,
                            "SELECT (SELECT application_id FROM pragma_application_id),"
                            "       (SELECT count(*) FROM sqlite_schema)",
                            -1, &raw, nullptr);
    Statement identity(raw);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "identify");
    rc = sqlite3_step(identity.get());
    if (rc != SQLITE_ROW)
        return Fail(failure, rc, "identify");
    const int applicationId = sqlite3_column_int(identity.get(), 0);
    empty = sqlite3_column_int(identity.get(), 1) == 0;
    // A new file has no tables and no id yet, so an empty one must pass and is stamped by
    // CreateSchema. A file with tables but another id is refused without being marked at fault,
    // which keeps OpenWritable from moving it.
    if (!empty && applicationId != kApplicationId) {
        failure = {false, "the file is another program's database; it is left untouched"};
        return false;
    }
    return true;
}

bool SqliteStore::CreateSchema(OpenFailure& failure) {
    const int rc = sqlite3_exec(db_, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    // The message is taken before the rollback, which would replace it. sqlite3_exec stops at the
    // first error and can leave the transaction open, hence the rollback; if BEGIN itself failed,
    // there is nothing to undo and its result does not matter.
    Fail(failure, rc, "create schema");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::EnableWal(OpenFailure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    Statement journal(raw);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "journal mode");
    rc = sqlite3_step(journal.get());
    if (rc != SQLITE_ROW)
        return Fail(failure, rc, "journal mode");
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
        Log::Warning("[store] " + Quoted(path_) +
                     " cannot use WAL mode (the file system refuses "
                     "it); writes still commit but are slower");
    }
    journal.reset();
    // This setting belongs to the connection and is not saved in the file, so it is made at each
    // writable open. In WAL mode NORMAL skips the disk sync on most commits: a power loss may drop
    // the latest ones but does not corrupt the file.
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "synchronous mode");
    return true;
}

bool SqliteStore::PrepareStatements(OpenFailure& failure) {
    // The update replaces type and value together, so a row cannot keep the old type beside a new
    // value. The persistent flag tells SQLite that the statement will be kept for a long time.
    int rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                "value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "read schema");
    rc = sqlite3_prepare_v3(db_, "DELETE FROM settings", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                            nullptr);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "read schema");
    return true;
}

bool SqliteStore::LoadAll(OpenFailure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &raw, nullptr);
    Statement rows(raw);
    if (rc != SQLITE_OK)
        return Fail(failure, rc, "read schema");
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
        const std::string key = keyText ? keyText : "";
        // A null or unknown type name yields no type, and the row then takes the same path as a
        // value that does not decode.
        const std::optional<StoreType> type =
            StoreTypeFromName(typeText ? std::string_view(typeText) : std::string_view());
        std::optional<StoreValue> value;
        if (type)
            value = DecodeValue(*type, rows.get(), 2);
        if (!value) {
            Log::Warning("[store] key \"" + key + "\" in " + Quoted(path_) +
                         " holds an unreadable value (type \"" + (typeText ? typeText : "") +
                         "\"); it reads as its default until written again");
            // The row stays in the file as it is until its key is written or the store is cleared;
            // one bad row does not fail the load.
            continue;
        }
        // Rows go straight into the cache and not through the setters, which would write each of
        // them back.
        cache_.Set(key, std::move(*value));
    }
    // The loop ends on any result but a row, so an error halfway must be told apart from the end;
    // otherwise a partial set of values would pass as complete.
    if (rc != SQLITE_DONE)
        return Fail(failure, rc, "read values");
    return true;
}

bool SqliteStore::Fail(OpenFailure& failure, int rc, std::string_view step) {
    // The connection's message describes its latest call, so Fail must run right after the one
    // that failed. Without a connection, as when memory ran out, the text comes from the code
    // alone. The constant false result lets callers return it directly.
    const char* message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    failure = {FileAtFault(rc), std::string(step) + ": " + message, false, rc};
    return false;
}

bool SqliteStore::WriteRow(std::string_view key, const StoreValue& value) {
    // SQLITE_STATIC makes SQLite use these buffers without copying them, so they must live until
    // the step is done. The explicit length is needed because a string_view need not end in a
    // zero.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, StoreTypeName(TypeOfValue(value)), -1, SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // Widening to double is exact, so casting back in DecodeValue restores the same float.
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // Drops the pointers to the caller's buffers, which may be gone before the next write.
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

// Replays what earlier failed writes left behind, oldest intent first: a clear, then the keys.
bool SqliteStore::WritePending() {
    // The clear has to come first, or it would delete rows written for keys set after it. Its flag
    // falls as soon as it succeeds: if key a is then saved and b fails, the next call starts with
    // b and does not clear again.
    if (unsavedClear_) {
        const int rc = sqlite3_step(deleteAll_);
        sqlite3_reset(deleteAll_);
        if (rc != SQLITE_DONE)
            return false;
        unsavedClear_ = false;
    }
    while (!unsaved_.empty()) {
        const auto first = unsaved_.begin();
        // The value is read from the cache at this moment, so a key changed five times during an
        // outage is written once, with its latest value. A key the cache no longer holds leaves
        // the queue without a write.
        const StoreValue* value = cache_.ValueOf(*first);
        if (value != nullptr && !WriteRow(*first, *value))
            return false;
        // A key leaves the queue only after its row is written, so a failure keeps it and the keys
        // behind it for the next call.
        unsaved_.erase(first);
    }
    return true;
}

// Runs the whole queue, not just the latest change; what only names that change in the error log.
// The writeFailing_ flag marks an outage, so its start and its end are each logged once.
void SqliteStore::SaveChanges(std::string_view what) {
    if (WritePending()) {
        if (writeFailing_) {
            writeFailing_ = false;
            Log::Info("[store] saving to " + Quoted(path_) + " works again; nothing was lost");
        }
        return;
    }
    // Once per outage: a full disk would otherwise log every coin the player picks up.
    if (writeFailing_)
        return;
    writeFailing_ = true;
    Log::Error("[store] could not save " + std::string(what) + " to " + Quoted(path_) + ": " +
               sqlite3_errmsg(db_) +
               "; changes are kept in memory and saved with the next write that succeeds");
}

void SqliteStore::Persist(std::string_view key) {
    // The key is queued before the attempt, so a failure needs no further bookkeeping. The cache
    // must already hold the new value, because WritePending takes it from there.
    unsaved_.emplace(key);
    SaveChanges("key \"" + std::string(key) + "\"");
}

// Reads use the cache alone, so a change another process makes to the file shows only after the
// store is opened again.
std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t def) const {
    return cache_.GetInt(key, def);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    cache_.SetInt(key, value);
    Persist(key);
}

float SqliteStore::GetFloat(std::string_view key, float def) const {
    return cache_.GetFloat(key, def);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    // SQLite has no NaN: it would come back as an unreadable value after a restart.
    if (std::isnan(value)) {
        Log::Warning("[store] NaN written to key \"" + std::string(key) +
                     "\" holds for this session only; it reads as its default after a restart");
    }
    // NaN is still written: SQLite stores it as NULL, which replaces the earlier number, so that
    // one does not return after a restart.
    cache_.SetFloat(key, value);
    Persist(key);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view def) const {
    return cache_.GetString(key, def);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    Persist(key);
}

bool SqliteStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

std::optional<StoreType> SqliteStore::TypeOf(std::string_view key) const {
    return cache_.TypeOf(key);
}

void SqliteStore::DeleteAll() {
    cache_.DeleteAll();
    // Keys queued before the clear are void and must not be written after it; keys set later queue
    // up again and follow the delete.
    unsaved_.clear();
    unsavedClear_ = true;
    SaveChanges("the clearing of every key");
}

std::vector<StoreEntry> SqliteStore::Entries() const {
    return cache_.Entries();
}

}  // namespace orbit
