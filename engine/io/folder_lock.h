#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Claims a data folder for one running game: an advisory lock on `settings.lock` in it, held as
// long as this lives. Each game keeps its record in memory and writes it whole, so a second game
// writing the same folder would overwrite the best the first one reached; the second one sees the
// claim and keeps to memory instead. The system drops the lock when the holder exits or is killed,
// so no folder stays claimed by a game that is gone. The browser's page owns its storage alone,
// and there every claim is granted.
class FolderLock {
public:
    static constexpr const char* kFileName = "settings.lock";

    enum class Outcome {
        kTaken,
        // Another running game holds the folder.
        kInUse,
        // The lock file cannot be opened (a read-only folder, say): nothing can claim the folder,
        // and the store finds out for itself whether it can write there.
        kUnavailable,
    };

    // The lock, held until it goes, when the outcome is kTaken; `error` says why otherwise.
    static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, Outcome& outcome,
                                            std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}

    int fd_;
};
