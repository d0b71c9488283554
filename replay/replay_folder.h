#pragma once

#include <filesystem>
#include <string>

#include "replay/replay_format.h"

// The data folder as a recording keeps it and a replay puts it back: the settings store with the
// local leaderboard's table in its file, and the remote values' file. Nothing else in the folder
// is read by a run (the analytics file is only ever appended to).

// Notes the remote values' file of `folder` in `start`: its bytes, or that something unreadable
// stands in its place.
void RecordRemoteValuesFile(const std::filesystem::path& folder, RecordedStart& start);

// Writes what `start` holds into `folder`, a new empty folder; false with a message when it could
// not be written.
bool WriteRecordedFolder(const RecordedStart& start, const std::filesystem::path& folder,
                         std::string& error);
