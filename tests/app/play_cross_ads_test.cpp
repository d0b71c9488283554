#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "playfield/gameplay_control.h"
#include "services/api.h"
#include "tests/support/game_harness.h"

namespace {
constexpr const char* kRemoteKey = "config_CrossAds_FullAds_int";
// The boot reads the remote value at the end of its 3 s wait, on this frame (see boot_test.cpp).
constexpr int kLastLoadingFrame = 181;

// The remote value the next launch of `h` fetches and activates before the boot reads it.
void Serve(const GameHarness& h, int64_t remote) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the caller launches. For 1 it holds {"config_CrossAds_FullAds_int": 1}.
    std::ofstream(h.dataDir() / "remote_config.json", std::ios::binary)
        << "{\"" << kRemoteKey << "\": " << remote << "}";
}

struct CrossAdsTest : ::testing::Test {
    GameHarness h;

    // A launch whose remote value is `remote` when the boot and the panel read it, run until the
    // play screen has been up for a few frames.
    void LaunchWithRemoteValue(int64_t remote, uint64_t seed = 1) {
        Serve(h, remote);
        h.Launch(seed);
        h.RunToPlayScreen();
        h.Frames(20);
    }

    // The first launch has been played, with the tutorial done; this is a later one.
    void LaunchLater(int64_t remote, uint64_t seed = 1) {
        // This run leaves the first-launch mark in the store; without it the panel would stay
        // hidden even with a remote value of 1.
        h.LaunchToPlay();
        LaunchWithRemoteValue(remote, seed);
    }

    nlohmann::ordered_json Ads() const { return h.Dump()["crossAds"]; }

    std::vector<std::string> ShownTiles() const {
        std::vector<std::string> shown;
        // Kept in a variable because items() only refers to the JSON it walks; called on a
        // temporary in the loop's head, it could outlive it.
        const auto tiles = Ads()["tiles"];
        for (const auto& [game, tile] : tiles.items()) {
            if (tile["shown"]) shown.push_back(game);
        }
        return shown;
    }
};

TEST_F(CrossAdsTest, TheFirstLaunchIsMarkedOnlyAfterTheBootHasReadTheMark) {
    Serve(h, 1);
    h.Launch();
    // Stops on the frame where the boot ends. The mark must still be absent here: a boot that
    // found it would take this for a later launch.
    h.Frames(kLastLoadingFrame);
    auto d = h.Dump();
    ASSERT_EQ(d["boot"]["state"], "ended");
    EXPECT_FALSE(d["settings"].contains("FirtOpen"));
    h.RunToPlayScreen();
    d = h.Dump();
    EXPECT_EQ(d["settings"]["FirtOpen"], 1);
    EXPECT_FALSE(d["crossAds"]["shown"]);
    EXPECT_EQ(d["services"]["fullRequests"], 0);
    // Further frames catch a panel that opens late.
    h.Frames(60);
    EXPECT_FALSE(Ads()["shown"]);

    // Kept in the store: the next launch is a later one from its first frame.
    h.Quit();
    h.Launch();
    h.Frames(1);
    EXPECT_EQ(h.Dump()["settings"]["FirtOpen"], 1);
}

// A launch shows the boot's interstitial or the panel, never both; the first launch neither.
TEST_F(CrossAdsTest, ALaterLaunchShowsTheInterstitialOrThePanelAsTheRemoteValueSays) {
    // Zero asks for the interstitial, and the other values for the panel. The last, 2 to the power
    // 33, has 32 zero low bits, so cutting it to 32 bits would turn it into 0 and pick the
    // interstitial.
    const struct {
        int64_t remote;
        int fullRequests;
        bool panel;
    } cases[] = {{0, 1, false}, {1, 0, true}, {int64_t{1} << 33, 0, true}};
    for (const auto& c : cases) {
        // A new harness for each case, since the mark left by an earlier one would make its first
        // launch a later one.
        GameHarness fresh;
        Serve(fresh, c.remote);
        fresh.Launch();
        fresh.RunToPlayScreen();
        fresh.Frames(2);
        EXPECT_EQ(fresh.Dump()["services"]["fullRequests"], 0) << "first launch, " << c.remote;
        EXPECT_FALSE(fresh.Dump()["crossAds"]["shown"]) << "first launch, " << c.remote;

        fresh.Quit();
        Serve(fresh, c.remote);
        fresh.Launch();
        fresh.RunToPlayScreen();
        fresh.Frames(2);
        const auto d = fresh.Dump();
        EXPECT_EQ(d["services"]["fullRequests"], c.fullRequests) << c.remote;
        EXPECT_EQ(d["crossAds"]["shown"], c.panel) << c.remote;
    }
}

TEST_F(CrossAdsTest, TheOpenPanelShowsQuarrioQuadrelAndOneOfPopsyAndMindleworks) {
    std::vector<std::string> middles;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        GameHarness fresh;
        fresh.LaunchToPlay();
        Serve(fresh, 1);
        fresh.Launch(seed);
        fresh.RunToPlayScreen();
        fresh.Frames(2);
        const auto tiles = fresh.Dump()["crossAds"]["tiles"];
        EXPECT_TRUE(tiles["Quarrio"]["shown"]);
        EXPECT_TRUE(tiles["Quadrel"]["shown"]);
        // Two flags that differ mean exactly one of the pair is shown, so the line below needs to
        // look at only one of them.
        ASSERT_NE(tiles["Popsy"]["shown"], tiles["Mindleworks"]["shown"]) << seed;
        middles.push_back(tiles["Popsy"]["shown"] ? "Popsy" : "Mindleworks");
    }
    // Six launches that all drew the same tile would mean the draw is not being made.
    EXPECT_NE(std::count(middles.begin(), middles.end(), "Popsy"), 0);
    EXPECT_NE(std::count(middles.begin(), middles.end(), "Mindleworks"), 0);
}

TEST_F(CrossAdsTest, EachShownTileOpensItsStorePageAndThePanelStaysOpen) {
    LaunchLater(1);
    const std::vector<std::string> shown = ShownTiles();
    ASSERT_EQ(shown.size(), 3u);
    std::vector<std::string> expected;
    for (const std::string& game : shown) {
        // The flag is static and stays set after a click, so it is lowered each time to prove that
        // this click raised it.
        API::IsPauseSystem = false;
        const size_t sounds = h.Sounds().size();
        h.Click("ButtonCrossAds" + game);
        // The list grows with the loop and is compared whole: after the second click exactly two
        // links must have been opened, in click order. A click that opened none, or two, would
        // fail.
        expected.push_back(Ads()["tiles"][game]["link"].get<std::string>());
        const auto d = h.Dump();
        EXPECT_EQ(d["platform"]["openedUrls"], nlohmann::ordered_json(expected)) << game;
        EXPECT_TRUE(d["services"]["IsPauseSystem"]) << game;
        EXPECT_TRUE(d["crossAds"]["shown"]) << game;
        EXPECT_EQ(h.Sounds().size(), sounds + 1);
        EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    }
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(expected.front().rfind("https://", 0), 0u);
}

TEST_F(CrossAdsTest, ThePanelTakesThePressesMeantForTheBoardUntilItIsClosed) {
    LaunchLater(1);
    ASSERT_TRUE(Ads()["shown"]);
    const int slot = h.FirstWaitingSlot();
    // The press lands where a waiting piece lies under the panel; an active moveBlock would mean
    // that it had been picked up.
    h.Press(Play().listStartBlock[static_cast<size_t>(slot)]->position());
    h.Release();
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    EXPECT_TRUE(h.Dump()["platform"]["openedUrls"].empty());
    h.Click("ShowPauseMenu");
    EXPECT_FALSE(h.Dump()["play"]["popups"]["PausePopup"]);

    h.Click("ButtonClose");
    EXPECT_FALSE(Ads()["shown"]);
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    const Block& piece = *Play().listStartBlock[static_cast<size_t>(slot)];
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(piece.listGridsCanMatch.empty());
    const Grid& at = *piece.listGridsCanMatch.front();
    h.Drag(slot, at.X, at.Y);
    EXPECT_FALSE(h.FilledCells().empty());
    // Closed for the rest of the run.
    h.Wait(2);
    EXPECT_FALSE(Ads()["shown"]);
}

TEST_F(CrossAdsTest, EscapeClosesThePanelAsItsCloseButtonWouldBeforeItPauses) {
    LaunchLater(1);
    ASSERT_TRUE(Ads()["shown"]);
    h.Key("Escape");
    EXPECT_FALSE(Ads()["shown"]);
    EXPECT_FALSE(h.Dump()["play"]["popups"]["PausePopup"]);
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    // With the panel gone, the same key now reaches the pause menu.
    h.Key("Escape");
    EXPECT_TRUE(h.Dump()["play"]["popups"]["PausePopup"]);
}

TEST_F(CrossAdsTest, TheBuiltInPlayerClosesThePanelAndPlays) {
    LaunchLater(1);
    ASSERT_TRUE(Ads()["shown"]);
    Autoplay player(std::nullopt, nullptr);
    for (int i = 0; i < 120 && h.FilledCells().empty(); ++i) {
        player.BeforeFrame(h.game().world(), &Play());
        h.Frames(1);
    }
    EXPECT_FALSE(Ads()["shown"]);
    EXPECT_FALSE(h.FilledCells().empty());
    EXPECT_TRUE(h.Dump()["platform"]["openedUrls"].empty());
}

TEST_F(CrossAdsTest, ALinkThatIsNoWebAddressStopsStartUpNamingTheLine) {
    TempDir dir;
    const auto content = dir / "content";
    // Works on a copy, as one of the content files is overwritten next.
    std::filesystem::copy(TESSARO_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "cross_promo.txt", std::ios::binary | std::ios::trunc)
        << "Quarrio https://q.example\nPopsy https://p.example\n"
           "Quadrel javascript:alert(1)\nMindleworks https://m.example\n";
    const auto run = RunTessaro({"--headless", "--frames", "1", "--data-dir",
                                 (dir / "data").string(), "--content", content.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("cross_promo.txt:3: the link of Quadrel is not an http or https "
                              "address: \"javascript:alert(1)\""),
              std::string::npos)
        << run.output;
    // No settings file means that start-up stopped before the store was created, so a bad link
    // leaves no trace there.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "settings.db"));
}
}  // namespace
