/*
 * Registers a copy of SQLite's default VFS whose opened files are thin wrappers round the real
 * ones. Each wrapper points back to its FaultVfs, and the faulted methods read the current fault
 * on each call before forwarding, which is how a change reaches files already open.
 */
#include "FaultVfs.h"

namespace orbit::test {
namespace {

// SQLite sees only `base`, which must stay the first member: Of casts the sqlite3_file pointer
// straight back to this struct.
struct FaultFile {
    sqlite3_file base;
    const FaultVfs* owner;
    bool mainDb;
    sqlite3_file* real;  // the wrapped file, stored right behind this struct
};

const FaultVfs* Owner(sqlite3_vfs* vfs) {
    return static_cast<const FaultVfs*>(vfs->pAppData);
}

sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return Owner(vfs)->real();
}

FaultFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file);
}

Fault FaultOf(sqlite3_file* file) {
    return Of(file)->owner->fault();
}

const sqlite3_io_methods* RealMethods(sqlite3_file* file) {
    return Of(file)->real->pMethods;
}

int Close(sqlite3_file* file) {
    return RealMethods(file)->xClose(Of(file)->real);
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    // Only the main database fails; reads of a journal or WAL file still go through.
    if (FaultOf(file) == Fault::IoErr && Of(file)->mainDb)
        return SQLITE_IOERR_READ;
    return RealMethods(file)->xRead(Of(file)->real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // No mainDb check here: a full disk stops journal and WAL writes too.
    if (FaultOf(file) == Fault::Full)
        return SQLITE_FULL;
    return RealMethods(file)->xWrite(Of(file)->real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (FaultOf(file) == Fault::Full)
        return SQLITE_FULL;
    return RealMethods(file)->xTruncate(Of(file)->real, size);
}

int Sync(sqlite3_file* file, int flags) {
    return RealMethods(file)->xSync(Of(file)->real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealMethods(file)->xFileSize(Of(file)->real, size);
}

int Lock(sqlite3_file* file, int level) {
    // Only taking a lock fails. Unlock always forwards, so a lock held before the fault was set
    // can still be released.
    if (FaultOf(file) == Fault::Busy)
        return SQLITE_BUSY;
    return RealMethods(file)->xLock(Of(file)->real, level);
}

int Unlock(sqlite3_file* file, int level) {
    return RealMethods(file)->xUnlock(Of(file)->real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return RealMethods(file)->xCheckReservedLock(Of(file)->real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    return RealMethods(file)->xFileControl(Of(file)->real, op, arg);
}

int SectorSize(sqlite3_file* file) {
    return RealMethods(file)->xSectorSize(Of(file)->real);
}

int DeviceCharacteristics(sqlite3_file* file) {
    return RealMethods(file)->xDeviceCharacteristics(Of(file)->real);
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (FaultOf(file) == Fault::Full)
        return SQLITE_IOERR_SHMSIZE;
    return RealMethods(file)->xShmMap(Of(file)->real, region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    // The same call takes and releases locks; without the flag test, releases would report busy as
    // well.
    if (FaultOf(file) == Fault::Busy && (flags & SQLITE_SHM_LOCK) != 0)
        return SQLITE_BUSY;
    return RealMethods(file)->xShmLock(Of(file)->real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    RealMethods(file)->xShmBarrier(Of(file)->real);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealMethods(file)->xShmUnmap(Of(file)->real, deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    // No memory-mapped reads: they would go around the injected read faults.
    *out = nullptr;
    (void)file;
    (void)offset;
    (void)amount;
    return SQLITE_OK;
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    (void)file;
    (void)offset;
    (void)page;
    return SQLITE_OK;
}

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 is what makes SQLite
// look at the shared-memory and fetch entries.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = Of(file);
    // SQLite calls xClose after a failed open only if pMethods is set, so the early return below
    // must leave it null.
    wrapper->base.pMethods = nullptr;
    wrapper->owner = Owner(vfs);
    // The real file's bytes start just past this struct, in the room the constructor adds to
    // szOsFile.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const Fault fault = wrapper->owner->fault();
    if (fault == Fault::CantOpen && wrapper->mainDb)
        return SQLITE_CANTOPEN;
    // The access modes exclude each other, so read-write and create are cleared first: READWRITE |
    // CREATE | MAIN_DB becomes READONLY | MAIN_DB.
    if (fault == Fault::ReadOnly && wrapper->mainDb)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = Real(vfs)->xOpen(Real(vfs), name, wrapper->real, flags, outFlags);
    // Tests pMethods rather than rc: a failed real open may still have set it, and then xClose
    // must reach the real file.
    if (wrapper->real->pMethods != nullptr)
        wrapper->base.pMethods = &kMethods;
    return rc;
}

// The real VFS is passed on, not `vfs`, because pAppData in the copy holds our own pointer.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Real(vfs)->xDelete(Real(vfs), name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Real(vfs)->xAccess(Real(vfs), name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Real(vfs)->xFullPathname(Real(vfs), name, size, out);
}

}  // namespace

// The default VFS is looked up before this one is registered in its place, so calls forward to the
// former default and not back here.
FaultVfs::FaultVfs(Fault fault) : real_(sqlite3_vfs_find(nullptr)), fault_(fault) {
    vfs_ = *real_;
    // Version 2 keeps SQLite from using the system-call members that version 3 adds.
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.zName = "orbit-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    // SQLite keeps the address of `vfs_`, so the object must stay where it is until the destructor
    // unregisters it.
    sqlite3_vfs_register(&vfs_, 1);
}

// Close every connection first: open files still reach this object through `owner`.
FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

}  // namespace orbit::test
