#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "tests/support/temp_dir.h"

// The whole game, headless and in process, with its own data folder and a fixed seed. A test
// steps it frame by frame and reads what a tester reads: the dump, the log, the store.
class GameHarness {
public:
    GameHarness();
    ~GameHarness();

    // Starts a run on the harness's data folder; a second call is a relaunch on the same save.
    void Launch(uint64_t seed = 1);
    void Quit();

    void Frames(int n);
    void Wait(double seconds);
    nlohmann::ordered_json Dump() const { return game_->Dump(); }

    Game& game() { return *game_; }
    const TempDir& dataDir() const { return dir_; }
    std::filesystem::path contentDir = TESSARO_CONTENT_DIR;

private:
    TempDir dir_;
    std::unique_ptr<Game> game_;
};

// The game's process-wide flags back to how a new process has them.
void ResetProcessState();

// Runs the tessaro program with `args`, returning its exit code and what it printed.
struct CommandResult {
    int exitCode;
    std::string output;  // standard output and standard error together
};
CommandResult RunTessaro(const std::vector<std::string>& args);
