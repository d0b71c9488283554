#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "services/ad_behaviour.h"
#include "services/local_games_service.h"

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    std::optional<uint64_t> frames;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> content;
    // The built-in player; `autoplayGames` limits how many games it finishes.
    bool autoplay = false;
    std::optional<uint64_t> autoplayGames;
    // The developer's piece viewer instead of the game.
    bool pieceViewer = false;
    // The balance tool instead of the game: this many games on the rules alone.
    std::optional<uint64_t> simulateGames;
    // How the house ads answer; the settings store's choice, else load, without it.
    std::optional<AdBehaviour> ads;
    // How the local games service answers a sign-in; without it, its setting says.
    std::optional<SignInAnswer> signIn;
    // Write a recording of the run (docs/replay-format.md), or play one back instead of the game.
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    // Each frame's own work, written when the run ends (a benchmark's measure, bench/web_bench.js).
    std::optional<std::filesystem::path> frameTimes;
    int width = 720;
    int height = 1280;
    bool sizeGiven = false;
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    Options options;
    std::string error;  // one line, for Action::Error
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();
