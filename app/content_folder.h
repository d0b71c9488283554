#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where a program in `programFolder` finds the authored content when no --content names it:
// beside itself in a build tree, then in the data folder of the prefix it is installed in
// (bin/../share/tessaro/content). Both are relative to the program, so a moved installation
// still finds its content.
std::vector<std::filesystem::path> ContentFolderCandidates(
    const std::filesystem::path& programFolder);

// The first candidate that is a folder; without one, nothing and an error naming every place
// looked in.
std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& programFolder,
                                                       std::string& error);
