#pragma once

// Stands between SQLite and the disk for connections opened while it exists, one at a time: it
// counts the syncs SQLite asks for (every xSync of a database, its journal and, inside the
// journal's first sync, their folder) and the waits of a busy handler, and can make the disk full
// (every write that would make a file longer fails; what a file already holds can be overwritten).
class DiskProbe {
public:
    DiskProbe();
    ~DiskProbe();
    DiskProbe(const DiskProbe&) = delete;
    DiskProbe& operator=(const DiskProbe&) = delete;

    int syncs() const;
    int sleeps() const;
    void Reset();
    void SetFull(bool full);
};
