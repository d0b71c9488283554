#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "save/data_save_module.h"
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

    // Changes the saved record as a previous run left it: launches, lets `change` edit the record,
    // saves, and quits. The next Launch starts from it.
    void EditRecord(const std::function<void(DataSaveModule&)>& change);
    // Launches and runs until the play screen has started; with `skipTutorial` the record says the
    // tutorial was done, as for every player after the first game.
    void LaunchToPlay(uint64_t seed = 1, bool skipTutorial = true);
    // What a player does: drags the waiting piece of `slot` until the dragged piece's origin is
    // over cell (x, y), lets go, and waits for the drop's follow-up to finish.
    void Drag(int slot, int x, int y);
    // Press, move and release at world points, one frame each.
    void Press(Vec3 world);
    void Move(Vec3 world);
    void Release();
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
