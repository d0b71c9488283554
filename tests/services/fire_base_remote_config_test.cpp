/*
 * Runs the remote config component against a scripted client, so a test can choose how a fetch
 * ends and then check the log, the activation count and the value read back. The parameterized
 * test steps the world one frame to make the component ask for its fetch, fills in the client's
 * report on that fetch, and then calls the completion callback. The report has to be in place
 * first, because the component reads it while handling the callback. The last test builds the
 * component without a world and just reads values.
 */
#include "services/fire_base_remote_config.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/scripted_clients.h"

namespace {
using Task = RemoteConfigClient::TaskStatus;
using Status = RemoteConfigClient::LastFetchStatus;
using Reason = RemoteConfigClient::FetchFailureReason;

// 2026-12-23 15:04:05 as local clock ticks.
constexpr int64_t kFetchedAt = 639336350450000000LL;

// One way for a fetch to end: `task`, `status` and `reason` are fed in, and `lines` holds the
// exact messages, in order, that the completion must add to the log.
struct FetchCase {
    const char* name;
    Task task;
    Status status;
    Reason reason;
    std::vector<std::string> lines;
    bool activates;
};

class FetchComplete : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FetchComplete, LogsTheTaskAndTheLastFetchAndActivatesOnlyASuccess) {
    const FetchCase& c = GetParam();
    Log log;
    log.SetEcho(false);
    World world(log);
    ScriptedRemoteConfig client;
    auto& config = world.screenRoot().AddChild<FireBaseRemoteConfig>(log, &client);
    world.Step(1.0 / 60.0);
    // The braces make a list with the single element 0, so exactly one fetch must have been asked
    // for, with 0 as its argument. It is an ASSERT because the callback used below comes from that
    // fetch.
    ASSERT_EQ(client.fetches, std::vector<double>{0});
    // The throttle ends 3600 s after the fetch, so 15:04:05 becomes the 16:04:05 that the
    // Throttled case expects.
    client.info = {c.status, c.reason, kFetchedAt, kFetchedAt + 3600 * kTicksPerSecond};
    const size_t from = log.Lines().size();
    client.fetchDone(c.task);
    EXPECT_EQ(std::vector<std::string>(log.Lines().begin() + static_cast<std::ptrdiff_t>(from),
                                       log.Lines().end()),
              c.lines);
    EXPECT_EQ(client.activations, c.activates ? 1 : 0);
    // The scripted client was given no values, so even the activated case reads 0.
    EXPECT_EQ(config.GetLong("config_CrossAds_FullAds_int"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Services, FetchComplete,
    ::testing::Values(
        FetchCase{"Success",
                  Task::RanToCompletion,
                  Status::Success,
                  Reason::Invalid,
                  {"Fetch completed successfully!",
                   "Remote data loaded and ready (last fetch time 2026-12-23 15:04:05)."},
                  true},
        FetchCase{"Throttled",
                  Task::Faulted,
                  Status::Failure,
                  Reason::Throttled,
                  {"Fetch encountered an error.", "Fetch throttled until 2026-12-23 16:04:05"},
                  false},
        FetchCase{"Error",
                  Task::Faulted,
                  Status::Failure,
                  Reason::Error,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"},
                  false},
        FetchCase{"OtherFailureSaysNothingMore",
                  Task::Faulted,
                  Status::Failure,
                  Reason::Invalid,
                  {"Fetch encountered an error."},
                  false},
        FetchCase{"Canceled",
                  Task::Canceled,
                  Status::Pending,
                  Reason::Invalid,
                  {"Fetch canceled.", "Latest Fetch call still pending."},
                  false}),
    [](const ::testing::TestParamInfo<FetchCase>& p) { return std::string(p.param.name); });

TEST(FireBaseRemoteConfigTest, ReadsTheClientsValueAndWithoutOneReadsZero) {
    Log log;
    log.SetEcho(false);
    ScriptedRemoteConfig client;
    client.values["config_CrossAds_FullAds_int"] = 1;
    FireBaseRemoteConfig config(log, &client);
    EXPECT_EQ(config.GetLong("config_CrossAds_FullAds_int"), 1);
    FireBaseRemoteConfig none(log, nullptr);
    EXPECT_EQ(none.GetLong("config_CrossAds_FullAds_int"), 0);
}
}  // namespace
