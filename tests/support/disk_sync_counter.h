#pragma once

// Counts the syncs SQLite asks of the disk (every xSync of a database, its journal and, inside the
// journal's first sync, their folder) for connections opened while it exists. One at a time.
class DiskSyncCounter {
public:
    DiskSyncCounter();
    ~DiskSyncCounter();
    DiskSyncCounter(const DiskSyncCounter&) = delete;
    DiskSyncCounter& operator=(const DiskSyncCounter&) = delete;

    int syncs() const;
    void Reset();
};
