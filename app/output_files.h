#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

// Why the run's outputs (--dump, --record, --frame-times) cannot be written where the command line
// names them, checked before anything is opened: an output onto a file the game keeps in
// `dataFolder` (the store and its companions, the analytics, the remote values, the shared
// picture, a damaged store moved aside), onto another output, or onto the script or replay being
// read. Files are told apart by what they are, not how they are named, so a link or another path
// to the same file is caught too. nullopt when every output has a file of its own. An empty
// `dataFolder` (a session kept in memory) keeps no files.
std::optional<std::string> OutputClash(const Options& options,
                                       const std::filesystem::path& dataFolder);
