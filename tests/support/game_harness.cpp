#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "app/script.h"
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
