#pragma once
// A SQLite VFS that wraps the default one and injects one environment fault into every file it
// opens, standing in for what tests cannot produce as root: a file that cannot be opened, a
// read-only file, failing reads, a full disk, a file locked by another process. While an instance
// lives it is the default VFS of the process.

#include <sqlite3.h>

namespace orbit::test {

enum class Fault {
    None,
    CantOpen,  // the store file cannot be opened at all
    ReadOnly,  // the store file opens for reading only
    IoErr,     // every read of the store file fails
    Full,      // no write succeeds and no shared-memory index can be made
    Busy,      // every lock is held by someone else
};

class FaultVfs {
public:
    explicit FaultVfs(Fault fault = Fault::None);
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Faults apply to files opened from now on and to calls on files already open.
    void Set(Fault fault) { fault_ = fault; }
    Fault fault() const { return fault_; }
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    Fault fault_;
};

}  // namespace orbit::test
