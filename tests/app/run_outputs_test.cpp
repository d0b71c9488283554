#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/game_harness.h"

// Where the run's outputs (--dump, --record, --frame-times) may go: never over the game's own
// files, another output or an input, however the file is named; and a write that fails, even at
// the last flush, is a failed run.
namespace {
namespace fs = std::filesystem;

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Says(const CommandResult& r, const std::string& text) {
    return r.output.find(text) != std::string::npos;
}

size_t Lines(const std::string& text) {
    size_t n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

// Every file in `folder`, by name, with what it holds.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// A data folder a run has left, its store open-able, with every other file the game keeps there.
class RunOutputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto first = RunTessaro({"--headless", "--frames", "2", "--data-dir", data.string()});
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_TRUE(fs::exists(data / "settings.db"));
        for (const char* name :
             {"settings.db-wal", "settings.db-shm", "analytics.jsonl", "remote_config.json",
              "screenShot.png", "settings.db.damaged-20260101-120000"}) {
            if (!fs::exists(data / name)) WriteFile(data / name, std::string("kept ") + name);
        }
    }

    TempDir dir;
    const fs::path data = dir / "data";
};
}  // namespace

TEST_F(RunOutputsTest, AnOutputOntoAFileTheGameKeepsIsRefusedBeforeAnythingIsTouched) {
    fs::create_symlink(data / "settings.db", dir / "link.db");
    fs::create_hard_link(data / "settings.db", dir / "hard.db");
    const std::map<std::string, std::string> before = Contents(data);
    const struct {
        const char* flag;
        fs::path target;
        const char* kept;
    } cases[] = {
        {"--dump", data / "settings.db", "settings.db"},
        {"--record", data / "." / "settings.db", "settings.db"},
        {"--frame-times", dir / "link.db", "settings.db"},
        {"--record", dir / "hard.db", "settings.db"},
        {"--dump", fs::relative(data / "settings.db"), "settings.db"},
        {"--frame-times", data / ".." / "data" / "settings.db-wal", "settings.db-wal"},
        {"--record", data / "settings.db-shm", "settings.db-shm"},
        // Not there now, but the store makes it when it needs one.
        {"--dump", data / "settings.db-journal", "settings.db-journal"},
        {"--frame-times", data / "analytics.jsonl", "analytics.jsonl"},
        {"--dump", data / "remote_config.json", "remote_config.json"},
        {"--record", data / "screenShot.png", "screenShot.png"},
        {"--frame-times", data / "settings.lock", "settings.lock"},
        {"--dump", data / "settings.db.damaged-20260101-120000",
         "settings.db.damaged-20260101-120000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.target.string());
        const auto run = RunTessaro({"--headless", "--frames", "2", "--data-dir", data.string(),
                                     c.flag, c.target.string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(Lines(run.output), 1u) << run.output;
        EXPECT_TRUE(Says(run, c.flag)) << run.output;
        EXPECT_TRUE(Says(run, std::string("would write over ") + c.kept)) << run.output;
        EXPECT_TRUE(Contents(data) == before) << "the data folder changed";
        EXPECT_TRUE(fs::is_symlink(dir / "link.db"));
    }
}

TEST_F(RunOutputsTest, OutputsOfTheirOwnBesideTheGamesFilesAreWritten) {
    const auto run =
        RunTessaro({"--headless", "--frames", "2", "--data-dir", data.string(), "--dump",
                    (data / "dump.json").string(), "--record", (data / "run.rec").string(),
                    "--frame-times", (data / "settings.db.times").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"dump.json", "run.rec", "settings.db.times"})
        EXPECT_FALSE(ReadFile(data / name).empty()) << name;
}

TEST_F(RunOutputsTest, AnOutputOntoAnotherOutputOrAnInputIsRefused) {
    const fs::path script = dir / "run.script";
    WriteFile(script, "frames 2\n");
    const fs::path recording = dir / "run.rec";
    const auto recorded = RunTessaro({"--headless", "--frames", "2", "--data-dir", data.string(),
                                      "--record", recording.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string recordingText = ReadFile(recording);
    const fs::path out = dir / "out.txt";

    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--dump", out.string(), "--record", out.string()}, "names the same file as --dump"},
        {{"--dump", out.string(), "--frame-times", (dir / "." / "out.txt").string()},
         "names the same file as --dump"},
        {{"--record", (dir / "x" / ".." / "out.txt").string(), "--frame-times", out.string()},
         "names the same file as --record"},
        {{"--script", script.string(), "--frame-times", script.string()},
         "would write over the file --script reads"},
        {{"--data-dir", data.string(), "--script", script.string(), "--dump", script.string()},
         "would write over the file --script reads"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.says);
        const auto run = RunTessaro(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(Lines(run.output), 1u) << run.output;
        EXPECT_TRUE(Says(run, c.says)) << run.output;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(ReadFile(script), "frames 2\n");
    }

    const auto replayed =
        RunTessaro({"--headless", "--replay", recording.string(), "--dump", recording.string()});
    EXPECT_EQ(replayed.exitCode, 2) << replayed.output;
    EXPECT_TRUE(Says(replayed, "would write over the file --replay reads")) << replayed.output;
    EXPECT_EQ(ReadFile(recording), recordingText);
}

TEST(RunOutputsFullDiskTest, AnOutputThatCannotBeWrittenInFullFailsTheRunNamingIt) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    TempDir dir;
    for (const char* flag : {"--dump", "--frame-times", "--record"}) {
        SCOPED_TRACE(flag);
        const auto run = RunTessaro({"--headless", "--frames", "2", "--data-dir",
                                     (dir / "data").string(), flag, "/dev/full"});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Says(run, "cannot write")) << run.output;
        EXPECT_TRUE(Says(run, "/dev/full")) << run.output;
    }
}
