/*
 * Turns script text into a list of checked commands, one for each line that holds more than blanks
 * and a comment. ParseScript cuts a line into its first word and the rest, then the branch for
 * that word checks the rest and fills the command. The first bad line throws a ScriptError through
 * Fail, so a caller gets either the whole script or nothing. LoadScript only adds the reading of
 * the file in front.
 */
#include "app/script.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/io/content_error.h"
#include "engine/io/decimal.h"

namespace {
constexpr double kFramesPerSecond = 60;
// A wait longer than a day of game time is a typing mistake, not a plan.
constexpr double kMaxWaitSeconds = 86400;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is dropped at the end only, so files with Windows line endings read the
    // same as others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(const std::string& file, int line, const std::string& problem) {
    // Gives messages such as "tour.txt:4: unknown command". As this never returns, the code after
    // a failed check can rely on the values being good.
    throw ScriptError(file + ":" + std::to_string(line) + ": " + problem);
}

// Runs of blanks count as one gap, since each round trims before it cuts; a blank text gives an
// empty list.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (!(s = Trim(s)).empty()) {
        const size_t end = s.find_first_of(" \t");
        words.push_back(s.substr(0, end));
        s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    }
    return words;
}

// True only when the whole text is a number. from_chars stops at the first character it cannot
// use, so "12x" parses as 12 but leaves the end pointer short and is refused. It skips no leading
// blanks and takes no minus sign for unsigned types, so "-1" fails as a frame count.
template <class T>
bool Number(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> value = ParseDecimal(text);
        if (value) out = static_cast<T>(*value);
        return value.has_value();
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && ec == std::errc() && p == text.data() + text.size();
    }
}

// Reads the numbers after a command: world coordinates, or a slot and a cell.
void ReadPoint(std::string_view word, std::string_view arg, ScriptCommand& c,
               const std::string& file, int line) {
    const auto w = Words(arg);
    // The word count is tested first because the later tests index into the list. Infinity and NaN
    // are refused here, so a point is always finite.
    if (w.size() != 2 || !Number(w[0], c.x) || !Number(w[1], c.y) || !std::isfinite(c.x) ||
        !std::isfinite(c.y)) {
        Fail(file, line,
             std::string(word) + " wants two numbers X Y, not \"" + std::string(arg) + "\"");
    }
}
}  // namespace

// Rounds up, so a wait is never cut short: 0.02 s is 1.2 frames and becomes 2. The small amount
// taken off keeps a product that lands a hair above a whole number from costing one more frame.
// The seconds must not be negative, as the result is unsigned; ParseScript checks that before
// calling.
uint64_t FramesForSeconds(double seconds) {
    return static_cast<uint64_t>(std::ceil(seconds * kFramesPerSecond - 1e-6));
}

std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    // The test on the line number lets an empty text in once, where it leaves through the break
    // below with no commands.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // A # cuts the line wherever it stands, so no file name or other argument can contain one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) {
            if (text.empty()) break;
            continue;
        }
        const size_t sp = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, sp);
        const std::string_view arg =
            sp == std::string_view::npos ? std::string_view{} : Trim(line.substr(sp));

        ScriptCommand c{};
        // Only a placeholder: every branch below sets the kind or throws.
        c.kind = ScriptCommand::Kind::Quit;
        c.line = lineNo;
        if (word == "frames") {
            uint64_t n = 0;
            if (!Number(arg, n)) {
                Fail(fileName, lineNo,
                     "frames wants a whole number, not \"" + std::string(arg) + "\"");
            }
            c.kind = ScriptCommand::Kind::Frames;
            c.frames = n;
        } else if (word == "wait") {
            double s = 0;
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused too.
            if (!Number(arg, s) || !(s >= 0) || s > kMaxWaitSeconds) {
                Fail(fileName, lineNo,
                     "wait wants seconds from 0 to 86400, not \"" + std::string(arg) + "\"");
            }
            c.kind = ScriptCommand::Kind::Wait;
            c.frames = FramesForSeconds(s);
        } else if (word == "dump" || word == "screenshot") {
            if (arg.empty()) Fail(fileName, lineNo, std::string(word) + " wants a file name");
            c.kind = word == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            // The whole rest of the line is the name, so it may have blanks inside.
            c.file = std::filesystem::path(arg);
        } else if (word == "quit" || word == "release" || word == "background" ||
                   word == "foreground") {
            if (!arg.empty()) Fail(fileName, lineNo, std::string(word) + " takes nothing after it");
            c.kind = word == "quit"         ? ScriptCommand::Kind::Quit
                     : word == "release"    ? ScriptCommand::Kind::Release
                     : word == "background" ? ScriptCommand::Kind::Background
                                            : ScriptCommand::Kind::Foreground;
        } else if (word == "press" || word == "move") {
            c.kind = word == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
            ReadPoint(word, arg, c, fileName, lineNo);
        } else if (word == "drag") {
            const auto w = Words(arg);
            int cx = 0, cy = 0;
            // The cell is read into integers first, so "1.5" is refused, and only then stored in
            // the float fields that press and move also use.
            if (w.size() != 3 || !Number(w[0], c.slot) || !Number(w[1], cx) || !Number(w[2], cy) ||
                c.slot < 0 || c.slot > 2 || cx < 0 || cx > 7 || cy < 0 || cy > 7) {
                Fail(fileName, lineNo,
                     "drag wants a slot 0-2 and a cell X Y of 0-7, not \"" + std::string(arg) +
                         "\"");
            }
            c.kind = ScriptCommand::Kind::Drag;
            c.x = static_cast<float>(cx);
            c.y = static_cast<float>(cy);
        } else if (word == "pad") {
            const auto w = Words(arg);
            // SDL wants a null-terminated string, which a view into the script is not, hence the
            // copy.
            const SDL_GameControllerButton button =
                w.empty() ? SDL_CONTROLLER_BUTTON_INVALID
                          : SDL_GameControllerGetButtonFromString(std::string(w[0]).c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID || w.size() > 2 ||
                (w.size() == 2 && w[1] != "down" && w[1] != "up")) {
                Fail(fileName, lineNo,
                     "pad wants a gamepad button (a, b, x, y, start, back, dpup, dpdown, dpleft, "
                     "dpright, leftshoulder, rightshoulder, ...) and, to hold it, down or up, not "
                     "\"" +
                         std::string(arg) + "\"");
            }
            c.kind = ScriptCommand::Kind::Pad;
            // SDL takes the name in any case; the input knows it by SDL's own spelling.
            c.name = SDL_GameControllerGetStringForButton(button);
            // Without a second word the command stays a tap, the field's default.
            if (w.size() == 2) {
                c.padPress =
                    w[1] == "down" ? ScriptCommand::PadPress::Down : ScriptCommand::PadPress::Up;
            }
        } else if (word == "stick") {
            const auto w = Words(arg);
            // The range test also shuts out infinity and, being negated, NaN, so no separate
            // finite check is needed.
            if (w.size() != 2 || !Number(w[0], c.x) || !Number(w[1], c.y) || !(c.x >= -1) ||
                !(c.x <= 1) || !(c.y >= -1) || !(c.y <= 1)) {
                Fail(fileName, lineNo,
                     "stick wants two numbers X Y from -1 to 1, not \"" + std::string(arg) + "\"");
            }
            c.kind = ScriptCommand::Kind::Stick;
        } else if (word == "click" || word == "key") {
            if (arg.empty() || Words(arg).size() != 1)
                Fail(fileName, lineNo, std::string(word) + " wants one name");
            c.kind = word == "click" ? ScriptCommand::Kind::Click : ScriptCommand::Kind::Key;
            c.name = std::string(arg);
        } else {
            Fail(fileName, lineNo, "unknown command \"" + std::string(word) + "\"");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<ScriptCommand> LoadScript(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadWholeFile(file, file.string());
    } catch (const ContentError& e) {
        // Rethrown as a ScriptError so that callers have one type to catch for a bad file and a
        // bad line alike.
        throw ScriptError(e.what());
    }
    return ParseScript(text, file.string());
}
