#include "app/state_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/state_sections.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "services/house_ads.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_dir.h"

namespace {
// A damaged record kept aside is whatever bytes were stored, and log lines quote keys and paths.
TEST(StateDumpTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    TempDir dir;
    Log log;
    log.SetEcho(false);
    ManualClock clock(638700000000000000);
    auto settings = SettingsStore::Open(dir.path(), log, clock);
    settings->SetString("odvuzhy.damaged",
                        "ok \xff\xfe \xc3\xa9 \xe2\x82 \xed\xa0\x80 \xf4\x90\x80\x80");
    settings->SetString("key \x80", "v");
    settings->SetValue("real", 2.5);
    settings->SetValue("null", nullptr);
    log.Write("cannot open /data/\xc0\xaf/settings.db");
    World world;
    RecordingPlatform platform(dir.path());
    // A part's texts too: a games service may name its player in any bytes.
    StateSections sections;
    sections.OfRun().Add("services.leaderboard", [] {
        return nlohmann::ordered_json{{"userName", "Pl\xe4yer"}, {"scores", {"\xff"}}};
    });

    const nlohmann::ordered_json dump = StateDump(world, sections, log, *settings, platform, 1);
    std::string text;
    ASSERT_NO_THROW(text = dump.dump(2));
    const auto& stored = dump["settings"];
    const std::string r = "\xef\xbf\xbd";
    EXPECT_EQ(stored["odvuzhy.damaged"],
              "ok " + r + r + " \xc3\xa9 " + r + r + " " + r + r + r + " " + r + r + r + r);
    EXPECT_EQ(stored["key " + r], "v");
    EXPECT_EQ(stored["real"], 2.5);
    EXPECT_TRUE(stored["null"].is_null());
    EXPECT_EQ(dump["log"].back(), "cannot open /data/" + r + r + "/settings.db");
    EXPECT_EQ(dump["services"]["leaderboard"]["userName"], "Pl" + r + "yer");
    EXPECT_EQ(dump["services"]["leaderboard"]["scores"][0], r);
}

// The play screen is made in the background during the loading screen's wait, and a launch ad
// holds it at its gate for as long as it is up. Until it replaces the loading screen it has not
// started: none of its parts is in the dump, not its room for the banner nor its sound.
TEST(StateDumpTest, ThePlayScreensPartsAreNullUntilItHasReplacedTheLoadingScreen) {
    GameHarness h;
    h.ads = AdBehaviour::Load;
    // A later launch, with the remote value at its default, shows the launch ad.
    h.Launch();
    h.Frames(1);
    h.game().settings().SetInt("FirtOpen", 1);
    h.Launch();
    h.FramesUntil(
        [&h] {
            return h.game().houseAds().fullScreen().kind ==
                   HouseAds::FullScreen::Kind::Interstitial;
        },
        400);
    h.Frames(60);
    auto d = h.Dump();
    ASSERT_EQ(d["screen"], "scn_loading");
    ASSERT_EQ(d["boot"]["playScreenLoad"]["progress"], 0.9f) << "made, and waiting at its gate";
    for (const char* part :
         {"play", "topBar", "keys", "theme", "character", "display", "crossAds", "audio"}) {
        EXPECT_TRUE(d[part].is_null()) << part << ": " << d[part].dump();
    }
    EXPECT_TRUE(d["services"]["screenFit"].is_null()) << d["services"]["screenFit"].dump();
    EXPECT_EQ(d["sounds"], nlohmann::ordered_json::array());

    h.Click("CloseInterstitial");
    h.Frames(1);
    d = h.Dump();
    ASSERT_EQ(d["screen"], "scn_play");
    EXPECT_EQ(d["audio"]["soundVolume"], 1);
    EXPECT_EQ(d["audio"]["musicVolume"], 0) << "the music is never heard";
    const auto& fit = d["services"]["screenFit"];
    EXPECT_EQ(fit["sizeScale"], 1);
    EXPECT_FLOAT_EQ(fit["bottomOffset"].get<float>(), 6 + 112) << "the banner had loaded";
    EXPECT_EQ(fit["ShowAdsBanner"], true);
    EXPECT_EQ(d["sounds"].front(), "AC_BatDauChoi");
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Scripts read the dump by its keys (docs/scripting.md), and two dumps are compared with diff:
// every section is there, in one order, whichever parts the run has made so far: on the loading
// screen, on the play screen and in the piece viewer.
TEST(StateDumpTest, EverySectionIsThereInItsOrderOnEveryScreen) {
    const std::vector<std::string> sections = {
        "frame",       "time",     "realtime",  "seed",      "screen",   "boot",
        "dataSave",    "settings", "catalogue", "services",  "platform", "play",
        "topBar",      "keys",     "theme",     "character", "display",  "crossAds",
        "pieceViewer", "sounds",   "audio",     "analytics", "share",    "log"};
    const std::vector<std::string> services = {"IsPauseSystem", "fullRequests", "dependencyStatus",
                                               "remoteConfig",  "ads",          "screenFit",
                                               "leaderboard",   "ratePrompt"};
    GameHarness h;
    h.Launch();
    h.Frames(30);
    auto d = h.Dump();
    EXPECT_EQ(d["screen"], "scn_loading");
    EXPECT_EQ(Keys(d), sections);
    EXPECT_EQ(Keys(d["services"]), services);
    EXPECT_TRUE(d["play"].is_null());
    EXPECT_FALSE(d["services"]["leaderboard"].is_null()) << "made with the loading screen";

    h.RunToPlayScreen();
    d = h.Dump();
    EXPECT_EQ(Keys(d), sections);
    EXPECT_EQ(Keys(d["services"]), services);
    EXPECT_EQ(Keys(d["play"]),
              (std::vector<std::string>{"score", "bestScore", "isFailed", "isLost",
                                        "comboMatchCount", "TimePlay", "cells", "listStartBlock",
                                        "moveBlock", "popups", "tutorial"}));
    for (const char* part :
         {"topBar", "keys", "theme", "character", "display", "crossAds", "audio"})
        EXPECT_TRUE(d[part].is_object()) << part;
    EXPECT_TRUE(d["pieceViewer"].is_null());

    h.pieceViewer = true;
    h.Launch();
    h.Frames(2);
    d = h.Dump();
    EXPECT_EQ(d["screen"], "scn_piece_viewer");
    EXPECT_EQ(Keys(d), sections);
    EXPECT_EQ(Keys(d["services"]), services);
    EXPECT_EQ(d["boot"]["state"], "not started");
    EXPECT_TRUE(d["services"]["leaderboard"].is_null());
    EXPECT_EQ(d["pieceViewer"]["id"], 0);
    EXPECT_GT(d["pieceViewer"]["count"], 0);
    EXPECT_FALSE(d["catalogue"].is_null());
}
}  // namespace
