/*
 * Wraps SQLite's default VFS in one that counts syncs and sleeps and can refuse writes that grow a
 * file. The constructor copies the real VFS, swaps in its own open and sleep, and makes the copy
 * the default; files opened through it get the kCounting table, which forwards to the real file
 * kept behind a small header. The callbacks are plain function pointers without captures, so they
 * share the counters and the full flag with the probe as file-level state.
 */
#include "tests/support/disk_probe.h"

#include <sqlite3.h>

namespace {
int syncCount = 0;
int sleepCount = 0;
bool diskFull = false;
sqlite3_vfs* real = nullptr;
// SQLite keeps the pointer it is given at registration, so this has static storage.
sqlite3_vfs counting;

// A file of the counting layer: our header, then the real file's own state.
struct CountedFile {
    // Has to stay first: SQLite only knows the sqlite3_file pointer, and casting it back to
    // CountedFile needs both at the same address.
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Inner(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->inner();
}

const sqlite3_io_methods* InnerMethods(sqlite3_file* f) {
    return Inner(f)->pMethods;
}

// Entries are matched by position, so they must keep the order of sqlite3_io_methods. Version 3
// announces the shared-memory and the fetch methods.
const sqlite3_io_methods kCounting = {
    3,
    [](sqlite3_file* f) { return InnerMethods(f)->xClose(Inner(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return InnerMethods(f)->xRead(Inner(f), b, n, o);
    },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        sqlite3_int64 size = 0;
        // o + n is where the write ends. In a file of 4096 bytes, 4096 bytes at offset 0 end at
        // 4096 and pass; at offset 4096 they end at 8192 and get SQLITE_FULL.
        if (diskFull && InnerMethods(f)->xFileSize(Inner(f), &size) == SQLITE_OK && o + n > size) {
            return SQLITE_FULL;
        }
        return InnerMethods(f)->xWrite(Inner(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return InnerMethods(f)->xTruncate(Inner(f), size); },
    [](sqlite3_file* f, int flags) {
        // Counted before the call, so a sync that fails counts too.
        ++syncCount;
        return InnerMethods(f)->xSync(Inner(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return InnerMethods(f)->xFileSize(Inner(f), size); },
    [](sqlite3_file* f, int lock) { return InnerMethods(f)->xLock(Inner(f), lock); },
    [](sqlite3_file* f, int lock) { return InnerMethods(f)->xUnlock(Inner(f), lock); },
    [](sqlite3_file* f, int* out) { return InnerMethods(f)->xCheckReservedLock(Inner(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return InnerMethods(f)->xFileControl(Inner(f), op, arg);
    },
    [](sqlite3_file* f) { return InnerMethods(f)->xSectorSize(Inner(f)); },
    [](sqlite3_file* f) { return InnerMethods(f)->xDeviceCharacteristics(Inner(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return InnerMethods(f)->xShmMap(Inner(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return InnerMethods(f)->xShmLock(Inner(f), offset, n, flags);
    },
    [](sqlite3_file* f) { InnerMethods(f)->xShmBarrier(Inner(f)); },
    [](sqlite3_file* f, int remove) { return InnerMethods(f)->xShmUnmap(Inner(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return InnerMethods(f)->xFetch(Inner(f), o, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return InnerMethods(f)->xUnfetch(Inner(f), o, p);
    },
};

int CountingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                 int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(file);
    const int rc = real->xOpen(real, name, counted->inner(), flags, outFlags);
    // SQLite calls xClose on any file whose pMethods is set, even after a failed open, so the
    // wrapper has methods only when the real file has them.
    counted->base.pMethods = counted->inner()->pMethods != nullptr ? &kCounting : nullptr;
    return rc;
}

}  // namespace

DiskProbe::DiskProbe() {
    // Looked up before the copy is registered: afterwards the default would be the counting layer
    // itself.
    real = sqlite3_vfs_find(nullptr);
    counting = *real;
    // SQLite allocates this many bytes for each file: our header plus what the real VFS needs,
    // which is the room inner() points into.
    counting.szOsFile = static_cast<int>(sizeof(CountedFile)) + real->szOsFile;
    counting.zName = "counting";
    counting.xOpen = CountingOpen;
    counting.xSleep = [](sqlite3_vfs*, int microseconds) {
        ++sleepCount;
        return real->xSleep(real, microseconds);
    };
    sqlite3_vfs_register(&counting, 1);
    Reset();
    diskFull = false;
}

DiskProbe::~DiskProbe() {
    sqlite3_vfs_unregister(&counting);
    sqlite3_vfs_register(real, 1);
}

int DiskProbe::syncs() const {
    return syncCount;
}

int DiskProbe::sleeps() const {
    return sleepCount;
}

// Leaves the full flag alone, so a test can restart the counts while the disk stays full.
void DiskProbe::Reset() {
    syncCount = 0;
    sleepCount = 0;
}

void DiskProbe::SetFull(bool full) {
    diskFull = full;
}
