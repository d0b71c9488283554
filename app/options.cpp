/*
 * Turns the argument list into an Options value and the action to take. ParseCommandLine walks the
 * words once, splits off an inline `=value`, checks the value and stops at the first error.
 * Options that exclude each other are looked for only after the walk, so their order on the
 * command line does not matter. --help and --version return at once, leaving the words after them
 * unread. Nothing here prints: an error goes back to the caller as text.
 */
#include "app/options.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {
// The error text for --size writes these bounds out as 64 and 8192, so a change here needs one
// there too.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
// A million games take under a minute on 15 cores and keep their results in about 12 MiB.
constexpr uint64_t kMaxSimulatedGames = 1000000;

// True only when the whole text is one number that fits the type: "12a" stops at the `a`, short of
// the end, and an overflow comes back as an error code. On false `out` may still have been
// written, as "12a" leaves 12 in it, so callers must not use it then.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars takes a minus for a signed type, such as the int of a screen side, so signs are
    // turned away before it runs.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Parses into a local first, so `games` is set only by a number in range. That matters because its
// mere presence is what selects the balance tool.
bool ParseSimulatedGames(std::string_view text, std::optional<uint64_t>& games) {
    uint64_t n = 0;
    if (!ParseNumber(text, n) || n == 0 || n > kMaxSimulatedGames) return false;
    games = n;
    return true;
}

// A mode that decides some of the options itself: one of those given beside it would be silently
// ignored, so it is refused, naming the first.
std::optional<std::string> Clash(const char* mode,
                                 std::initializer_list<std::pair<bool, const char*>> taken,
                                 const char* why) {
    // The first in the table's order, not the command line's: `--seed 1 --record a --replay b`
    // names --record, which the replay table lists first. `why` is appended as it stands, so it
    // brings its own punctuation.
    for (const auto& [given, flag] : taken) {
        if (given) return std::string(mode) + " cannot be used with " + flag + why;
    }
    return std::nullopt;
}

// Gives the message for the first clash, or nothing. --simulate is tested before --replay, so the
// two together are reported as --simulate's clash. A new option that either mode would ignore
// needs a row in that mode's table; one missing from the table is let through.
std::optional<std::string> ModeClash(const Options& o) {
    // The balance tool plays on the rules alone: of the game's options only the content and the
    // seed mean anything to it.
    if (o.simulateGames) {
        // Width and height have defaults and cannot show whether they were asked for, so sizeGiven
        // stands in for --size.
        return Clash("--simulate",
                     {{o.headless, "--headless"},
                      {o.dataDir.has_value(), "--data-dir"},
                      {o.frames.has_value(), "--frames"},
                      {o.script.has_value(), "--script"},
                      {o.dump.has_value(), "--dump"},
                      {o.autoplay, "--autoplay"},
                      {o.pieceViewer, "--piece-viewer"},
                      {o.ads.has_value(), "--ads"},
                      {o.signIn.has_value(), "--sign-in"},
                      {o.sizeGiven, "--size"},
                      {o.record.has_value(), "--record"},
                      {o.replay.has_value(), "--replay"},
                      {o.frameTimes.has_value(), "--frame-times"}},
                     "");
    }
    // A replay plays the recorded run: its seed, data folder, screen and choices, and its input
    // alone.
    if (o.replay) {
        // The options not listed here may accompany a replay: --headless, --frames, --dump,
        // --content and --frame-times.
        return Clash("--replay",
                     {{o.record.has_value(), "--record"},
                      {o.dataDir.has_value(), "--data-dir"},
                      {o.seed.has_value(), "--seed"},
                      {o.script.has_value(), "--script"},
                      {o.autoplay, "--autoplay"},
                      {o.pieceViewer, "--piece-viewer"},
                      {o.sizeGiven, "--size"},
                      {o.ads.has_value(), "--ads"},
                      {o.signIn.has_value(), "--sign-in"}},
                     ": a replay takes what it needs from the recording");
    }
    return std::nullopt;
}

// Splits at the first `x`, so "720x1280x2" leaves "1280x2" as the height, which ParseNumber
// refuses, as it does the empty side of "x1280". Either side may already be overwritten when this
// returns false; the caller then gives up on the whole command line.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    return w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide;
}
}  // namespace

std::string UsageText() {
    // The defaults quoted in this text are written by hand and repeat those held elsewhere, such
    // as the 720x1280 in Options, so the two have to be changed together.
    return "usage: tessaro [options]\n"
           "\n"
           "  --headless          run without a window on SDL's dummy drivers, 1/60 s a frame\n"
           "  --data-dir DIR      keep the saved game in DIR (default: the player's data folder)\n"
           "  --seed N            seed the random source (default: from the clock)\n"
           "  --frames N          quit after N frames\n"
           "  --script FILE       run the commands in FILE (see docs/scripting.md)\n"
           "  --dump FILE         write the game's state as JSON to FILE when the game quits\n"
           "  --content DIR       load authored content from DIR\n"
           "  --size WxH          window or headless screen size in pixels (default 720x1280)\n"
           "  --ads MODE          house ads: load (default), fail or silent (never answer)\n"
           "  --sign-in ANSWER    the local games service's answer to a sign-in: succeed, fail\n"
           "                      or never (default: the gamesSignIn setting, else succeed)\n"
           "  --autoplay [GAMES]  let the built-in player play (GAMES games, or until stopped);\n"
           "                      headless, it prints a line per game\n"
           "  --piece-viewer      show the piece catalogue one shape at a time (arrow keys)\n"
           "  --simulate N        play N games of the built-in player on the rules alone and\n"
           "                      print the spread of scores, moves and tiers (with --content,\n"
           "                      --seed); see docs/scripting.md\n"
           "  --record FILE       write a recording of the run to FILE, to replay it\n"
           "  --replay FILE       play FILE's recording back, in a data folder of its own\n"
           "  --frame-times FILE  write each frame's work (advance and draw) in microseconds to\n"
           "                      FILE when the game quits, one line a frame\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine result;
    Options& o = result.options;
    // Marks the shared result as an error and returns a copy of it, so a caller can write `return
    // fail(...)`. Options read before the error stay in that copy; the action is what tells the
    // caller not to use them.
    auto fail = [&result](std::string message) {
        result.action = ParsedCommandLine::Action::Error;
        result.error = std::move(message);
        return result;
    };

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasInlineValue = false;
        // Only the first `=` splits, so `--data-dir=a=b` gives the value "a=b". Words without the
        // leading dashes are left whole.
        if (const size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // Dealt with ahead of the common value handling, with a message of its own when the number
        // is absent. The next word is taken whatever it is: `--simulate --seed` reads "--seed" as
        // the number and is refused.
        if (arg == "--simulate") {
            if (!hasInlineValue && i + 1 < argc) value = argv[++i];
            if (value.empty()) return fail("--simulate needs a number of games");
            if (!ParseSimulatedGames(value, o.simulateGames)) {
                return fail("--simulate wants a number of games from 1 to " +
                            std::to_string(kMaxSimulatedGames) + ", not \"" + std::string(value) +
                            "\"");
            }
            continue;
        }
        auto takesValue = [&](std::string_view flag) { return arg == flag; };
        // Each option whose branch below reads `value` has to be listed here, or the word after it
        // would be left for the next turn of the loop and its branch would see an empty value.
        // --autoplay is left out because its number is optional.
        const bool valued =
            takesValue("--data-dir") || takesValue("--seed") || takesValue("--frames") ||
            takesValue("--script") || takesValue("--dump") || takesValue("--content") ||
            takesValue("--size") || takesValue("--ads") || takesValue("--sign-in") ||
            takesValue("--record") || takesValue("--replay") || takesValue("--frame-times");
        if (valued && !hasInlineValue) {
            if (i + 1 >= argc) return fail(std::string(arg) + " needs a value");
            // The next word is the value even when it looks like an option: `--dump --headless`
            // dumps to a file named "--headless".
            value = argv[++i];
        } else if (!valued && hasInlineValue && arg != "--autoplay") {
            return fail(std::string(arg) + " takes no value");
        }

        if (arg == "--help" || arg == "-h") {
            result.action = ParsedCommandLine::Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = ParsedCommandLine::Action::Version;
            return result;
        }
        if (arg == "--autoplay") {
            o.autoplay = true;
            // The number of games is optional: take the next word only when it is one.
            uint64_t games = 0;
            // The look ahead does not move `i`; only the read below does. So `--autoplay
            // --headless` leaves the second word to the next turn, while `--autoplay 5` consumes
            // the 5. A 0 counts as a number here, so it is consumed and then refused rather than
            // reported as an unknown option.
            if (hasInlineValue ||
                (i + 1 < argc && ParseNumber(std::string_view(argv[i + 1]), games))) {
                const std::string_view text = hasInlineValue ? value : std::string_view(argv[++i]);
                // Parsed again because an inline value has not been checked yet: `--autoplay=`
                // arrives here with empty text and fails. With no number at all this block is
                // skipped and autoplayGames stays unset, which means no limit.
                if (!ParseNumber(text, games) || games == 0) {
                    return fail("--autoplay wants a number of games from 1 up, not \"" +
                                std::string(text) + "\"");
                }
                o.autoplayGames = games;
            }
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--piece-viewer") {
            o.pieceViewer = true;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!ParseNumber(value, seed))
                return fail("--seed wants a whole number from 0 up, not \"" + std::string(value) +
                            "\"");
            o.seed = seed;
        } else if (arg == "--frames") {
            uint64_t frames = 0;
            if (!ParseNumber(value, frames) || frames == 0)
                return fail("--frames wants a whole number from 1 up, not \"" + std::string(value) +
                            "\"");
            o.frames = frames;
        } else if (arg == "--size") {
            if (!ParseSize(value, o.width, o.height))
                return fail("--size wants WIDTHxHEIGHT in pixels, each 64 to 8192, not \"" +
                            std::string(value) + "\"");
            o.sizeGiven = true;
        } else if (arg == "--ads") {
            // The parser's optional goes straight into the options; an empty one means the word
            // was not recognised, and the run is refused before anyone could take it for "not
            // given".
            o.ads = ParseAdBehaviour(value);
            if (!o.ads)
                return fail("--ads wants load, fail or silent, not \"" + std::string(value) + "\"");
        } else if (arg == "--sign-in") {
            o.signIn = ParseSignInAnswer(value);
            if (!o.signIn)
                return fail("--sign-in wants succeed, fail or never, not \"" + std::string(value) +
                            "\"");
        } else if (value.empty() && valued) {
            // Catches `--dump=` and `--dump ""` for the path options below, which would otherwise
            // store an empty path as if one had been given. The options above pass an empty value
            // to their own parsers. The test of `valued` lets an unknown option, whose value is
            // empty too, go on to the last branch.
            return fail(std::string(arg) + " needs a value");
        } else if (arg == "--data-dir") {
            o.dataDir = std::filesystem::path(value);
        } else if (arg == "--script") {
            o.script = std::filesystem::path(value);
        } else if (arg == "--dump") {
            o.dump = std::filesystem::path(value);
        } else if (arg == "--content") {
            o.content = std::filesystem::path(value);
        } else if (arg == "--record") {
            o.record = std::filesystem::path(value);
        } else if (arg == "--replay") {
            o.replay = std::filesystem::path(value);
        } else if (arg == "--frame-times") {
            o.frameTimes = std::filesystem::path(value);
        } else {
            return fail("unknown option \"" + std::string(arg) + "\"");
        }
    }
    // The viewer has no games for the player to finish, so the run would never end.
    if (o.pieceViewer && o.autoplay) return fail("--piece-viewer cannot be used with --autoplay");
    // Has to follow the loop, since a clash can be judged only once each option has been read.
    if (const std::optional<std::string> clash = ModeClash(o)) return fail(*clash);
    return result;
}
