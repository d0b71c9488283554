#include "app/state_dump.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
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

    const nlohmann::ordered_json dump = StateDump(world, log, *settings, platform, 1);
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
}  // namespace
