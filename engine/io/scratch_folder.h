#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// A new folder of its own under the system's temporary folder, removed with everything in it when
// this goes: for files a run needs and must not keep (a replay's data folder, a test's files).
class ScratchFolder {
public:
    // Named `prefix`-XXXXXX; nullptr, with the reason in `error`, when none can be made.
    static std::unique_ptr<ScratchFolder> Make(std::string_view prefix, std::string& error);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};
