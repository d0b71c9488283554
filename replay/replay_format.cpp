#include "replay/replay_format.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/input_feeds.h"
#include "engine/io/content_error.h"
#include "engine/io/digest.h"
#include "engine/io/utf8.h"

namespace {
using nlohmann::json;
// Written in the order given, so each line starts with what kind of line it is.
using nlohmann::ordered_json;

constexpr int kMaxSide = 16384;

// One line of JSON. Every text in it is valid UTF-8 by construction (PutText), so this never
// throws; the replacement only guards a text a caller put in unchecked.
std::string Line(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + '\n';
}

// A text under `field`, or under `field`Base64 when it is not UTF-8, so every byte comes back.
void PutText(ordered_json& object, const std::string& field, const std::string& text) {
    if (ValidUtf8(text) == text) {
        object[field] = text;
    } else {
        object[field + "Base64"] = Base64Encode(text);
    }
}

std::string RealText(double real) {
    if (std::isnan(real)) return "nan";
    return real > 0 ? "inf" : "-inf";
}

ordered_json SettingLine(const std::string& key, const SettingsStore::Value& value) {
    ordered_json line = ordered_json::object();
    PutText(line, "setting", key);
    std::visit(
        [&line](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int64_t>) {
                line["int"] = v;
            } else if constexpr (std::is_same_v<T, std::string>) {
                PutText(line, "text", v);
            } else if constexpr (std::is_same_v<T, double>) {
                // JSON has no infinity; the store may hold one that something else put there.
                line["real"] = std::isfinite(v) ? ordered_json(v) : ordered_json(RealText(v));
            } else {
                line["null"] = true;
            }
        },
        value);
    return line;
}

ordered_json ScoreLine(const ScoreRow& row) {
    ordered_json score = ordered_json::object();
    PutText(score, "leaderboard", row.leaderboard);
    PutText(score, "player", row.player);
    score["score"] = row.score;
    score["postedAt"] = row.postedAt;
    return {{"score", std::move(score)}};
}

ordered_json OrNull(const std::optional<std::string_view>& name) {
    return name ? ordered_json(std::string(*name)) : ordered_json(nullptr);
}

// --- reading ---

// The problems of one line, which the reader turns into "FILE:LINE: PROBLEM".
struct LineProblem {
    std::string what;
};

[[noreturn]] void Bad(std::string what) {
    throw LineProblem{std::move(what)};
}

// The fields of one line's object, each taken once; what is left over is a field this format
// does not have.
class Fields {
public:
    explicit Fields(const json& object) : object_(object) {}

    const json* Find(const std::string& name) {
        const auto it = object_.find(name);
        if (it == object_.end()) return nullptr;
        taken_.insert(name);
        return &*it;
    }
    const json& Need(const std::string& name) {
        const json* value = Find(name);
        if (value == nullptr) Bad("\"" + name + "\" is missing");
        return *value;
    }
    std::optional<std::string> Text(const std::string& name) {
        if (const json* plain = Find(name)) {
            if (!plain->is_string()) Bad("\"" + name + "\" is not a text");
            return plain->get<std::string>();
        }
        if (const json* coded = Find(name + "Base64")) {
            const auto bytes =
                coded->is_string() ? Base64Decode(coded->get<std::string>()) : std::nullopt;
            if (!bytes) Bad("\"" + name + "Base64\" is not Base64");
            return bytes;
        }
        return std::nullopt;
    }
    std::string NeedText(const std::string& name) {
        auto text = Text(name);
        if (!text) Bad("\"" + name + "\" is missing");
        return std::move(*text);
    }
    void NothingElse() const {
        for (const auto& [name, value] : object_.items()) {
            if (!taken_.contains(name)) Bad("\"" + name + "\" is no field of this line");
        }
    }

private:
    const json& object_;
    std::set<std::string> taken_;
};

uint64_t Unsigned(const json& value, const std::string& name,
                  uint64_t most = std::numeric_limits<uint64_t>::max()) {
    // The parser reads every whole number from 0 up as unsigned.
    if (!value.is_number_unsigned()) Bad("\"" + name + "\" is not a whole number from 0 up");
    const uint64_t n = value.get<uint64_t>();
    if (n > most) Bad("\"" + name + "\" is larger than " + std::to_string(most));
    return n;
}

int64_t Signed(const json& value, const std::string& name) {
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
        Bad("\"" + name + "\" is not a whole number of 64 bits");
    }
    return value.get<int64_t>();
}

bool Bool(const json& value, const std::string& name) {
    if (!value.is_boolean()) Bad("\"" + name + "\" is not true or false");
    return value.get<bool>();
}

std::array<int, 2> Size(const json& value, const std::string& name) {
    if (!value.is_array() || value.size() != 2) Bad("\"" + name + "\" is not [width, height]");
    std::array<int, 2> size{};
    for (size_t i = 0; i < 2; ++i) {
        const uint64_t side = Unsigned(value[i], name, kMaxSide);
        if (side == 0) Bad("\"" + name + "\" has a side of 0 pixels");
        size[i] = static_cast<int>(side);
    }
    return size;
}

template <class T>
std::optional<T> Named(const json& value, const std::string& name,
                       std::optional<T> (*parse)(std::string_view)) {
    if (value.is_null()) return std::nullopt;
    const auto parsed = value.is_string() ? parse(value.get<std::string>()) : std::nullopt;
    if (!parsed) Bad("\"" + name + "\" names no choice of its option");
    return parsed;
}

ContentDigests Content(const json& value) {
    if (!value.is_object()) Bad("\"content\" is not an object of files and their digests");
    ContentDigests content;
    for (const auto& [file, digest] : value.items()) {
        if (!digest.is_string() || digest.get<std::string>().size() > 64) {
            Bad("the digest of \"" + file + "\" is not a text");
        }
        content[file] = digest.get<std::string>();
    }
    return content;
}

RecordedStart ReadHeader(const json& line) {
    Fields f(line);
    RecordedStart start;
    const json& format = f.Need("tessaroReplay");
    if (!format.is_number_integer()) Bad("\"tessaroReplay\" is not a format number");
    if (format.get<int64_t>() < kOldestReplayFormat || format.get<int64_t>() > kReplayFormat) {
        throw ReplayError("is a replay of format " + format.dump() +
                          "; this tessaro reads formats " + std::to_string(kOldestReplayFormat) +
                          " to " + std::to_string(kReplayFormat) + " only");
    }
    start.game = f.NeedText("game");
    start.seed = Unsigned(f.Need("seed"), "seed");
    start.headless = Bool(f.Need("headless"), "headless");
    const auto size = Size(f.Need("size"), "size");
    start.width = size[0];
    start.height = size[1];
    start.ads = Named(f.Need("ads"), "ads", &ParseAdBehaviour);
    start.signIn = Named(f.Need("signIn"), "signIn", &ParseSignInAnswer);
    start.pieceViewer = Bool(f.Need("pieceViewer"), "pieceViewer");
    start.content = Content(f.Need("content"));
    f.NothingElse();
    return start;
}

SettingsStore::Value SettingValue(Fields& f) {
    if (const json* n = f.Find("int")) return Signed(*n, "int");
    if (auto text = f.Text("text")) return std::move(*text);
    if (const json* real = f.Find("real")) {
        if (real->is_number()) return real->get<double>();
        for (double special :
             {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
            if (*real == RealText(special)) return special;
        }
        Bad("\"real\" is not a number");
    }
    if (const json* null = f.Find("null")) {
        if (*null != true) Bad("\"null\" is not true");
        return nullptr;
    }
    Bad("a setting has one of \"int\", \"text\", \"real\" and \"null\"");
}

ScoreRow Score(const json& value) {
    if (!value.is_object()) Bad("\"score\" is not an object");
    Fields f(value);
    ScoreRow row;
    row.leaderboard = f.NeedText("leaderboard");
    row.player = f.NeedText("player");
    row.score = Signed(f.Need("score"), "score");
    row.postedAt = Signed(f.Need("postedAt"), "postedAt");
    f.NothingElse();
    return row;
}

RecordedFrame Frame(Fields& f) {
    RecordedFrame frame;
    frame.frame = Unsigned(f.Need("frame"), "frame");
    if (frame.frame == 0) Bad("\"frame\" counts from 1");
    if (const json* dt = f.Find("dt")) {
        if (!dt->is_number() || !(dt->get<double>() > 0) || dt->get<double>() > 1) {
            Bad("\"dt\" is not a number of seconds above 0, at most 1");
        }
        frame.dt = dt->get<double>();
    }
    if (const json* input = f.Find("input")) {
        if (!input->is_array()) Bad("\"input\" is not a list of calls");
        for (const json& call : *input) {
            std::string problem;
            if (!DecodeInputFeed(call, problem)) Bad(problem);
            frame.input.push_back(call);
        }
    }
    if (const json* pauses = f.Find("pause")) {
        if (!pauses->is_array()) Bad("\"pause\" is not a list of true and false");
        for (const json& away : *pauses) frame.pauses.push_back(Bool(away, "pause"));
    }
    if (const json* size = f.Find("size")) frame.size = Size(*size, "size");
    if (const json* sound = f.Find("sound")) {
        if (*sound != true) Bad("\"sound\" is not true");
        frame.soundSettled = true;
    }
    f.NothingElse();
    return frame;
}

ClockReadings Clock(Fields& f) {
    ClockReadings readings;
    readings.frame = Unsigned(f.Need("frame"), "frame");
    const json& ticks = f.Need("clock");
    if (!ticks.is_array() || ticks.empty()) Bad("\"clock\" is not a list of readings");
    for (const json& t : ticks) readings.ticks.push_back(Signed(t, "clock"));
    f.NothingElse();
    return readings;
}

RecordedState State(Fields& f) {
    RecordedState state;
    state.digest = f.NeedText("state");
    const bool hex = state.digest.size() == 16 &&
                     state.digest.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!hex) Bad("\"state\" is not a digest of 16 hexadecimal digits");
    state.frame = Unsigned(f.Need("frame"), "frame");
    if (state.frame == 0) Bad("\"frame\" of a state is 0: a state follows a frame");
    state.move = Unsigned(f.Need("move"), "move");
    state.shows = f.NeedText("shows");
    f.NothingElse();
    return state;
}

// Reads the lines after the header into `r`; `lastFrame` is the highest frame named so far.
void ReadLine(const json& line, Recording& r, uint64_t& lastFrame) {
    if (r.end) Bad("nothing may follow the end");
    Fields f(line);
    const bool started = !r.frames.empty() || !r.clock.empty();
    auto notYetStarted = [started](const char* what) {
        if (started) Bad(std::string(what) + " comes after the first frame");
    };
    if (line.contains("setting") || line.contains("settingBase64")) {
        notYetStarted("a setting");
        std::string key = f.NeedText("setting");
        r.start.settings.emplace_back(std::move(key), SettingValue(f));
        f.NothingElse();
    } else if (const json* score = f.Find("score")) {
        notYetStarted("a score");
        r.start.scores.push_back(Score(*score));
        f.NothingElse();
    } else if (line.contains("remoteConfig") || line.contains("remoteConfigBase64")) {
        notYetStarted("the remote values' file");
        if (r.start.remoteConfig || r.start.remoteConfigBlocked) {
            Bad("the remote values' file is given twice");
        }
        if (const auto it = line.find("remoteConfig"); it != line.end() && it->is_null()) {
            f.Find("remoteConfig");
            r.start.remoteConfigBlocked = true;
        } else {
            r.start.remoteConfig = f.Text("remoteConfig");
        }
        f.NothingElse();
    } else if (line.contains("state")) {
        RecordedState state = State(f);
        if (state.frame < lastFrame) Bad("the frames are not in order");
        if (!r.states.empty() && r.states.back().frame == state.frame) {
            Bad("frame " + std::to_string(state.frame) + " has two states");
        }
        lastFrame = state.frame;
        r.states.push_back(std::move(state));
    } else if (line.contains("clock")) {
        ClockReadings readings = Clock(f);
        if (readings.frame < lastFrame) Bad("the frames are not in order");
        lastFrame = readings.frame;
        r.clock.push_back(std::move(readings));
    } else if (line.contains("frame")) {
        RecordedFrame frame = Frame(f);
        if (frame.frame <= lastFrame) Bad("the frames are not in order");
        lastFrame = frame.frame;
        r.frames.push_back(std::move(frame));
    } else if (const json* end = f.Find("end")) {
        RecordingEnd e;
        e.frames = Unsigned(*end, "end");
        if (e.frames < lastFrame) Bad("the end comes before the last frame");
        e.quit = Bool(f.Need("quit"), "quit");
        f.NothingElse();
        r.end = e;
    } else {
        Bad("a line of no kind a replay has");
    }
}
}  // namespace

std::string StartLines(const RecordedStart& start) {
    ordered_json header = {{"tessaroReplay", kReplayFormat}};
    PutText(header, "game", start.game);
    header["seed"] = start.seed;
    header["headless"] = start.headless;
    header["size"] = {start.width, start.height};
    header["ads"] = OrNull(start.ads ? std::optional(AdBehaviourName(*start.ads)) : std::nullopt);
    header["signIn"] =
        OrNull(start.signIn ? std::optional(SignInAnswerName(*start.signIn)) : std::nullopt);
    header["pieceViewer"] = start.pieceViewer;
    header["content"] = ordered_json::object();
    for (const auto& [file, digest] : start.content) header["content"][ValidUtf8(file)] = digest;
    std::string text = Line(header);
    for (const auto& [key, value] : start.settings) text += Line(SettingLine(key, value));
    for (const ScoreRow& row : start.scores) text += Line(ScoreLine(row));
    if (start.remoteConfig) {
        ordered_json line = ordered_json::object();
        PutText(line, "remoteConfig", *start.remoteConfig);
        text += Line(line);
    } else if (start.remoteConfigBlocked) {
        text += Line(ordered_json{{"remoteConfig", nullptr}});
    }
    return text;
}

std::string FrameLine(const RecordedFrame& frame) {
    ordered_json line = {{"frame", frame.frame}};
    if (frame.dt) line["dt"] = *frame.dt;
    if (!frame.input.empty()) {
        line["input"] = ordered_json::array();
        for (const json& call : frame.input) line["input"].push_back(ordered_json(call));
    }
    if (!frame.pauses.empty()) line["pause"] = frame.pauses;
    if (frame.size) line["size"] = *frame.size;
    if (frame.soundSettled) line["sound"] = true;
    return Line(line);
}

std::string ClockLine(const ClockReadings& readings) {
    return Line(ordered_json{{"clock", readings.ticks}, {"frame", readings.frame}});
}

std::string StateLine(const RecordedState& state) {
    ordered_json line = {{"state", state.digest}, {"frame", state.frame}, {"move", state.move}};
    PutText(line, "shows", state.shows);
    return Line(line);
}

std::string EndLine(const RecordingEnd& end) {
    return Line(ordered_json{{"end", end.frames}, {"quit", end.quit}});
}

std::string RecordingText(const Recording& recording) {
    std::string text = StartLines(recording.start);
    // As a run writes them: a frame's line, the state after it, then the clock's readings of it.
    size_t c = 0, s = 0;
    auto upTo = [&](uint64_t frame) {
        for (;;) {
            const bool state = s < recording.states.size() && recording.states[s].frame < frame;
            const bool clock = c < recording.clock.size() && recording.clock[c].frame < frame;
            if (state && (!clock || recording.states[s].frame <= recording.clock[c].frame)) {
                text += StateLine(recording.states[s++]);
            } else if (clock) {
                text += ClockLine(recording.clock[c++]);
            } else {
                return;
            }
        }
    };
    for (const RecordedFrame& frame : recording.frames) {
        upTo(frame.frame);
        text += FrameLine(frame);
    }
    upTo(std::numeric_limits<uint64_t>::max());
    if (recording.end) text += EndLine(*recording.end);
    return text;
}

Recording ParseRecording(std::string_view text, const std::string& name, std::string_view game) {
    if (text.empty()) throw ReplayError(name + " is empty: there is no replay in it");
    Recording r;
    uint64_t lastFrame = 0;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const size_t feed = text.find('\n');
        if (feed == std::string_view::npos) {
            throw ReplayError(name + " is cut short: its line " + std::to_string(lineNo) +
                              " is not whole");
        }
        const json line = json::parse(text.substr(0, feed), nullptr, false);
        text.remove_prefix(feed + 1);
        if (lineNo == 1 && (!line.is_object() || !line.contains("tessaroReplay"))) {
            throw ReplayError(name +
                              " is not a Tessaro replay: its first line is no replay's "
                              "header");
        }
        try {
            if (!line.is_object()) Bad("not a JSON object");
            if (lineNo == 1) {
                r.start = ReadHeader(line);
                if (!game.empty() && r.start.game != game) {
                    throw ReplayError("was recorded by tessaro " + r.start.game +
                                      "; this is tessaro " + std::string(game) +
                                      ", whose game may go another way");
                }
            } else {
                ReadLine(line, r, lastFrame);
            }
        } catch (const LineProblem& p) {
            throw ReplayError(name + ":" + std::to_string(lineNo) + ": " + p.what);
        } catch (const ReplayError& e) {
            throw ReplayError(name + " " + e.what());
        }
    }
    return r;
}

Recording LoadRecording(const std::filesystem::path& file, std::string_view game) {
    std::string text;
    try {
        text = ReadWholeFile(file, file.string(), kMaxReplayBytes);
    } catch (const ContentError& e) {
        throw ReplayError(std::string("cannot replay ") + e.what());
    }
    return ParseRecording(text, file.string(), game);
}
