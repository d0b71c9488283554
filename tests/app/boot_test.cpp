#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "engine/io/settings_store.h"
#include "services/api.h"
#include "services/local_games_service.h"
#include "tests/support/disk_probe.h"
#include "tests/support/game_harness.h"

namespace {
// The boot starts on frame 1; its 3 s wait ends on frame 181, and the play screen, built in the
// background meanwhile, replaces the loading screen at the start of the next frame.
constexpr int kLastLoadingFrame = 181;

// The first frame's log: the service hub's start-up (analytics, the banner's request, the remote
// fetch), then the boot's record load, which found nothing to repair.
const nlohmann::ordered_json kFirstFrameLog = {"Enabling data collection.", "Set user properties.",
                                               "analytics: login",          "requesting width: 360",
                                               "Fetching data...",          "load data"};

// The log lines of the sign-in, in order.
std::vector<std::string> SignInLines(const nlohmann::json& log) {
    std::vector<std::string> lines;
    for (const std::string line : log)
        if (line.rfind("Login ", 0) == 0) lines.push_back(line);
    return lines;
}

struct BootTest : ::testing::Test {
    GameHarness h;

    void Relaunch() {
        h.Quit();
        h.Launch();
    }
};
}  // namespace

TEST_F(BootTest, FirstLaunchSavesANewRecordAndGoesStraightToThePlayScreen) {
    h.Launch();
    h.Frames(1);
    auto d = h.Dump();
    EXPECT_EQ(d["boot"]["state"], "waiting");
    EXPECT_EQ(d["log"], kFirstFrameLog);
    EXPECT_EQ(d["dataSave"]["openGameCount"], 0);
    EXPECT_EQ(d["settings"]["Data_Hash"].get<std::string>().size(), 32u);
    EXPECT_FALSE(d["boot"]["playScreenLoad"]["allowSceneActivation"]);

    h.Frames(kLastLoadingFrame - 1);
    d = h.Dump();
    EXPECT_EQ(d["screen"], "scn_loading");
    EXPECT_EQ(d["boot"]["state"], "ended");
    EXPECT_TRUE(d["boot"]["playScreenLoad"]["allowSceneActivation"]);
    h.Frames(1);
    d = h.Dump();
    EXPECT_EQ(d["screen"], "scn_play");
    EXPECT_EQ(d["services"]["fullRequests"], 0);
    // The objects of the whole run survive the change of screen.
    EXPECT_NE(GameManager::instance, nullptr);
    EXPECT_NE(LoadingControl::Ins, nullptr);
    EXPECT_NE(API::Instance, nullptr);
}

TEST_F(BootTest, TheProgressBarFillsOverTheWait) {
    h.Launch();
    h.Frames(1);
    EXPECT_FLOAT_EQ(LoadingControl::Ins->waitProgress(), 0);
    h.Wait(1.5);
    EXPECT_NEAR(LoadingControl::Ins->waitProgress(), 0.5, 0.01);
    h.Wait(1.5);
    EXPECT_FLOAT_EQ(LoadingControl::Ins->waitProgress(), 1);
}

TEST_F(BootTest, LaterLaunchAsksForTheInterstitialAndGoesOnWhenNoneIsLoaded) {
    h.Launch();
    h.Frames(1);
    h.game().settings().SetInt("FirtOpen", 1);
    Relaunch();
    h.Frames(kLastLoadingFrame);
    EXPECT_EQ(h.Dump()["services"]["fullRequests"], 1);
    h.Frames(1);
    EXPECT_EQ(h.Dump()["screen"], "scn_play");
    EXPECT_EQ(h.Dump()["dataSave"]["openGameCount"], 1);
}

TEST_F(BootTest, ASignedInPlayerIsSignedInAgainWithoutTheReturnAdvertisement) {
    h.Launch();
    h.Frames(1);
    GameManager::instance->dataSave->isLoginedGoogle = true;
    GameManager::instance->dataSave->bestScore = 640;
    GameManager::instance->SaveData();
    Relaunch();
    EXPECT_FALSE(API::IsPauseSystem);
    h.Frames(1);
    EXPECT_TRUE(API::IsPauseSystem);
    EXPECT_EQ(h.Dump()["services"]["leaderboard"]["service"]["signIn"], "signing in");
    // The local service answers half a second later; a sign-in at launch posts nothing.
    h.Wait(LocalGamesService::kSignInSeconds + 0.1);
    const auto d = h.Dump();
    EXPECT_EQ(SignInLines(d["log"]),
              std::vector<std::string>{"Login Sucess " + std::string(65, '/')});
    EXPECT_TRUE(d["services"]["leaderboard"]["isLoginSuccess"]);
    EXPECT_EQ(d["services"]["leaderboard"]["userName"], LocalGamesService::kPlayerName);
    EXPECT_EQ(d["services"]["leaderboard"]["service"]["scores"], nlohmann::ordered_json::array());
}

TEST_F(BootTest, APlayerWhoNeverSignedInIsNotAskedAtLaunch) {
    h.Launch();
    h.Wait(1);
    EXPECT_FALSE(API::IsPauseSystem);
    EXPECT_EQ(h.Dump()["services"]["leaderboard"]["service"]["signIn"], "signed out");
    EXPECT_EQ(SignInLines(h.Dump()["log"]), std::vector<std::string>{});
}

TEST_F(BootTest, TheCatalogueIsBuiltWithTierZeroBeforeTheRecordIsRead) {
    h.Launch();
    h.Frames(1);
    const auto cat = h.Dump()["catalogue"];
    EXPECT_EQ(cat["_levelPercent"], 0);
    const auto& entries = cat["listBlockDataStruct"];
    ASSERT_GE(entries.size(), 30u);
    float sum = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]["pos"], i);
        EXPECT_FLOAT_EQ(entries[i]["percent"].get<float>(), LoadingControl::Ins->tiers.Percent0[i]);
        sum += entries[i]["percent"].get<float>() * 100;
    }
    EXPECT_NEAR(cat["SumPercentBlock"].get<float>(), sum, 0.5);
    EXPECT_EQ(GameManager::instance->listTutorial.size(), 3u);
}

// Start-up as the player sees it ends with the play screen's first frame, which the log says once.
TEST_F(BootTest, TheLogSaysOnceWhenThePlayScreenHasItsFirstFrame) {
    h.Launch();
    const std::string line = "screen: scn_play from frame " + std::to_string(kLastLoadingFrame + 1);
    auto said = [&] {
        const auto log = h.Dump()["log"];
        return std::count(log.begin(), log.end(), line);
    };
    h.Frames(kLastLoadingFrame);
    EXPECT_EQ(said(), 0);
    h.Frames(1);
    EXPECT_EQ(h.Dump()["screen"], "scn_play");
    EXPECT_EQ(said(), 1);
    h.Frames(30);
    EXPECT_EQ(said(), 1);
}

TEST_F(BootTest, RelaunchResumesTheSameRecord) {
    h.Launch();
    h.Frames(1);
    GameManager::instance->dataSave->bestScore = 4321;
    GameManager::instance->dataSave->IdTheme = 2;
    GameManager::instance->SaveData();
    Relaunch();
    h.Frames(1);
    const auto d = h.Dump();
    EXPECT_EQ(d["dataSave"]["bestScore"], 4321);
    EXPECT_EQ(d["dataSave"]["IdTheme"], 2);
    EXPECT_EQ(d["dataSave"]["openGameCount"], 1);
    EXPECT_EQ(d["log"], kFirstFrameLog);
}

// Nothing of the player's is at stake before the first frame, so start-up waits for no disk sync;
// the next commit of play (at the latest the one on quitting) waits, and with it makes what the
// load wrote durable.
TEST(BootDiskSyncs, StartUpWaitsForNoSyncAndTheFirstSaveOfPlayDoes) {
    DiskProbe counter;
    GameHarness h;
    for (const char* launch : {"first launch", "later launch"}) {
        counter.Reset();
        h.Launch();
        h.Frames(1);
        EXPECT_EQ(counter.syncs(), 0) << launch;
        h.RunToPlayScreen();
        h.Quit();
        EXPECT_GE(counter.syncs(), 1) << launch << ": play's commits wait";
    }
}
