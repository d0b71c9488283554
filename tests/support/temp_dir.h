#pragma once

#include <filesystem>
#include <memory>

#include "engine/io/scratch_folder.h"

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return folder_->path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path() / name;
    }

private:
    std::unique_ptr<ScratchFolder> folder_;
};
