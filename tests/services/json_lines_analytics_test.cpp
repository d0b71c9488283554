/*
 * Checks the analytics log that appends each event to a file as one line of JSON. A worker thread
 * does the writing, so the tests put the writer in an inner scope: its destructor finishes the
 * outstanding events, and the file or the log is read after that. When the file can't be opened or
 * written, the worker passes the news to the main loop queue, and if no frame has delivered it by
 * the end, the destructor logs it. Either way a run logs its trouble once.
 */
#include "services/json_lines_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/main_loop_queue.h"
#include "tests/support/temp_dir.h"

namespace {
// 2026-12-23 15:04:05.250 as local clock ticks.
constexpr int64_t kAt = 639336350452500000LL;

// A missing file gives an empty list. A blank or broken line makes the parser throw, which fails
// the test, so the count is also proof that each line is complete JSON.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The clock stands still at `kAt`, so timestamps can be compared exactly. `dir` comes first
// because `file` is built from it, and because the folder is then removed after the other members
// are gone.
class AnalyticsFileTest : public ::testing::Test {
protected:
    AnalyticsFileTest() { log.SetEcho(false); }

    TempDir dir;
    Log log;
    ManualClock clock{kAt};
    MainLoopQueue queue;
    std::filesystem::path file = dir / JsonLinesAnalytics::kFileName;
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineWithTheIdentityInForce) {
    {
        JsonLinesAnalytics analytics(file, log, clock, queue);
        analytics.SetAnalyticsCollectionEnabled(true);
        // Logged before the user id and the property are set, so its line must carry both empty.
        // The later events carry the values set in between, although the worker may write them all
        // at a later moment.
        analytics.LogEvent("login");
        analytics.SetUserProperty("sign_up_method", "Google");
        analytics.SetUserId("uber_user_510");
        // The trailing space belongs to the value and must reach the file untrimmed.
        analytics.LogEvent("Ads", "Video", std::string("Rewarded "));
        analytics.LogEvent("Score", "Turn", int64_t{120});
        analytics.LogEvent("TimePlay", "Lose", 12.5);
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    // Both sides are compared as parsed JSON, so key order and spacing don't matter, but an extra
    // or missing field fails. The .250 shows that milliseconds are kept.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2026-12-23T15:04:05.250","name":"login",
        "parameters":{},"userId":"","userProperties":{}})"));
    EXPECT_EQ(lines[1]["name"], "Ads");
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::parse(R"({"Video":"Rewarded "})"));
    EXPECT_EQ(lines[1]["userId"], "uber_user_510");
    EXPECT_EQ(lines[1]["userProperties"], nlohmann::json::parse(R"({"sign_up_method":"Google"})"));
    EXPECT_EQ(lines[2]["parameters"]["Turn"], 120);
    EXPECT_EQ(lines[3]["parameters"]["Lose"], 12.5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsFileTest, ARunAppendsToTheLinesOfTheRunsBefore) {
    // Each pass builds and destroys its own writer. Opening the file in a mode that empties it
    // would leave one line instead of two.
    for (int run = 0; run < 2; ++run) {
        JsonLinesAnalytics analytics(file, log, clock, queue);
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.LogEvent("login");
    }
    EXPECT_EQ(Lines(file).size(), 2u);
}

TEST_F(AnalyticsFileTest, NothingIsWrittenWhileCollectionIsOff) {
    {
        JsonLinesAnalytics analytics(file, log, clock, queue);
        // Collection is off until it is switched on, so this event is dropped, as is the one after
        // it has been switched off again.
        analytics.LogEvent("login");
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.SetAnalyticsCollectionEnabled(false);
        analytics.LogEvent("login");
    }
    // Switching collection on does not create the file by itself, so a run without kept events
    // leaves no trace.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// `place` sets up the obstacle and returns the path to write to; `says` is the start of the
// complaint that the path must follow in the log line.
struct Unwritable {
    const char* name;
    std::function<std::filesystem::path(const TempDir&)> place;
    const char* says;
};

class AnalyticsTrouble : public AnalyticsFileTest,
                         public ::testing::WithParamInterface<Unwritable> {};

// However many events follow, one line says they are lost, and the game is not stopped.
TEST_P(AnalyticsTrouble, CostsTheEventsAndOneLogLine) {
    // The obstacle is made here and not in the table, because the temporary folder does not exist
    // until the fixture is built.
    const std::filesystem::path where = GetParam().place(dir);
    {
        JsonLinesAnalytics analytics(where, log, clock, queue);
        analytics.SetAnalyticsCollectionEnabled(true);
        for (int i = 0; i < 5; ++i) analytics.LogEvent("Score", "Turn", int64_t{i});
    }
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    const std::string& line = log.Lines()[0];
    // `rfind` with position 0 can match at the very start and nowhere else, so this checks a
    // prefix such as "analytics: cannot open" followed by the path.
    EXPECT_EQ(line.rfind(std::string("analytics: ") + GetParam().says + " " + where.string(), 0),
              0u)
        << line;
    EXPECT_NE(line.find("the events of this run are not kept"), std::string::npos) << line;
}

// /dev/full is a Linux device that opens normally and then fails writes as a full disk does. That
// case therefore gets as far as "cannot write", while the two before it already fail at opening.
INSTANTIATE_TEST_SUITE_P(
    Services, AnalyticsTrouble,
    ::testing::Values(Unwritable{"AFolderInItsPlace",
                                 [](const TempDir& d) {
                                     std::filesystem::create_directory(d / "analytics.jsonl");
                                     return d / "analytics.jsonl";
                                 },
                                 "cannot open"},
                      Unwritable{"AFolderThatIsAFile",
                                 [](const TempDir& d) {
                                     std::ofstream(d / "data") << "not a folder";
                                     return d / "data" / "analytics.jsonl";
                                 },
                                 "cannot open"},
                      Unwritable{"AFullDisk",
                                 [](const TempDir&) { return std::filesystem::path("/dev/full"); },
                                 "cannot write"}),
    [](const ::testing::TestParamInfo<Unwritable>& p) { return std::string(p.param.name); });

// The worker's trouble reaches the log on the main loop, in a frame, and only once.
TEST_F(AnalyticsFileTest, TroubleIsToldOnTheMainLoopAndNotAgainAtTheEnd) {
    World world(log);
    world.persistentRoot().AddChild<MainLoopQueue::Pump>(queue);
    std::filesystem::create_directory(file);
    {
        JsonLinesAnalytics analytics(file, log, clock, queue);
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.LogEvent("login");
        // The worker's own pace: wait for its news, not for a time.
        for (int i = 0; i < 5000 && queue.pending() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The wait gives up after 5000 sleeps of a millisecond. Asserting here stops the test if
        // the news never came, and also requires that it came as a single entry.
        ASSERT_EQ(queue.pending(), 1u);
        EXPECT_TRUE(log.Lines().empty()) << "not from the worker's thread";
        // This frame runs the pump, which moves the worker's news into the log on the main thread.
        world.Step(1.0 / 60.0);
        EXPECT_EQ(log.Lines().size(), 1u);
        // An event after the failure is lost without another word, and the destructor must not
        // repeat what the frame has already logged.
        analytics.LogEvent("login");
    }
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AnalyticsFileTest, ASessionWithoutADataFolderKeepsNothingAndSaysNothing) {
    {
        JsonLinesAnalytics analytics({}, log, clock, queue);
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.LogEvent("login");
    }
    EXPECT_TRUE(log.Lines().empty());
    // No frame runs in this test, so a complaint could still be waiting in the queue; both places
    // have to be empty.
    EXPECT_EQ(queue.pending(), 0u);
}
}  // namespace
