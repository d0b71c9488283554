#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
constexpr double kFramesPerSecond = 60;
// A wait longer than a day of game time is a typing mistake, not a plan.
constexpr double kMaxWaitSeconds = 86400;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(const std::string& file, int line, const std::string& problem) {
    throw ScriptError(file + ":" + std::to_string(line) + ": " + problem);
}
}  // namespace

uint64_t FramesForSeconds(double seconds) {
    return static_cast<uint64_t>(std::ceil(seconds * kFramesPerSecond - 1e-6));
}

std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) {
            if (text.empty()) break;
            continue;
        }
        const size_t sp = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, sp);
        const std::string_view arg = sp == std::string_view::npos ? std::string_view{} : Trim(line.substr(sp));

        ScriptCommand c{ScriptCommand::Kind::Quit, 0, {}, lineNo};
        if (word == "frames") {
            uint64_t n = 0;
            auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
            if (arg.empty() || ec != std::errc() || p != arg.data() + arg.size()) {
                Fail(fileName, lineNo, "frames wants a whole number, not \"" + std::string(arg) + "\"");
            }
            c.kind = ScriptCommand::Kind::Frames;
            c.frames = n;
        } else if (word == "wait") {
            double s = 0;
            auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), s);
            if (arg.empty() || ec != std::errc() || p != arg.data() + arg.size() || !(s >= 0) ||
                s > kMaxWaitSeconds) {
                Fail(fileName, lineNo, "wait wants seconds from 0 to 86400, not \"" + std::string(arg) + "\"");
            }
            c.kind = ScriptCommand::Kind::Wait;
            c.frames = FramesForSeconds(s);
        } else if (word == "dump" || word == "screenshot") {
            if (arg.empty()) Fail(fileName, lineNo, std::string(word) + " wants a file name");
            c.kind = word == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            c.file = std::filesystem::path(arg);
        } else if (word == "quit") {
            if (!arg.empty()) Fail(fileName, lineNo, "quit takes nothing after it");
        } else {
            Fail(fileName, lineNo, "unknown command \"" + std::string(word) + "\"");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<ScriptCommand> LoadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), file.string());
}
