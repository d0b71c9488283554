/*
 * Runs the program headless in its own process on broken input and judges it by its exit code and
 * by text found in its output. A test works in a temporary folder: it damages a copy of the
 * content, a script or an output path, then hands it over on the command line or through the
 * environment. Code 2 is expected where start-up is refused, 1 where a result could not be
 * written, and 0 where the game can carry on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "tests/support/game_harness.h"

// The program on input a player or a tester can get wrong: every case ends with a message and the
// exit code that says what happened, never an abort or a silent success.
namespace {
namespace fs = std::filesystem;

// Missing parent folders are made first, because an ofstream creates none. The temporary stream
// closes at the end of its statement, so the text is complete before the program starts.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

bool Says(const CommandResult& r, const std::string& text) {
    return r.output.find(text) != std::string::npos;
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// A copy of the shipped content to break.
fs::path CopyContent(const TempDir& dir) {
    // Recursive, since the tests also break files in the subfolders characters and themes.
    // fs::copy throws if it fails, so no test goes on with half a copy.
    const fs::path content = dir / "content";
    fs::copy(TESSARO_CONTENT_DIR, content, fs::copy_options::recursive);
    return content;
}

// Sets (or, with nullopt, removes) an environment variable for the programs a test runs, and puts
// it back afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before Set runs, because setenv may invalidate the
    // pointer getenv returned. A variable that was unset leaves old_ empty, and the destructor
    // then removes it again.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Held as a pointer, not a copy, so the name must outlive this object, as a string literal
    // does.
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(BadInputRunTest, AContentFileThatIsAFolderStopsStartUpNamingIt) {
    for (const char* file : {"pieces.txt", "weights.csv", "Tutorial.json", "characters/pip.json",
                             "themes.json", "themes/candy_top.json"}) {
        TempDir dir;
        const fs::path content = CopyContent(dir);
        // The file has to go first, since create_directories cannot turn an existing file into a
        // folder. The extra level makes it a folder with something in it.
        fs::remove(content / file);
        fs::create_directories(content / file / "inside");
        const auto run = RunTessaro({"--headless", "--frames", "1", "--data-dir",
                                     (dir / "data").string(), "--content", content.string()});
        EXPECT_EQ(run.exitCode, 2) << file << "\n" << run.output;
        EXPECT_TRUE(Says(run, file + std::string(": is a folder, not a file"))) << run.output;
    }
}

TEST(BadInputRunTest, AMalformedThemeStopsStartUpNamingTheThemeAndTheField) {
    TempDir dir;
    const fs::path content = CopyContent(dir);
    std::ifstream in(content / "themes.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = R"("motif": "sprinkles")";
    // Stops the test if the shipped themes no longer hold this text; find would give npos and
    // replace would throw. Only the first match is changed, and the expected message places it in
    // theme 2.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("motif": "stripes")");
    WriteFile(content / "themes.json", text);
    const auto run = RunTessaro({"--headless", "--frames", "1", "--data-dir",
                                 (dir / "data").string(), "--content", content.string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Says(run, "themes.json: theme 2 \"Candy\": unknown motif \"stripes\""))
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.db")) << "stopped before the game began";
}

TEST(BadInputRunTest, ABrokenCharacterListOrCharacterStopsStartUpNamingIt) {
    struct Case {
        const char* file;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"characters/list.txt", "0 pip.json Pip\n1 /etc/passwd.json Evil\n",
         "characters/list.txt:2: \"/etc/passwd.json\" is not a file of this folder"},
        {"characters/boo.json", R"({"bones": [{"name": "root"}], "animations": {}})",
         "characters/boo.json: needs the animation \"idle1\" (the play screen plays it)"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path content = CopyContent(dir);
        WriteFile(content / c.file, c.text);
        const auto run = RunTessaro({"--headless", "--frames", "1", "--data-dir",
                                     (dir / "data").string(), "--content", content.string()});
        EXPECT_EQ(run.exitCode, 2) << c.file << "\n" << run.output;
        EXPECT_TRUE(Says(run, c.message)) << run.output;
    }
}

// The oversized file has 1,048,577 bytes, one more than 1 MiB, so it meets the limit from just
// above.
TEST(BadInputRunTest, FilesPastTheReadLimitStopWithAMessage) {
    TempDir dir;
    const fs::path content = CopyContent(dir);
    // Valid JSON all the way, only too long: the limit, not the parser, stops it.
    WriteFile(content / "Tutorial.json", std::string((1 << 20) + 1, ' '));
    const auto tooBig = RunTessaro({"--headless", "--frames", "1", "--data-dir",
                                    (dir / "data").string(), "--content", content.string()});
    EXPECT_EQ(tooBig.exitCode, 2) << tooBig.output;
    EXPECT_TRUE(Says(tooBig, "Tutorial.json: is larger than 1 MiB")) << tooBig.output;

    // A device that never ends is read up to the limit and no further.
    const auto endless =
        RunTessaro({"--headless", "--data-dir", (dir / "data").string(), "--script", "/dev/zero"});
    // Ending at all is part of the check: a reader that waited for the end of this device would
    // never return.
    EXPECT_EQ(endless.exitCode, 2) << endless.output;
    EXPECT_TRUE(Says(endless, "/dev/zero: is larger than 1 MiB")) << endless.output;
}

TEST(BadInputRunTest, AScriptThatIsAFolderIsAnError) {
    TempDir dir;
    fs::create_directories(dir / "scripts");
    const auto run = RunTessaro({"--headless", "--data-dir", (dir / "data").string(), "--script",
                                 (dir / "scripts").string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Says(run, "scripts: is a folder, not a file")) << run.output;
}

TEST(BadInputRunTest, ADumpScreenshotOrFrameTimesThatCannotBeWrittenFailTheRun) {
    TempDir dir;
    // A folder where the file should go cannot be opened for writing.
    fs::create_directories(dir / "taken.json");
    fs::create_directories(dir / "taken.png");
    // The failing command has another after it, so the exit code must report the failure even when
    // it is not the script's last command.
    WriteFile(dir / "dump.txt", "frames 1\ndump " + (dir / "taken.json").string() + "\nframes 1\n");
    WriteFile(dir / "shot.txt",
              "frames 1\nscreenshot " + (dir / "taken.png").string() + "\nframes 1\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string data = (dir / "data").string();
    const Case cases[] = {
        {{"--headless", "--frames", "1", "--data-dir", data, "--dump",
          (dir / "taken.json").string()},
         "cannot write the state dump to"},
        {{"--headless", "--data-dir", data, "--script", (dir / "dump.txt").string()},
         "cannot write the state dump to"},
        {{"--headless", "--data-dir", data, "--script", (dir / "shot.txt").string()},
         "cannot write the screenshot"},
        {{"--headless", "--frames", "1", "--data-dir", data, "--frame-times",
          (dir / "taken.json").string()},
         "cannot write the frame times to"},
    };
    for (const Case& c : cases) {
        const auto run = RunTessaro(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.back() << "\n" << run.output;
        EXPECT_TRUE(Says(run, c.message)) << run.output;
    }
    // The same run with somewhere to write succeeds.
    const auto fine = RunTessaro(
        {"--headless", "--frames", "1", "--data-dir", data, "--dump", (dir / "ok.json").string()});
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
}

TEST(BadInputRunTest, WithoutAUsableDefaultDataFolderTheGameIsPlayedInMemory) {
    TempDir dir;
    // The default folder is $XDG_DATA_HOME/Tessaro/Tessaro; make it a file.
    WriteFile(dir / "xdg" / "Tessaro" / "Tessaro", "not a folder");
    struct Case {
        std::optional<std::string> xdg, home;
        const char* said;
    };
    const Case cases[] = {
        {(dir / "xdg").string(), (dir / "home").string(),
         "settings are kept in memory for this session only"},
        {std::nullopt, std::nullopt, "data: no folder for the saved game"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        const fs::path dump = dir / "dump.json";
        // The dump of the previous case must go, or a run that wrote none would be judged by the
        // old one.
        fs::remove(dump);
        // No --data-dir here, so the program works out its default folder from the environment.
        // The play screen comes up on frame 182, so 300 frames leave 119 on it.
        const auto run = RunTessaro({"--headless", "--frames", "300", "--dump", dump.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(Says(run, c.said)) << run.output;
        // Said once: neither the store nor the saves of play repeat it.
        EXPECT_EQ(Count(run.output, "memory"), 1u) << run.output;
        std::ifstream in(dump);
        ASSERT_TRUE(in) << run.output;
        const auto state = nlohmann::json::parse(in);
        EXPECT_EQ(state["screen"], "scn_play");
        EXPECT_FALSE(state["dataSave"].is_null());
    }
    // Checks that the blocking file still starts with the first letter of "not a folder", so the
    // run did not overwrite it.
    EXPECT_EQ(std::ifstream(dir / "xdg" / "Tessaro" / "Tessaro").get(), 'n');
}

TEST(BadInputRunTest, ADataFolderNamedOnTheCommandLineMustBeAFolder) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    const auto run =
        RunTessaro({"--headless", "--frames", "1", "--data-dir", (dir / "file").string()});
    // A folder named by the player is not replaced by memory as the default one is: the run is
    // refused with 2, where an unusable default folder still ends with 0.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Says(run, "as the data folder")) << run.output;
}
