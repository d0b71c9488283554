#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "app/script.h"
#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "services/api.h"

GameHarness::GameHarness() { ResetProcessState(); }

GameHarness::~GameHarness() { Quit(); }

void GameHarness::Launch(uint64_t seed) {
    Quit();
    ResetProcessState();
    Options o;
    o.headless = true;
    o.dataDir = dir_.path();
    o.seed = seed;
    o.content = contentDir;
    game_ = std::make_unique<Game>(o);
    std::string error;
    int exitCode = 0;
    ASSERT_TRUE(game_->Start(error, exitCode)) << error;
    game_->log().SetEcho(false);
}

void GameHarness::Quit() { game_.reset(); }

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) game_->StepFrame();
}

void GameHarness::Wait(double seconds) { Frames(static_cast<int>(FramesForSeconds(seconds))); }

void GameHarness::EditRecord(const std::function<void(DataSaveModule&)>& change) {
    Launch();
    Frames(1);
    change(*GameManager::instance->dataSave);
    GameManager::instance->SaveData();
    Quit();
}

void GameHarness::LaunchToPlay(uint64_t seed, bool skipTutorial) {
    if (skipTutorial) EditRecord([](DataSaveModule& r) { r.IsNotToturial = true; });
    Launch(seed);
    for (int i = 0; i < 400 && game_->world().activeScreen() != "scn_play"; ++i) Frames(1);
    ASSERT_EQ(game_->world().activeScreen(), "scn_play");
    // The board entry and the pop-ins of the first pieces.
    Frames(20);
}

void GameHarness::Press(Vec3 world) {
    game_->world().input().PointerDown(game_->world().camera().WorldToScreen(world));
    Frames(1);
}

void GameHarness::Move(Vec3 world) {
    game_->world().input().PointerMove(game_->world().camera().WorldToScreen(world));
    Frames(1);
}

void GameHarness::Release() {
    game_->world().input().PointerUp();
    Frames(1);
}

void GameHarness::Drag(int slot, int x, int y) {
    GameplayControl& gc = *GameplayControl::instance;
    const Block& piece = *gc.listStartBlock[static_cast<size_t>(slot)];
    const Vec3 from = piece.position();
    const Vec3 cell = gc.grids[static_cast<size_t>(x)][static_cast<size_t>(y)]->position();
    const Vec3 to{cell.x + piece.PossCenter.x, cell.y - 3, 0};
    Press(from);
    for (int i = 1; i <= 8; ++i) Move(Vec3::Lerp(from, to, static_cast<float>(i) / 8));
    Release();
    // The follow-up waits 0.45 s, and up to 0.70 s for clears, then one frame.
    Wait(0.8);
}

void ResetProcessState() { API::IsPauseSystem = false; }

CommandResult RunTessaro(const std::vector<std::string>& args) {
    std::string command = "'" TESSARO_BINARY "'";
    for (const std::string& a : args) {
        std::string quoted;
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    command += " 2>&1";
    CommandResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
