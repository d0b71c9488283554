#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/score_table.h"
#include "engine/io/settings_store.h"
#include "screens/lose_popup_control.h"
#include "tests/support/game_harness.h"
#include "tests/support/scoped_env.h"

// A run recorded with --record and played back with --replay reaches the same state: the same
// dump at the end, but for the paths into the data folder, which a replay keeps in a scratch folder
// of its own (docs/replay-format.md).
namespace {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Binary mode keeps the bytes as they are on disk, and the stream buffer iterator does not skip
// whitespace. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& file, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the next line runs.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

ordered_json ReadDump(const fs::path& file) {
    // The last argument turns parse errors into a discarded value in place of an exception. A
    // missing dump then shows up in Differences as "(none)" for each key of the run.
    return ordered_json::parse(ReadText(file), nullptr, false);
}

// A dump with each path into the data folder cut to its file name: what differs between a run and
// its replay.
ordered_json WithoutDataFolder(ordered_json dump) {
    // Takes the dump by value and edits that copy, so the caller's dump keeps its full paths. A
    // path such as "/a/b/shot.png" becomes "shot.png".
    auto name = [](const ordered_json& path) {
        return fs::path(path.get<std::string>()).filename().string();
    };
    for (auto& request : dump["share"]["requests"]) request["path"] = name(request["path"]);
    for (auto& capture : dump["share"]["captures"]) capture = name(capture);
    return dump;
}

// The parts of two dumps that differ, with both values: a failure that says where.
std::string Differences(const ordered_json& run, const ordered_json& replay) {
    std::string text;
    // Walks the top-level keys of the run and cuts each value to 400 characters to keep a failure
    // readable. An empty result means each of these keys has an equal value in the replay.
    for (const auto& [key, value] : run.items()) {
        if (!replay.contains(key) || replay[key] != value) {
            text += key + "\n  run:    " + value.dump().substr(0, 400) + "\n  replay: " +
                    (replay.contains(key) ? replay[key].dump().substr(0, 400) : "(none)") + "\n";
        }
    }
    return text;
}

// Plays the recording back in process, headless, as `tessaro --headless --replay FILE --dump
// DUMP` does; returns the dump it ends with.
ordered_json Replay(const fs::path& recording, const fs::path& content, const fs::path& dump) {
    // The recorded game lived in this same process, so process-wide state is reset before a second
    // Game is made.
    ResetProcessState();
    Options o;
    // Neither a seed, a size nor a data folder is set: the recording supplies what the game needs,
    // and giving them here would hide a value that was not recorded.
    o.headless = true;
    o.replay = recording;
    o.content = content;
    o.dump = dump;
    {
        // The scope ends the game before its dump is read. With no number of frames given, the
        // loop runs until the recording brings the game to its end.
        Game game(o);
        std::string error;
        int exitCode = 0;
        if (!game.Start(error, exitCode))
            throw HarnessFailure("the replay did not start: " + error);
        game.log().SetEcho(false);
        while (!game.finished()) game.StepFrame();
    }
    return ReadDump(dump);
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().string()] = ReadText(entry.path());
    }
    return files;
}

struct ReplayTest : ::testing::Test {
    GameHarness h;
    // Apart from the harness's data folder, so that neither the recording nor the dumps count as
    // changes to the player's files.
    TempDir files;
    const fs::path recording = files / "run.replay";

    // Ends the recorded run; its dump as it ended.
    ordered_json EndRun() {
        // Taken before Quit, which ends the game the dump describes.
        const ordered_json dump = h.Dump();
        h.Quit();
        return dump;
    }
};
}  // namespace

TEST_F(ReplayTest, ALaterLaunchReplaysFromItsOwnStartToTheSameState) {
    // A player with a past: a launch played before, a record that signed in and beat 700, two
    // scores on the board, and a remote value that opens the cross-promotion panel.
    h.LaunchToPlay();
    h.EditRecord([](DataSaveModule& r) {
        r.bestScore = 700;
        r.isLoginedGoogle = true;
    });
    {
        // The scope closes the table and then the store, in reverse order of declaration, before
        // the game opens the same folder. The table works on the store, so it has to go first.
        Log quiet;
        quiet.SetEcho(false);
        const SystemClock clock;
        auto store = SettingsStore::Open(h.dataDir().path(), quiet, clock);
        auto scores = ScoreTable::Open(*store, quiet);
        scores->Add({"board", "someone-else", 900, 638000000000000000});
        scores->Add({"board", "local-player", 700, 638100000000000000});
    }
    WriteText(h.dataDir() / "remote_config.json", R"({"config_CrossAds_FullAds_int": 1})");
    // Set only now, so the launch above stays out of the recording. The replay has to learn of
    // that past from the start state in the file.
    h.record = recording;
    h.Launch(11);
    h.RunToPlayScreen();
    h.Frames(20);
    // If the panel were not shown, the first Escape below would not close it and the rest of the
    // input would mean something else.
    ASSERT_TRUE(h.Dump()["crossAds"]["shown"]);
    h.Key("Escape");  // closes the cross-promotion panel
    h.Drag(h.FirstWaitingSlot(), 0, 0);
    h.Key("Escape");  // the pause panel
    h.Frames(10);
    h.Click("ButtonContinue");
    // Going to the background and coming back reaches the game from the platform and not from the
    // pointer or the keys; the recording has to hold it as well.
    h.game().platform().NotifyPause(true);
    h.Frames(10);
    h.game().platform().NotifyPause(false);
    h.Frames(30);
    // Resized in the middle of the run, so the drag that follows has pointer positions that only
    // fit the new size.
    h.Resize({800, 1200});
    h.Drag(h.FirstWaitingSlot(), 4, 4);
    const ordered_json run = EndRun();
    // Equal dumps prove little if nothing happened. These two make sure the run did sign in and
    // did score.
    ASSERT_EQ(run["services"]["leaderboard"]["service"]["signIn"], "signed in");
    ASSERT_GT(run["play"]["score"].get<int>(), 0);
    // Read after the run has ended, so a difference further down can only come from the replay.
    const auto before = Files(h.dataDir().path());

    const ordered_json replay = Replay(recording, h.contentDir, files / "replayed.json");
    EXPECT_EQ(Differences(run, replay), "");
    EXPECT_EQ(Files(h.dataDir().path()), before) << "the replay wrote into the recorded folder";
}

TEST_F(ReplayTest, AGameOverAndItsSharedPictureReplayButForWhereTheFilesAre) {
    h.Plant(kLostAlready);
    h.record = recording;
    h.LaunchToPlay(1, false);
    h.WaitForLosePopup();
    // Waits until the popup reports that it can replay, for 200 frames at the most, before its
    // share button is clicked.
    h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 200);
    h.Click("bShareClick");
    h.Frames(30);
    const ordered_json run = EndRun();
    ASSERT_EQ(run["share"]["captures"].size(), 1u);
    ASSERT_EQ(run["share"]["requests"].size(), 1u);
    const std::string capture = run["share"]["captures"][0];
    // Shows that the picture lies inside the run's data folder, which is what makes the different
    // path in the replay meaningful.
    EXPECT_TRUE(capture.starts_with(h.dataDir().path().string())) << capture;

    const ordered_json replay = Replay(recording, h.contentDir, files / "replayed.json");
    EXPECT_NE(replay["share"]["captures"][0], capture) << "a replay keeps its files elsewhere";
    // Unstripped, the differing paths would show up as a difference in "share"; cut to file names,
    // both the names and their order still have to agree.
    EXPECT_EQ(Differences(WithoutDataFolder(run), WithoutDataFolder(replay)), "");
}

TEST_F(ReplayTest, AWindowedRunReplaysHeadlessWithTheFrameTimesItHad) {
    // The test's own drivers, as a window's run would otherwise take the machine's: SDL forgets
    // its hints each time a run quits it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Builds the Game from its own options, borrowing only the harness's folders, because this run
    // must not be headless.
    Options o;
    o.headless = false;
    o.dataDir = h.dataDir().path();
    o.seed = 3;
    o.content = h.contentDir;
    o.width = 360;
    o.height = 640;
    o.sizeGiven = true;
    o.ads = AdBehaviour::Load;
    o.record = recording;
    // Declared outside the scope so that it outlives the game, which is gone before the replay
    // starts.
    ordered_json run;
    {
        Game game(o);
        std::string error;
        int exitCode = 0;
        ASSERT_TRUE(game.Start(error, exitCode)) << error;
        game.log().SetEcho(false);
        // Long enough for the house ads' answer, 0.5 s of real time after the boot asks.
        for (int frame = 0; frame < 50; ++frame) {
            // Pressed at the middle of the 360 by 640 window before frame 30 is stepped and
            // released before frame 31, so the recording has input in two neighbouring frames.
            if (frame == 30) game.world().input().PointerDown({180, 320, 0});
            if (frame == 31) game.world().input().PointerUp();
            game.StepFrame();
        }
        run = game.Dump();
    }
    // A window measures its frames: they are not the fixed step a headless run takes.
    ASSERT_NE(run["time"].get<double>(), 50.0 / 60.0);
    // Measured frames carry their own dt in the file. The headless replay has to take these in
    // place of its fixed step, or its time would come out as 50/60 of a second and differ from the
    // run's.
    EXPECT_NE(ReadText(recording).find("\"dt\":"), std::string::npos);

    const ordered_json replay = Replay(recording, h.contentDir, files / "replayed.json");
    EXPECT_EQ(Differences(run, replay), "");
}

namespace {
// The built-in player with a script around it, ads that load, and a quit from the script.
struct ProgramReplayTest : ::testing::Test {
    TempDir files;
    const fs::path data = files / "data";
    const fs::path recording = files / "run.replay";

    void RecordRun() {
        // Besides the quit, the script covers 940 frames, with a stretch of 40 in the background,
        // so pausing and resuming are part of the recording.
        WriteText(files / "s.txt",
                  "frames 600\nbackground\nframes 40\nforeground\nframes 300\nquit\n");
        // The seed, the player, the ads and the script are given to this run only. The replay gets
        // none of them and has to find their effects in the recording.
        const auto run =
            RunTessaro({"--headless", "--seed", "4", "--data-dir", data.string(), "--autoplay",
                        "--ads", "load", "--script", (files / "s.txt").string(), "--record",
                        recording.string(), "--dump", (files / "run.json").string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
};
}  // namespace

TEST_F(ProgramReplayTest, TheBuiltInPlayersRunReplaysFromTheRecordingAloneTouchingNoPlayersFiles) {
    RecordRun();
    const ordered_json run = ReadDump(files / "run.json");
    // Guards for the comparison below: the run ended through the script's quit, and it did ask for
    // full-screen ads.
    ASSERT_TRUE(run["platform"]["quitRequested"]);
    ASSERT_GT(run["services"]["fullRequests"].get<int>(), 0);

    // A replay has no data folder but its own scratch one, gone when it ends.
    TempDir home, temp;
    // Points the home, data and temporary folders at empty places for the length of the test, so
    // that whatever the replay leaves behind can be seen.
    ScopedEnv h("HOME", home.path().string()), x("XDG_DATA_HOME", (home / "data").string()),
        t("TMPDIR", temp.path().string());
    const auto replay = RunTessaro(
        {"--headless", "--replay", recording.string(), "--dump", (files / "replay.json").string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(Differences(run, ReadDump(files / "replay.json")), "");
    EXPECT_TRUE(fs::is_empty(home.path())) << "the replay wrote in the player's folder";
    EXPECT_TRUE(fs::is_empty(temp.path())) << "the replay left its scratch folder behind";
}

TEST_F(ProgramReplayTest, AReplayThatGoesAnotherWaySaysWhereAndFails) {
    RecordRun();
    // Without its first press the player's first drag is no drag, and its game goes another way.
    // A recording of the first format notes no states: only the wall clock tells, later.
    struct Case {
        const char* name;
        bool oldFormat;
        const char* says;
    };
    const std::string recorded = ReadText(recording);
    for (const Case& c :
         {Case{"states noted", false,
               "the replay went another way than the recorded run: at move 1 (frame "},
          Case{"format 1", true,
               "the replay went another way than the recorded run: the wall clock was read at "
               "frame"}}) {
        SCOPED_TRACE(c.name);
        std::istringstream lines(recorded);
        std::string cut;
        bool dropped = false;
        for (std::string line; std::getline(lines, line);) {
            if (!dropped && line.find("[[\"down\"") != std::string::npos) {
                dropped = true;
                continue;
            }
            if (c.oldFormat && line.starts_with("{\"state\"")) continue;
            if (c.oldFormat && line.starts_with("{\"tessaroReplay\":2,")) {
                line.replace(0, std::string_view("{\"tessaroReplay\":2,").size(),
                             "{\"tessaroReplay\":1,");
            }
            cut += line + '\n';
        }
        ASSERT_TRUE(dropped);
        WriteText(files / "cut.replay", cut);
        const auto replay = RunTessaro({"--headless", "--replay", (files / "cut.replay").string()});
        EXPECT_EQ(replay.exitCode, 1) << replay.output;
        EXPECT_NE(replay.output.find(c.says), std::string::npos) << replay.output;
        if (!c.oldFormat) {
            // It names the state the recorded run had and the one the replay came to.
            EXPECT_NE(replay.output.find("the recorded run had score "), std::string::npos);
            EXPECT_NE(replay.output.find("; this replay had "), std::string::npos);
        }
    }
}

TEST_F(ProgramReplayTest, AFileThatCannotBeReplayedIsSaidAndTouchesNothing) {
    RecordRun();
    const std::string good = ReadText(recording);
    const std::string header = good.substr(0, good.find('\n') + 1);
    // Cuts from the last line that starts with the end marker, leaving the frames before it whole.
    // This is the text of a run that was stopped.
    const std::string noEnd = good.substr(0, good.rfind("{\"end\""));
    fs::create_directories(files / "content");
    fs::copy(TESSARO_CONTENT_DIR, files / "content", fs::copy_options::recursive);
    // A single added newline is enough to count as other content, though the rows of the table
    // stay the same.
    WriteText(files / "content" / "weights.csv",
              ReadText(files / "content" / "weights.csv") + "\n");
    // The version macro is joined as a string literal, so the field matches whichever version was
    // built.
    const std::string version = "\"game\":\"" TESSARO_VERSION "\"";
    std::string older = good;
    older.replace(older.find(version), version.size(), "\"game\":\"0.0.1\"");
    // In says, '%' stands for the path of the file under test. more holds further arguments, used
    // only where another content folder has to be named.
    const struct {
        std::string name;
        std::optional<std::string> text;  // none: the file is missing
        std::string says;
        std::vector<std::string> more;
    } cases[] = {
        {"missing.replay", std::nullopt, "cannot replay %: file is missing", {}},
        {"empty.replay", "", "% is empty", {}},
        {"cut.replay", good.substr(0, good.size() / 2), "% is cut short: its line", {}},
        {"garbled.replay",
         header + "{\"frame\":3,\"input\":[[\"down\",1]]}\n",
         "%:2: the arguments of \"down\" are not what it takes",
         {}},
        {"picture.png", "\x89PNG\r\n\x1a\n", "% is not a Tessaro replay", {}},
        {"future.replay", "{\"tessaroReplay\":7}\n", "% is a replay of format 7", {}},
        {"older.replay", older, "% was recorded by tessaro 0.0.1; this is tessaro", {}},
        {"unfinished.replay", noEnd, "% stops at frame", {}},
        {"other-content.replay",
         good,
         "% was recorded with other content than " + (files / "content").string() +
             " (weights.csv differs); it would not replay the same game",
         {"--content", (files / "content").string()}},
    };
    TempDir home;
    ScopedEnv h("HOME", home.path().string()), x("XDG_DATA_HOME", (home / "data").string());
    for (const auto& c : cases) {
        const fs::path file = files / c.name;
        // A row without a text writes no file, which is different from the empty text that makes
        // an empty file.
        if (c.text) WriteText(file, *c.text);
        std::vector<std::string> args{"--headless", "--replay", file.string(), "--dump",
                                      (files / "dump.json").string()};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const auto replay = RunTessaro(args);
        std::string says = c.says;
        // Only the first '%' is replaced.
        if (const size_t at = says.find('%'); at != std::string::npos)
            says.replace(at, 1, file.string());
        EXPECT_EQ(replay.exitCode, 2) << c.name << "\n" << replay.output;
        EXPECT_NE(replay.output.find("tessaro: " + says), std::string::npos) << c.name << "\n"
                                                                             << replay.output;
        // The arguments ask for a dump each time, so its absence shows that the game never ran to
        // its end.
        EXPECT_FALSE(fs::exists(files / "dump.json")) << c.name;
    }
    // A folder in the file's place.
    const auto folder = RunTessaro({"--headless", "--replay", data.string()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.output.find(data.string() + ": is a folder, not a file"), std::string::npos)
        << folder.output;
    EXPECT_TRUE(fs::is_empty(home.path()));
    // What a run cut short holds replays when the frames to run are given.
    WriteText(files / "unfinished.replay", noEnd);
    // The same text was refused above for want of an end. With 200 frames asked for, well within
    // the 600 that the script begins with, the replay stops before the recording runs out.
    const auto some = RunTessaro(
        {"--headless", "--replay", (files / "unfinished.replay").string(), "--frames", "200"});
    EXPECT_EQ(some.exitCode, 0) << some.output;
}

TEST(ReplayOptionsTest, AReplayTakesFromTheRecordingWhatAnOptionWouldChange) {
    // Puts the program's name in front, as argv[0], and takes the list by value so that the
    // caller's stays as it was.
    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "tessaro");
        return ParseCommandLine(static_cast<int>(args.size()), args.data());
    };
    const auto ok = parse({"--replay", "r.replay", "--headless", "--dump", "d.json", "--frames",
                           "9", "--content", "c"});
    ASSERT_EQ(ok.action, ParsedCommandLine::Action::Run) << ok.error;
    EXPECT_EQ(ok.options.replay, fs::path("r.replay"));
    // Covers the spelling with an equals sign, and shows that the built-in player may be recorded
    // although it may not be combined with a replay.
    EXPECT_EQ(parse({"--record=r.replay", "--autoplay"}).options.record, fs::path("r.replay"));
    // The first entry spells out std::vector so that the element type can be deduced for the plain
    // braces after it. Options without a value are lists of one.
    for (const std::vector<const char*>& clash : {std::vector{"--record", "x"},
                                                  {"--data-dir", "x"},
                                                  {"--seed", "1"},
                                                  {"--script", "s"},
                                                  {"--autoplay"},
                                                  {"--piece-viewer"},
                                                  {"--size", "800x600"},
                                                  {"--ads", "fail"},
                                                  {"--sign-in", "never"}}) {
        std::vector<const char*> args{"--replay", "r.replay"};
        args.insert(args.end(), clash.begin(), clash.end());
        const auto r = parse(args);
        EXPECT_EQ(r.action, ParsedCommandLine::Action::Error) << clash[0];
        // The message names the clashing option itself, clash[0], and not its value.
        EXPECT_EQ(r.error, std::string("--replay cannot be used with ") + clash[0] +
                               ": a replay takes what it needs from the recording");
    }
    EXPECT_EQ(parse({"--replay"}).error, "--replay needs a value");
}

TEST(ReplayOptionsTest, ARecordingThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    TempDir files;
    // The recording is pointed at a folder that exists, so opening it for writing has to fail.
    const auto run = RunTessaro({"--headless", "--frames", "5", "--data-dir",
                                 (files / "data").string(), "--record", files.path().string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("tessaro: cannot write the recording to " + files.path().string() +
                              ": Is a directory"),
              std::string::npos)
        << run.output;
    // The recording has to be opened before the data folder is made, so a run that cannot be
    // recorded leaves no trace.
    EXPECT_FALSE(fs::exists(files / "data")) << "the run went as far as its data folder";
}
