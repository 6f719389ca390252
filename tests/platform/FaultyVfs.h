/*
 * Wraps SQLite's default file layer and passes calls on to it. Name() copies the default layer's
 * table, swaps in its own Open and registers the copy; Open then treats each file's memory as two
 * handles in one block, File first and the default layer's handle behind it. The methods in
 * kMethods get back to that second handle through Real(). Write, Truncate and Sync ask Failing()
 * before they pass the call on; Fetch and Unfetch answer by themselves.
 */
#pragma once
// A SQLite file layer over the default one whose writes fail while `Failing()` is set, as a disk
// that gives EIO for a while: a store opened with the name "faulty" meets the error on its
// own commits, and nothing else changes.
#include <sqlite3.h>

#include <atomic>

namespace faultyvfs {

// One flag for the whole program, as a static in an inline function is shared by its source files;
// atomic, so a test may switch it while another thread commits.
inline std::atomic<bool>& Failing() {
    static std::atomic<bool> failing{false};
    return failing;
}

struct File {
    // Must stay the first member: SQLite holds a pointer to base, and the casts to File rely on
    // both having the same address.
    sqlite3_file base;
    sqlite3_file* real;  // the default layer's file, right after this one
};

inline sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

inline int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), p, n, at);
}
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // Returned before the default layer is called, so the bytes on disk stay as they were.
    if (Failing()) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Failing()) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
    if (Failing()) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
inline int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
inline int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
inline int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
inline int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
inline int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// No memory mapping: every page goes through Read and Write.
inline int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that nothing is mapped, and it reads the page
    // through xRead.
    return SQLITE_OK;
}
inline int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Filled by position, so the order must follow sqlite3_io_methods; version 3 is the one that
// includes Fetch and Unfetch.
inline const sqlite3_io_methods kMethods = {3,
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
                                            Unfetch};

inline sqlite3_vfs*& Default() {
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // A null table means there is nothing to close, and it must hold if the open below fails
    // early.
    f->pMethods = nullptr;
    const int rc = Default()->xOpen(Default(), name, file->real, flags, outFlags);
    if (file->real->pMethods) f->pMethods = &kMethods;  // closed through us even when it failed
    return rc;
}

// Registers the layer "faulty" (once) and gives its name.
inline const char* Name() {
    // Static because SQLite keeps the pointer after registering.
    static sqlite3_vfs vfs = [] {
        Default() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *Default();
        // SQLite allocates this many bytes per file: File plus what the default layer asks for,
        // the room that file + 1 points at in Open.
        v.szOsFile = static_cast<int>(sizeof(File)) + Default()->szOsFile;
        v.zName = "faulty";
        v.pNext = nullptr;
        v.xOpen = Open;
        return v;
    }();
    // The 0 leaves the default layer in its place, so only a store that asks for this name gets
    // the failures.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return "faulty";
}

}  // namespace faultyvfs
