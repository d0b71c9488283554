/*
 * Lists the places the content may be, relative to the program, and picks the first that is a
 * folder, so a build's own copy wins over an installed one.
 */
#include "app/content_folder.h"

std::vector<std::filesystem::path> ContentFolderCandidates(
    const std::filesystem::path& programFolder) {
    return {(programFolder / "content").lexically_normal(),
            (programFolder / TESSARO_INSTALLED_CONTENT).lexically_normal()};
}

std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& programFolder,
                                                       std::string& error) {
    const std::vector<std::filesystem::path> candidates = ContentFolderCandidates(programFolder);
    for (const std::filesystem::path& folder : candidates) {
        std::error_code ec;
        // With an error code, a place that cannot be examined counts as absent and the next is
        // tried.
        if (std::filesystem::is_directory(folder, ec)) return folder;
    }
    // Names exactly two candidates; a third would have to be added here as well.
    error = "cannot find the game's content: neither " + candidates[0].string() +
            " (a build) nor " + candidates[1].string() +
            " (an installation) is a folder; reinstall the game or name one with --content DIR";
    return std::nullopt;
}
