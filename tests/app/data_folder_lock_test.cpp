#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/io/folder_lock.h"
#include "tests/support/game_harness.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kInUse = "is in use by another running game";

// The claim a first game holds on its folder, taken as it takes it.
class HeldFolder {
public:
    explicit HeldFolder(const fs::path& folder)
        : fd_(open((folder / FolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldFolder() {
        if (fd_ >= 0) close(fd_);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DataFolderLockTest : ::testing::Test {
    GameHarness h;
    fs::path folder = h.dataDir().path();
    TempDir scratch;
    fs::path dump = scratch.path() / "d.json";

    // A best that any game the built-in player finishes beats.
    DataFolderLockTest() {
        h.EditRecord([](DataSaveModule& r) { r.bestScore = 1; });
    }

    // One whole game by the built-in player on the folder, as a second window would play it.
    CommandResult PlayOneGame() {
        return RunTessaro({"--headless", "--autoplay", "1", "--seed", "3", "--data-dir",
                           folder.string(), "--dump", dump.string()});
    }
    int DumpedBest() {
        std::ifstream in(dump);
        return nlohmann::json::parse(in)["dataSave"]["bestScore"];
    }
    // The best the folder holds, as the next game to start on it reads it.
    int StoredBest() {
        const CommandResult run = RunTessaro({"--headless", "--frames", "1", "--data-dir",
                                              folder.string(), "--dump", dump.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return DumpedBest();
    }
};

TEST_F(DataFolderLockTest, ASecondGameOnAFolderInUsePlaysInMemoryAndLeavesTheStoreAlone) {
    const std::string db = Bytes(folder / "settings.db");
    const std::string journal = Bytes(folder / "settings.db-wal");
    {
        HeldFolder first(folder);
        ASSERT_TRUE(first.held());
        const CommandResult second = PlayOneGame();
        ASSERT_EQ(second.exitCode, 0) << second.output;
        EXPECT_NE(second.output.find("data: " + folder.string() + " " + kInUse), std::string::npos)
            << second.output;
        // It played a whole game, and kept its best in memory.
        EXPECT_GT(DumpedBest(), 1);
        EXPECT_EQ(Bytes(folder / "settings.db"), db);
        EXPECT_EQ(Bytes(folder / "settings.db-wal"), journal);
    }
    EXPECT_EQ(StoredBest(), 1);
}

TEST_F(DataFolderLockTest, OnceTheFirstGameHasEndedTheNextUsesTheFolder) {
    { HeldFolder first(folder); }
    const CommandResult next = PlayOneGame();
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find(kInUse), std::string::npos) << next.output;
    const int played = DumpedBest();
    EXPECT_GT(played, 1);
    EXPECT_EQ(StoredBest(), played);
}

TEST_F(DataFolderLockTest, ThePieceViewerIsNotKeptOutOfAFolderInUse) {
    HeldFolder first(folder);
    ASSERT_TRUE(first.held());
    const CommandResult viewer = RunTessaro(
        {"--headless", "--piece-viewer", "--frames", "1", "--data-dir", folder.string()});
    ASSERT_EQ(viewer.exitCode, 0) << viewer.output;
    EXPECT_EQ(viewer.output.find(kInUse), std::string::npos) << viewer.output;
}

TEST_F(DataFolderLockTest, AKilledGameLeavesTheFolderFree) {
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(TESSARO_BINARY, TESSARO_BINARY, "--headless", "--autoplay", "--data-dir",
              folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until the game has claimed its folder, the test can claim it (and lets it go at once).
    bool claimed = false;
    for (int i = 0; i < 1000 && !claimed; ++i) {
        claimed = !HeldFolder(folder).held();
        if (!claimed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(claimed) << "the first game never claimed its folder";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(HeldFolder(folder).held());
    const CommandResult next =
        RunTessaro({"--headless", "--frames", "1", "--data-dir", folder.string()});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find(kInUse), std::string::npos) << next.output;
}

}  // namespace
