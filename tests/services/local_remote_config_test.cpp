#include "services/local_remote_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/main_loop_queue.h"
#include "tests/support/temp_dir.h"

namespace {
using Task = RemoteConfigClient::TaskStatus;
using Status = RemoteConfigClient::LastFetchStatus;
// The JSON texts below spell this name out again, so they have to be changed together with it.
constexpr const char* kKey = "config_CrossAds_FullAds_int";
// The fetch answers after 0.5 s: 30 frames, and one more for the frame the answer comes in.
constexpr int kFetchFrames = 31;

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    LocalRemoteConfigTest() {
        log.SetEcho(false);
        world.persistentRoot().AddChild<MainLoopQueue::Pump>(queue);
        world.Step(1.0 / 60.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before the next fetch. Any earlier content is replaced.
    void Serve(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Returned as a fresh value, so the client is built directly in the caller's variable without
    // a copy or a move.
    LocalRemoteConfig Client() { return LocalRemoteConfig(file, *settings, log, clock, queue); }
    // Fetches, waits for the answer and activates what came, as the game's component does.
    std::optional<Task> FetchAndActivate(LocalRemoteConfig& client) {
        // Stays empty if no answer comes within the frames below, which a test can tell apart from
        // a failed fetch. The callback writes to this local, so the answer has to arrive before
        // the function returns.
        std::optional<Task> outcome;
        client.FetchAsync(0, [&](Task t) { outcome = t; });
        Frames(kFetchFrames);
        if (outcome == Task::RanToCompletion) client.ActivateAsync();
        // Activation is carried out in a later frame, so one more has to pass before the new
        // values can be read.
        Frames(1);
        return outcome;
    }

    TempDir dir;
    Log log;
    ManualClock clock{kUnixEpochTicks};
    std::unique_ptr<SettingsStore> settings = SettingsStore::InMemory(log);
    MainLoopQueue queue;
    World world{log};
    std::filesystem::path file = dir / LocalRemoteConfig::kFileName;
};

TEST_F(LocalRemoteConfigTest, WithNoFileTheFetchSucceedsAndTheDefaultsHold) {
    LocalRemoteConfig client = Client();
    client.SetDefaultsAsync({{kKey, 0}});
    EXPECT_TRUE(client.defaults().empty()) << "taken in the background";
    std::optional<Task> outcome;
    client.FetchAsync(0, [&](Task t) { outcome = t; });
    EXPECT_EQ(client.Info().lastFetchStatus, Status::Pending);
    // 31 - 2 = 29 frames are about 0.483 s, just before the answer is due; the two after that
    // bring it in.
    Frames(kFetchFrames - 2);
    EXPECT_FALSE(outcome) << "the server takes half a second";
    Frames(2);
    EXPECT_EQ(outcome, Task::RanToCompletion);
    EXPECT_EQ(client.Info().lastFetchStatus, Status::Success);
    EXPECT_EQ(client.defaults(), (RemoteConfigClient::Values{{kKey, 0}}));
    EXPECT_EQ(client.GetLong(kKey), 0);
    EXPECT_EQ(client.lastCacheExpiration(), 0);
    // A missing file counts as a server that sets nothing, not as trouble, so the log stays empty.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalRemoteConfigTest, AServedValueIsInForceOnceActivatedAndKeptInTheStore) {
    Serve(R"({"config_CrossAds_FullAds_int": 1})");
    LocalRemoteConfig client = Client();
    client.SetDefaultsAsync({{kKey, 0}});
    std::optional<Task> outcome;
    client.FetchAsync(0, [&](Task t) { outcome = t; });
    Frames(kFetchFrames);
    ASSERT_EQ(outcome, Task::RanToCompletion);
    EXPECT_EQ(client.GetLong(kKey), 0) << "fetched, not yet activated";
    client.ActivateAsync();
    EXPECT_EQ(client.GetLong(kKey), 0) << "activation does not wait";
    Frames(1);
    EXPECT_EQ(client.GetLong(kKey), 1);
    // The file had a space after the colon and the stored text has none: the values are written
    // out anew in compact form, not copied from the file.
    EXPECT_EQ(settings->GetString(LocalRemoteConfig::kActiveKey),
              R"({"config_CrossAds_FullAds_int":1})");

    // The next launch starts with it, before any fetch of its own.
    LocalRemoteConfig next = Client();
    EXPECT_EQ(next.GetLong(kKey), 1);
    // A server that no longer sets it takes it back.
    std::filesystem::remove(file);
    // The file is gone, so the fetch succeeds with no values, and activating it replaces the whole
    // set instead of merging. This client was given no defaults, so the key falls back to 0.
    EXPECT_EQ(FetchAndActivate(next), Task::RanToCompletion);
    EXPECT_EQ(next.GetLong(kKey), 0);
}

TEST_F(LocalRemoteConfigTest, ActivatingTwiceAfterOneFetchChangesNothingMore) {
    Serve(R"({"config_CrossAds_FullAds_int": 2})");
    LocalRemoteConfig client = Client();
    ASSERT_EQ(FetchAndActivate(client), Task::RanToCompletion);
    Serve(R"({"config_CrossAds_FullAds_int": 3})");
    // The file now says 3, but no fetch has read it. Activating again must neither read the file
    // nor drop the 2 already in force.
    client.ActivateAsync();
    Frames(1);
    EXPECT_EQ(client.GetLong(kKey), 2);
}

// `make` puts the bad content at the path it is given, and `problem` is text that must appear
// somewhere in the log line.
struct BadServer {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
};

class LocalRemoteConfigBadFile : public LocalRemoteConfigTest,
                                 public ::testing::WithParamInterface<BadServer> {};

// The file is outside input: whatever it holds, the fetch fails with one line and the values in
// force stay as they were.
TEST_P(LocalRemoteConfigBadFile, FailsTheFetchWithOneLineAndKeepsTheValuesInForce) {
    // The store is filled before the client is built, because a client picks up the kept values at
    // the start. The 1 checked below can come from nowhere else.
    settings->SetString(LocalRemoteConfig::kActiveKey, R"({"config_CrossAds_FullAds_int":1})");
    LocalRemoteConfig client = Client();
    GetParam().make(file);
    // On a Faulted outcome the helper skips activation, so this also shows that the fetch by
    // itself leaves the values in force alone.
    EXPECT_EQ(FetchAndActivate(client), Task::Faulted);
    EXPECT_EQ(client.Info().lastFetchStatus, Status::Failure);
    EXPECT_EQ(client.Info().lastFetchFailureReason, RemoteConfigClient::FetchFailureReason::Error);
    EXPECT_EQ(client.GetLong(kKey), 1);
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    const std::string& line = log.Lines()[0];
    EXPECT_EQ(line.rfind("remote config: " + file.string(), 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
    EXPECT_NE(line.find("; the fetch fails"), std::string::npos) << line;
}

// The table's lambdas have no fixture to call `Serve` on, so they write through this free
// function.
void Write(const std::filesystem::path& f, const std::string& text) {
    std::ofstream(f, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Services, LocalRemoteConfigBadFile,
    ::testing::Values(
        BadServer{"NotJson", [](auto& f) { Write(f, "{config: 1"); }, "not JSON (parse error"},
        BadServer{"ANumberNoDoubleHolds", [](auto& f) { Write(f, R"({"a": 1e400})"); },
                  "not JSON (number overflow parsing '1e400')"},
        // The reason is the C library's own words (glibc's and musl's differ).
        BadServer{"ALoopOfLinks", [](auto& f) { std::filesystem::create_symlink(f, f); },
                  "cannot be read ("},
        BadServer{"NotAnObject", [](auto& f) { Write(f, "[1]"); }, "not a JSON object"},
        BadServer{"AFraction", [](auto& f) { Write(f, R"({"a": 1.5})"); },
                  "\"a\" is not a whole number"},
        BadServer{"AText", [](auto& f) { Write(f, R"({"a": "1"})"); },
                  "\"a\" is not a whole number"},
        BadServer{"TooLarge", [](auto& f) { Write(f, R"({"a": 9223372036854775808})"); },
                  "\"a\" is not a whole number"},
        BadServer{"AFolder", [](auto& f) { std::filesystem::create_directory(f); }, "folder"},
        BadServer{"Huge", [](auto& f) { Write(f, std::string(70000, ' ')); }, "larger than"}),
    [](const ::testing::TestParamInfo<BadServer>& p) { return std::string(p.param.name); });

TEST_F(LocalRemoteConfigTest, DamagedKeptValuesAreSaidAndTheDefaultsHold) {
    // Kept values that can't be parsed are treated as absent: the key reads 0, and one log line
    // names the setting, with no fetch needed to bring it out.
    settings->SetString(LocalRemoteConfig::kActiveKey, "{not json");
    LocalRemoteConfig client = Client();
    EXPECT_EQ(client.GetLong(kKey), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("remoteConfigActive"), std::string::npos) << log.Lines()[0];
}

TEST_F(LocalRemoteConfigTest, ASessionWithoutADataFolderHasAServerThatSetsNothing) {
    // An empty path behaves like a missing file: the fetch still completes, and no complaint is
    // logged.
    LocalRemoteConfig client(std::filesystem::path(), *settings, log, clock, queue);
    EXPECT_EQ(FetchAndActivate(client), Task::RanToCompletion);
    EXPECT_EQ(client.GetLong(kKey), 0);
    EXPECT_TRUE(log.Lines().empty());
}
}  // namespace
