#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/score_table.h"
#include "engine/io/settings_store.h"
#include "replay/content_digest.h"
#include "services/ad_behaviour.h"
#include "services/local_games_service.h"

// A recorded run, as `--record` writes it and `--replay` reads it: JSON lines, one thing a line
// (docs/replay-format.md). The reader checks every line, so what it returns can be replayed.

// Format 2 adds the game's state after its moves; a recording of format 1 has none and still
// replays, checked at its end only.
inline constexpr int kReplayFormat = 2;
inline constexpr int kOldestReplayFormat = 1;

// What the run started from.
struct RecordedStart {
    std::string game;  // the version of tessaro that recorded it
    uint64_t seed = 0;
    bool headless = true;
    // The screen in pixels at the first frame.
    int width = 720;
    int height = 1280;
    // The command line's choices; none where the store chose.
    std::optional<AdBehaviour> ads;
    std::optional<SignInAnswer> signIn;
    bool pieceViewer = false;
    ContentDigests content;
    // The data folder: every key of the settings store, with its value as it was held, every
    // score of the local leaderboard, and the remote values' file: its bytes, or nullopt when
    // there was none. `remoteConfigBlocked`: something that cannot be read stood in its place.
    std::vector<std::pair<std::string, SettingsStore::Value>> settings;
    std::vector<ScoreRow> scores;
    std::optional<std::string> remoteConfig;
    bool remoteConfigBlocked = false;

    bool operator==(const RecordedStart&) const = default;
};

// What came from outside the game before one frame ran. Frames without one of these took the
// fixed 1/60 s step and got no input.
struct RecordedFrame {
    uint64_t frame = 0;  // the first frame is 1
    // The frame's step in seconds, when it was not 1/60 s (a windowed run's measured time).
    std::optional<double> dt;
    // The Input's feed calls in the order made, as [name, arguments...]
    // (engine/core/input_feeds.h).
    std::vector<nlohmann::json> input;
    // The app going to (true) or coming back from (false) the background, in order.
    std::vector<bool> pauses;
    // The screen's new size in pixels, when it changed.
    std::optional<std::array<int, 2>> size;
    // The sound device was taken in (or found missing) before this frame.
    bool soundSettled = false;

    bool operator==(const RecordedFrame&) const = default;
};

// The wall clock's readings of one frame, in the order the game made them (Clock ticks). Frame 0
// is before the first frame.
struct ClockReadings {
    uint64_t frame = 0;
    std::vector<int64_t> ticks;

    bool operator==(const ClockReadings&) const = default;
};

// The game's state after one frame: after every frame in which a drop was played, and every
// second besides, while there is a play screen. A replay compares its own at the same frames.
struct RecordedState {
    uint64_t frame = 0;
    // Drops played since the play screen was made.
    uint64_t move = 0;
    // The state's digest, 16 hexadecimal digits, and the state on one line for a person.
    std::string digest;
    std::string shows;

    bool operator==(const RecordedState&) const = default;
};

struct RecordingEnd {
    uint64_t frames = 0;  // the frames the run ran
    bool quit = false;    // it was told to quit from outside the game (a script's quit)

    bool operator==(const RecordingEnd&) const = default;
};

struct Recording {
    RecordedStart start;
    std::vector<RecordedFrame> frames;  // by frame, ascending
    std::vector<ClockReadings> clock;   // by frame, ascending
    std::vector<RecordedState> states;  // by frame, ascending
    // None when the run stopped without ending (it was killed, or crashed).
    std::optional<RecordingEnd> end;

    bool operator==(const Recording&) const = default;
};

// A file that is no replay this build can play; what() names the file (and the line) and says
// what is wrong with it.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of each part, each ending in a line feed. Texts that are not UTF-8 are kept as Base64.
std::string StartLines(const RecordedStart& start);
std::string FrameLine(const RecordedFrame& frame);
std::string ClockLine(const ClockReadings& readings);
std::string StateLine(const RecordedState& state);
std::string EndLine(const RecordingEnd& end);
// A whole recording, as a run writes it.
std::string RecordingText(const Recording& recording);

// Reads a recording; a ReplayError naming `name` for anything that is not one of this format, and,
// when `game` is given, for one recorded by another version of tessaro (said before anything that
// version may have written differently).
Recording ParseRecording(std::string_view text, const std::string& name,
                         std::string_view game = {});
// Reads the file: missing, a folder, unreadable or larger than kMaxReplayBytes is a ReplayError
// too.
Recording LoadRecording(const std::filesystem::path& file, std::string_view game);

inline constexpr std::size_t kMaxReplayBytes = std::size_t{256} << 20;
