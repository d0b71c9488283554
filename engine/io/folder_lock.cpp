#include "engine/io/folder_lock.h"

#include <unistd.h>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#endif

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, Outcome& outcome,
                                             std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)error;
    outcome = Outcome::kTaken;
    return std::unique_ptr<FolderLock>(new FolderLock(-1));
#else
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a program the game starts must not keep the folder claimed after it exits.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::kUnavailable;
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int why = errno;
        close(fd);
        outcome = why == EWOULDBLOCK ? Outcome::kInUse : Outcome::kUnavailable;
        error = why == EWOULDBLOCK ? file.string() + " is held by another running game"
                                   : "cannot lock " + file.string() + ": " + std::strerror(why);
        return nullptr;
    }
    outcome = Outcome::kTaken;
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
#endif
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}
