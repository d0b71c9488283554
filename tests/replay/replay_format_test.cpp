#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/temp_dir.h"

namespace {
using nlohmann::json;

Recording Sample() {
    Recording r;
    r.start.game = "0.1.0";
    r.start.seed = std::numeric_limits<uint64_t>::max();
    r.start.headless = false;
    r.start.width = 1080;
    r.start.height = 2400;
    r.start.ads = AdBehaviour::Fail;
    r.start.signIn = SignInAnswer::Never;
    r.start.content = {{"pieces.txt", "777527b9a64c78d0c67d4500edc424f7"}};
    r.start.settings = {{"IdTheme", int64_t{3}},
                        {"odvuzhy", std::string("eyJvcGVu")},
                        // A damaged value and key, byte for byte.
                        {std::string("key\xff", 4), std::string("\xc3\x28 half", 7)},
                        {"real", 0.25},
                        {"huge", std::numeric_limits<double>::infinity()},
                        {"nothing", nullptr}};
    r.start.scores = {{"CgkI_leaderboard", "local-player", 1834, 639336900963678084}};
    r.start.remoteConfig = std::string("{\"config_CrossAds_FullAds_int\": 1}\n") + '\xfe';
    RecordedFrame first;
    first.frame = 1;
    first.dt = 0.015970963;
    first.input = {json::parse(R"(["move", 259.0, 461.0])")};
    first.soundSettled = true;
    RecordedFrame later;
    later.frame = 40;
    later.input = {json::parse(R"(["down", 196.66090393066406, 731.4439086914063])"),
                   json::parse(R"(["key", "Escape"])"), json::parse(R"(["up"])")};
    later.pauses = {true, false};
    later.size = std::array{800, 1200};
    r.frames = {first, later};
    r.clock = {{0, {5}}, {1, {639336901446535586, 639336901446536945}}, {41, {-1}}};
    r.end = RecordingEnd{41, true};
    return r;
}

// The text of Sample() with line `n` (1-based) replaced.
std::string WithLine(size_t n, const std::string& line) {
    std::string text = RecordingText(Sample());
    size_t from = 0;
    for (size_t i = 1; i < n; ++i) from = text.find('\n', from) + 1;
    return text.replace(from, text.find('\n', from) - from, line);
}
}  // namespace

TEST(ReplayFormatTest, WhatIsWrittenReadsBackTheSame) {
    const Recording r = Sample();
    const std::string text = RecordingText(r);
    EXPECT_EQ(ParseRecording(text, "r.replay"), r);
    // Readable where it can be: the header first, the damaged bytes as Base64.
    EXPECT_TRUE(text.starts_with(R"({"tessaroReplay":2,"game":"0.1.0",)")) << text;
    EXPECT_NE(text.find(R"({"settingBase64":"a2V5/w==","textBase64":"wyggaGFsZg=="})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"frame":40,"input":[["down",196.66090393066406,731.4439086914063],)"),
              std::string::npos)
        << text;
    // A run that was stopped before it ended has no end.
    Recording cut = r;
    cut.end.reset();
    EXPECT_EQ(ParseRecording(RecordingText(cut), "r.replay"), cut);
}

TEST(ReplayFormatTest, AFileThatIsNoReplayOfThisFormatIsRefusedNamingWhereAndWhy) {
    const std::string text = RecordingText(Sample());
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "r.replay is empty"},
        {text.substr(0, text.size() - 10), "r.replay is cut short: its line 15 is not whole"},
        {"{\"a\":1}\n", "r.replay is not a Tessaro replay"},
        {"GIF89a\n", "r.replay is not a Tessaro replay"},
        {WithLine(1, R"({"tessaroReplay":3,"game":"9.0"})"),
         "r.replay is a replay of format 3; this tessaro reads formats 1 to 2 only"},
        {WithLine(1, R"({"tessaroReplay":0,"game":"9.0"})"),
         "r.replay is a replay of format 0; this tessaro reads formats 1 to 2 only"},
        {WithLine(1, R"({"tessaroReplay":1})"), "r.replay:1: \"game\" is missing"},
        {WithLine(2, "not json"), "r.replay:2: not a JSON object"},
        {WithLine(2, R"({"setting":"IdTheme"})"), "r.replay:2: a setting has one of"},
        {WithLine(2, R"({"setting":"IdTheme","int":1,"colour":2})"),
         "r.replay:2: \"colour\" is no field of this line"},
        {WithLine(4, R"({"settingBase64":"%%","int":1})"), "r.replay:4: \"settingBase64\" is not"},
        {WithLine(2, R"({"setting":"x","int":18446744073709551615})"),
         "r.replay:2: \"int\" is not a whole number of 64 bits"},
        {WithLine(2, R"({"teleport":true})"), "r.replay:2: a line of no kind a replay has"},
        {WithLine(11, R"({"frame":0})"), "r.replay:11: \"frame\" counts from 1"},
        {WithLine(11, R"({"frame":1,"dt":0})"), "r.replay:11: \"dt\" is not a number of seconds"},
        {WithLine(11, R"({"frame":1,"dt":"fast"})"), "r.replay:11: \"dt\" is not a number"},
        {WithLine(11, R"({"frame":1,"input":[["jump"]]})"),
         "r.replay:11: \"jump\" is no kind of input"},
        {WithLine(11, R"({"frame":1,"size":[0,100]})"), "r.replay:11: \"size\" has a side of 0"},
        {WithLine(11, R"({"frame":1,"pause":["away"]})"),
         "r.replay:11: \"pause\" is not true or false"},
        {WithLine(13, R"({"frame":1})"), "r.replay:13: the frames are not in order"},
        {WithLine(13, R"({"setting":"late","int":1})"),
         "r.replay:13: a setting comes after the first frame"},
        {WithLine(15, R"({"end":3,"quit":false})"),
         "r.replay:15: the end comes before the last frame"},
        {text + R"({"frame":50})" + "\n", "r.replay:16: nothing may follow the end"},
    };
    for (const auto& c : cases) {
        try {
            ParseRecording(c.text, "r.replay");
            ADD_FAILURE() << "read without complaint: " << c.says;
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << "wanted: " << c.says << "\ngot:    " << e.what();
        }
    }
}

TEST(ReplayFormatTest, TheGamesStatesGoBetweenTheirFramesAndTheClockAndReadBack) {
    Recording r = Sample();
    r.states = {{1, 0, "0123456789abcdef", "score 0, streak 0, playing"},
                {40, 1, "fedcba9876543210", "score 3, streak 0, playing"},
                {41, 1, "fedcba9876543211", std::string("not UTF-8 \xff")}};
    const std::string text = RecordingText(r);
    EXPECT_EQ(ParseRecording(text, "r.replay"), r);
    // After its frame's line and before its frame's clock readings, as a run writes them.
    const size_t frame40 = text.find(R"({"frame":40,)");
    const size_t state40 = text.find(R"({"state":"fedcba9876543210","frame":40,"move":1,)");
    const size_t clock41 = text.find(R"("frame":41})");
    EXPECT_LT(frame40, state40);
    EXPECT_LT(state40, clock41);
    EXPECT_NE(text.find(R"("showsBase64":)"), std::string::npos) << text;

    const std::string good = R"({"state":"0123456789abcdef","frame":50,"move":2,"shows":"x"})";
    const std::string body = text.substr(0, text.rfind(R"({"end")"));
    struct Bad {
        std::string line;
        const char* says;
    };
    for (const Bad& c :
         {Bad{R"({"state":"0123","frame":50,"move":2,"shows":"x"})", "is not a digest of 16"},
          Bad{R"({"state":"0123456789ABCDEF","frame":50,"move":2,"shows":"x"})",
              "is not a digest of 16"},
          Bad{R"({"state":"0123456789abcdef","frame":0,"move":2,"shows":"x"})",
              "a state follows a frame"},
          Bad{R"({"state":"0123456789abcdef","frame":50,"shows":"x"})", "\"move\" is missing"},
          Bad{R"({"state":"0123456789abcdef","frame":50,"move":2})", "\"shows\" is missing"},
          Bad{R"({"state":"0123456789abcdef","frame":2,"move":2,"shows":"x"})",
              "the frames are not in order"},
          Bad{good + "\n" + good, "frame 50 has two states"}}) {
        SCOPED_TRACE(c.line);
        try {
            ParseRecording(body + c.line + "\n", "r.replay");
            ADD_FAILURE() << "read without complaint";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(ParseRecording(body + good + "\n", "r.replay"));
}

TEST(ReplayFormatTest, ARecordingOfTheFirstFormatStillReads) {
    std::string text = RecordingText(Sample());
    text.replace(0, std::string_view(R"({"tessaroReplay":2,)").size(), R"({"tessaroReplay":1,)");
    EXPECT_EQ(ParseRecording(text, "r.replay"), Sample());
}

TEST(ReplayFormatTest, AnotherVersionsRecordingIsSaidToBeOneBeforeWhatItMayHaveWrittenOtherwise) {
    const std::string newer = WithLine(11, R"({"frame":1,"input":[["gamepad","A"]]})");
    EXPECT_NO_THROW(ParseRecording(RecordingText(Sample()), "r.replay", "0.1.0"));
    try {
        ParseRecording(newer, "r.replay", "0.2.0");
        ADD_FAILURE() << "read without complaint";
    } catch (const ReplayError& e) {
        EXPECT_STREQ(e.what(),
                     "r.replay was recorded by tessaro 0.1.0; this is tessaro 0.2.0, whose game "
                     "may go another way");
    }
}

TEST(ReplayFormatTest, AFileThatCannotBeReadIsRefusedNamingIt) {
    TempDir dir;
    for (const auto& [file, says] : {std::pair{dir / "missing.replay", "file is missing"},
                                     std::pair{dir.path(), "is a folder, not a file"}}) {
        try {
            LoadRecording(file, "0.1.0");
            ADD_FAILURE() << "read without complaint: " << file;
        } catch (const ReplayError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot replay " + file.string() + ": " + says);
        }
    }
}
