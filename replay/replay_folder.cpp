#include "replay/replay_folder.h"

#include <fstream>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/content_error.h"
#include "services/local_remote_config.h"

namespace fs = std::filesystem;

void RecordRemoteValuesFile(const fs::path& folder, RecordedStart& start) {
    if (folder.empty()) return;
    const fs::path file = folder / LocalRemoteConfig::kFileName;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return;
    // Something that cannot be looked at (a loop of links) fails the run's fetch as a folder does.
    if (ec) {
        start.remoteConfigBlocked = true;
        return;
    }
    try {
        // Its reader takes far less; more than that fails the fetch either way.
        start.remoteConfig = ReadWholeFile(file, file.string());
    } catch (const ContentError&) {
        start.remoteConfigBlocked = true;
    }
}

bool WriteRecordedFolder(const RecordedStart& start, const fs::path& folder, std::string& error) {
    // What the store says as it opens an empty folder is not the recorded run's to hear.
    Log quiet;
    quiet.SetEcho(false);
    const SystemClock clock;
    {
        auto store = SettingsStore::Open(folder, quiet, clock);
        if (!store->IsPersistent()) {
            error = "cannot make the replay's data folder in " + folder.string();
            return false;
        }
        // The folder goes with the replay: nothing in it needs to outlast a power cut.
        store->WaitForDisk(false);
        for (const auto& [key, value] : start.settings) store->SetValue(key, value);
        auto scores = ScoreTable::Open(*store, quiet);
        for (const ScoreRow& row : start.scores) scores->Add(row);
        if (!store->Save() || scores->PendingCount() > 0) {
            error = "cannot write the recorded settings into " + folder.string();
            return false;
        }
    }
    const fs::path remote = folder / LocalRemoteConfig::kFileName;
    std::error_code ec;
    if (start.remoteConfigBlocked) {
        // A folder in its place fails the fetch as the recorded run's did.
        fs::create_directory(remote, ec);
    } else if (start.remoteConfig) {
        std::ofstream out(remote, std::ios::binary | std::ios::trunc);
        out << *start.remoteConfig;
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (ec) {
        error = "cannot write " + remote.string() + ": " + ec.message();
        return false;
    }
    return true;
}
