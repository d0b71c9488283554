#include "app/output_files.h"

#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/folder_lock.h"
#include "engine/io/settings_store.h"
#include "screens/lose_popup_control.h"
#include "services/json_lines_analytics.h"
#include "services/local_remote_config.h"

namespace fs = std::filesystem;

namespace {
struct NamedFile {
    const char* flag;
    fs::path path;
};

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Hard links share no name; only the file system can say they are one file.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// The name of the game's own file that `output` would write over, or nullopt.
std::optional<std::string> KeptFile(const fs::path& output, const fs::path& dataFolder) {
    const std::string store = SettingsStore::kFileName;
    const std::string kept[] = {store,
                                store + "-wal",
                                store + "-shm",
                                store + "-journal",
                                JsonLinesAnalytics::kFileName,
                                LocalRemoteConfig::kFileName,
                                LosePopupControl::kScreenShotFile,
                                FolderLock::kFileName};
    for (const std::string& name : kept) {
        if (SameFile(output, dataFolder / name)) return name;
    }
    // A damaged store moved aside carries a dated name, so it is known by its start.
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(output, ec);
    if (ec || !SameFile(resolved.parent_path(), dataFolder)) return std::nullopt;
    const std::string name = resolved.filename().string();
    if (name.starts_with(store + SettingsStore::kDamagedSuffix)) return name;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> OutputClash(const Options& options, const fs::path& dataFolder) {
    std::vector<NamedFile> outputs;
    if (options.dump) outputs.push_back({"--dump", *options.dump});
    if (options.record) outputs.push_back({"--record", *options.record});
    if (options.frameTimes) outputs.push_back({"--frame-times", *options.frameTimes});
    std::vector<NamedFile> inputs;
    if (options.script) inputs.push_back({"--script", *options.script});
    if (options.replay) inputs.push_back({"--replay", *options.replay});

    for (size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& out = outputs[i];
        const std::string named = std::string(out.flag) + " " + out.path.string();
        if (!dataFolder.empty()) {
            if (const std::optional<std::string> kept = KeptFile(out.path, dataFolder)) {
                return named + " would write over " + *kept +
                       ", which the game keeps in its data folder " + dataFolder.string();
            }
        }
        for (const NamedFile& in : inputs) {
            if (SameFile(out.path, in.path)) {
                return named + " would write over the file " + in.flag + " reads";
            }
        }
        for (size_t j = 0; j < i; ++j) {
            if (SameFile(out.path, outputs[j].path)) {
                return named + " names the same file as " + outputs[j].flag +
                       "; each output needs a file of its own";
            }
        }
    }
    return std::nullopt;
}
