#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/sprite_view.h"
#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "services/api.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
using Kind = HouseAds::FullScreen::Kind;
// The boot's 3 s wait ends on frame 181; a play screen let in then starts on frame 182.
constexpr int kLastLoadingFrame = 181;

// No square of two fits on the checkerboard: the game restored from it is over at once.
const PlantedGame kLostAlready{
    .rows = kCheckerboard, .ids = {kSquare2, kSquare2, kSquare2}, .score = 120, .best = 500};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() { h.ads = AdBehaviour::Load; }

    Kind OnScreen() { return h.game().houseAds().fullScreen().kind; }
    nlohmann::ordered_json Services() { return h.Dump()["services"]; }
    // A launch after the first: the cross-promotion panel of an earlier one set the key.
    void MarkLaunchedBefore() {
        h.Launch();
        h.Frames(1);
        h.game().settings().SetInt("FirtOpen", 1);
        h.Quit();
    }
    void Serve(const std::string& text) {
        std::ofstream(h.dataDir() / "remote_config.json", std::ios::binary) << text;
    }
    int LogCount(const std::string& line) {
        const auto log = h.Dump()["log"];
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // Lines of the log that begin with `prefix`.
    int LogStarting(const std::string& prefix) {
        const auto log = h.Dump()["log"];
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& l) {
            return l.template get<std::string>().rfind(prefix, 0) == 0;
        }));
    }

    GameHarness h;
};

struct BootCase {
    const char* name;
    int remoteValue;
    bool launchedBefore;
    bool interstitial;
};

class LaunchInterstitial : public AdsTest, public ::testing::WithParamInterface<BootCase> {};

// Only a later launch with the remote value at 0 shows the launch interstitial, and then the play
// screen waits for it: it comes one frame after the callback, which comes one frame after the
// close.
TEST_P(LaunchInterstitial, ShowsOnlyOnALaterLaunchWithTheRemoteValueAtZero) {
    const BootCase& c = GetParam();
    if (c.launchedBefore) MarkLaunchedBefore();
    Serve("{\"config_CrossAds_FullAds_int\": " + std::to_string(c.remoteValue) + "}");
    h.Launch();
    h.Frames(kLastLoadingFrame);
    auto services = Services();
    EXPECT_EQ(services["remoteConfig"]["inForce"]["config_CrossAds_FullAds_int"], c.remoteValue)
        << "fetched and activated before the wait ended";
    EXPECT_EQ(services["fullRequests"], c.interstitial ? 1 : 0);
    if (!c.interstitial) {
        EXPECT_EQ(OnScreen(), Kind::None);
        h.Frames(1);
        EXPECT_EQ(h.Dump()["screen"], "scn_play");
        return;
    }
    EXPECT_EQ(OnScreen(), Kind::Interstitial);
    EXPECT_TRUE(services["ads"]["interstitial"]["holdsCallback"]);
    h.Frames(300);
    EXPECT_EQ(h.Dump()["screen"], "scn_loading") << "held back while the ad is up";
    EXPECT_EQ(h.Dump()["boot"]["playScreenLoad"]["progress"], 0.9f) << "loaded, at its gate";
    h.Click("CloseInterstitial");
    EXPECT_EQ(OnScreen(), Kind::None);
    EXPECT_TRUE(h.Dump()["boot"]["playScreenLoad"]["allowSceneActivation"]);
    EXPECT_EQ(h.Dump()["screen"], "scn_loading");
    h.Frames(1);
    EXPECT_EQ(h.Dump()["screen"], "scn_play");
    services = Services();
    EXPECT_FALSE(services["ads"]["interstitial"]["holdsCallback"]);
    EXPECT_EQ(services["ads"]["interstitial"]["requests"], 2) << "the next is asked for at once";
}

INSTANTIATE_TEST_SUITE_P(Ads, LaunchInterstitial,
                         ::testing::Values(BootCase{"FirstLaunch", 0, false, false},
                                           BootCase{"FirstLaunchRemoteOne", 1, false, false},
                                           BootCase{"LaterLaunchRemoteOne", 1, true, false},
                                           BootCase{"LaterLaunchRemoteZero", 0, true, true}),
                         [](const ::testing::TestParamInfo<BootCase>& p) {
                             return std::string(p.param.name);
                         });

// The press that closes the ad lands on frame N; its callback opens the gate on frame N + 1 and
// the play screen starts on frame N + 2. Nothing else of the game takes a press meanwhile.
TEST_F(AdsTest, ThePlayScreenComesTwoFramesAfterThePressThatClosesTheLaunchAd) {
    MarkLaunchedBefore();
    h.Launch();
    h.Frames(kLastLoadingFrame + 10);
    ASSERT_EQ(OnScreen(), Kind::Interstitial);
    h.Press(h.game().world().persistentRoot().Find("CloseInterstitial")->position());
    EXPECT_EQ(OnScreen(), Kind::None);
    EXPECT_FALSE(h.Dump()["boot"]["playScreenLoad"]["allowSceneActivation"]);
    h.Release();
    EXPECT_TRUE(h.Dump()["boot"]["playScreenLoad"]["allowSceneActivation"]);
    EXPECT_EQ(h.Dump()["screen"], "scn_loading");
    h.Frames(1);
    EXPECT_EQ(h.Dump()["screen"], "scn_play");
}

// A loaded ad, a failed one and one that never answers: only the loaded one holds anything up.
TEST_F(AdsTest, AnAdThatFailsOrNeverAnswersHoldsNothingUp) {
    for (AdBehaviour behaviour : {AdBehaviour::Fail, AdBehaviour::Silent}) {
        SCOPED_TRACE(std::string(AdBehaviourName(behaviour)));
        h.ads = behaviour;
        MarkLaunchedBefore();
        h.Plant(kLostAlready);
        h.Launch();
        h.Frames(kLastLoadingFrame + 1);
        EXPECT_EQ(h.Dump()["screen"], "scn_play");
        h.WaitForLosePopup();
        const auto ads = Services()["ads"];
        EXPECT_EQ(OnScreen(), Kind::None);
        EXPECT_EQ(Services()["fullRequests"], 2) << "at launch and at the game over";
        if (behaviour == AdBehaviour::Silent) {
            EXPECT_EQ(ads["interstitial"]["state"], "loading");
            EXPECT_TRUE(ads["interstitial"]["IsFullRequesting"]);
            EXPECT_EQ(ads["interstitial"]["requests"], 1) << "the one in flight is not doubled";
            EXPECT_EQ(ads["banner"]["state"], "loading");
        } else {
            // Each show found nothing loaded and asked again; the last answer is still to come.
            EXPECT_EQ(ads["interstitial"]["requests"], 3);
            EXPECT_EQ(LogCount("Full Failed "), 2);
            h.Wait(0.6);
            EXPECT_EQ(LogCount("Full Failed "), 3);
            EXPECT_EQ(ads["banner"]["state"], "failed");
        }
        EXPECT_FALSE(ads["banner"]["IsBannerLoaded"]);
        EXPECT_FLOAT_EQ(Services()["screenFit"]["bottomOffset"].get<float>(), 6);
        // The margin is kept clear as a banner's room would be: 6 pixels at the reference size.
        EXPECT_FLOAT_EQ(Play().bottomRoom(), 6);
        EXPECT_FALSE(Services()["screenFit"]["ShowAdsBanner"]);
        h.Quit();
    }
}

// Every game over asks for an interstitial; the lost board stays behind it, and the popup opens
// one frame after the callback, which comes one frame after the close.
TEST_F(AdsTest, EveryGameOverShowsAnInterstitialAndThePopupWaitsForItsClose) {
    h.DealOnly(kSquare3);
    h.PlayFrom({.rows = kCheckerboard, .ids = {kSingle, kSquare3, kSquare3}});
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        if (game == 1) {
            h.Drag(0, 0, 0);
        } else {
            // Four squares fill the top left six by six, and no square fits beside them.
            for (const auto& [x, y] :
                 {std::pair{1, 1}, std::pair{4, 1}, std::pair{1, 4}, std::pair{4, 4}}) {
                h.Drag(h.FirstWaitingSlot(), x, y);
            }
        }
        ASSERT_TRUE(Play().isLost());
        h.FramesUntil([this] { return OnScreen() == Kind::Interstitial; }, 300);
        EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
        const auto filled = h.FilledCells();
        h.Frames(600);
        EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
        EXPECT_EQ(h.FilledCells(), filled) << "the lost board stays under the ad";
        h.Press(h.game().world().persistentRoot().Find("CloseInterstitial")->position());
        h.Release();
        EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
        h.Frames(1);
        EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
        EXPECT_EQ(h.Sounds().back(), "AC_LOSE");
        EXPECT_EQ(Services()["fullRequests"], game);
        h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 300);
        h.Click("bPlayArea");
        h.Wait(0.5);
        ASSERT_FALSE(Play().isFailed);
    }
}

TEST_F(AdsTest, ComingBackToTheAppShowsAnInterstitialUnlessTheGameSentThePlayerAway) {
    h.LaunchToPlay();
    Platform& app = h.game().platform();
    app.NotifyPause(true);
    h.Frames(1);
    app.NotifyPause(false);
    h.Frames(1);
    ASSERT_EQ(OnScreen(), Kind::Interstitial);
    // The ad takes every press: the piece under it stays in its slot.
    const Vec3 piece = Play().listStartBlock[0]->position();
    h.Press(piece);
    h.Move({piece.x, piece.y + 3, 0});
    h.Release();
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    h.Click("CloseInterstitial");
    EXPECT_EQ(OnScreen(), Kind::None);

    // The game sends the player out (a store page, the leaderboard): that return shows nothing
    // and clears the flag; the next return is the player's own and shows an ad again.
    h.Wait(1);
    API::IsPauseSystem = true;
    app.NotifyPause(true);
    app.NotifyPause(false);
    h.Frames(1);
    EXPECT_EQ(OnScreen(), Kind::None);
    EXPECT_FALSE(API::IsPauseSystem);
    app.NotifyPause(true);
    app.NotifyPause(false);
    h.Frames(1);
    EXPECT_EQ(OnScreen(), Kind::Interstitial);
    EXPECT_EQ(Services()["fullRequests"], 2);
}

struct RoomCase {
    const char* name;
    ScreenSize size;
    float sizeScale;
    float bannerPixels;
};

class BannerRoom : public AdsTest, public ::testing::WithParamInterface<RoomCase> {};

// The banner sits at the bottom with its real height and the layout above it: nothing of the
// game lies under the banner or its margin, the top stays on screen, and drops still land.
TEST_P(BannerRoom, KeepsTheWholeLayoutAboveTheBanner) {
    const RoomCase& c = GetParam();
    h.DealOnly(kSingle);
    h.screen = c.size;
    h.PlayFrom({.ids = {kSingle, kSingle, kSingle}});
    const auto fit = Services()["screenFit"];
    EXPECT_FLOAT_EQ(fit["sizeScale"].get<float>(), c.sizeScale);
    EXPECT_FLOAT_EQ(fit["bottomOffset"].get<float>(), 6 + c.bannerPixels * c.sizeScale);
    EXPECT_TRUE(fit["ShowAdsBanner"]);
    const auto banner = Services()["ads"]["banner"];
    EXPECT_TRUE(banner["shown"]);
    EXPECT_FLOAT_EQ(banner["heightPixels"].get<float>(), c.bannerPixels);
    const HouseAds::BannerOnScreen drawn = h.game().houseAds().banner();
    ASSERT_NE(drawn.card, nullptr);
    EXPECT_EQ(drawn.widthPixels, static_cast<float>(c.size.width));

    const Camera& camera = h.game().world().camera();
    const float roomTop = static_cast<float>(c.size.height) - fit["bottomRoomPixels"].get<float>();
    const auto& strip = dynamic_cast<const SpriteView&>(*Play().blockBg);
    const float stripBottom =
        strip.position().y - strip.sprite->height() / 2 * strip.lossyScale().y;
    EXPECT_LE(camera.WorldToScreen({0, stripBottom, 0}).y, roomTop);
    for (const Block* piece : Play().listStartBlock)
        EXPECT_LT(camera.WorldToScreen(piece->position()).y, roomTop);
    EXPECT_LT(camera.WorldToScreen(h.CellPosition(0, 7)).y, roomTop);
    const Node& pause = *h.game().world().screenRoot().Find("ShowPauseMenu");
    EXPECT_GT(camera.WorldToScreen(pause.position()).y, 0);

    for (const auto& [x, y] : {std::pair{0, 7}, std::pair{7, 7}, std::pair{3, 0}}) {
        h.Drag(h.FirstWaitingSlot(), x, y);
        EXPECT_TRUE(h.Cell(x, y).haveBlockCell()) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerRoom,
                         ::testing::Values(RoomCase{"Reference720By1280", {720, 1280}, 1, 112},
                                           RoomCase{"FullHd1080By1920", {1080, 1920}, 2.f / 3, 168},
                                           RoomCase{"Tall1080By2400", {1080, 2400}, 2.f / 3, 168}),
                         [](const ::testing::TestParamInfo<RoomCase>& p) {
                             return std::string(p.param.name);
                         });

// Every event the dump lists is a line of the data folder's analytics.jsonl, in order.
TEST_F(AdsTest, AnalyticsEventsAreAppendedToTheDataFoldersFileAsJsonLines) {
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    h.FramesUntil([this] { return OnScreen() == Kind::Interstitial; }, 300);
    h.Click("CloseInterstitial");
    h.WaitForLosePopup();
    h.Frames(2);
    std::vector<std::string> expected;
    const auto events = h.Dump()["analytics"];
    for (const auto& e : events) expected.push_back(e["name"]);
    h.Quit();
    std::ifstream in(h.dataDir() / "analytics.jsonl");
    std::vector<std::string> written;
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // The launch that planted the game wrote its own login first.
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = lines.size() - expected.size(); i < lines.size(); ++i)
        written.push_back(lines[i]["name"]);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(expected,
              (std::vector<std::string>{"login", "Ads", "Ads", "TimePlay", "Ads", "Score"}));
    const nlohmann::json& lost = lines[lines.size() - 3];
    EXPECT_EQ(lost["parameters"].begin().key(), "Lose");
    EXPECT_EQ(lost["userId"], "uber_user_510");
}

TEST_F(AdsTest, AnAnalyticsFileThatCannotBeWrittenCostsItsEventsAndOneLine) {
    std::filesystem::create_directories(h.dataDir() / "analytics.jsonl");
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    h.FramesUntil([this] { return OnScreen() == Kind::Interstitial; }, 300);
    h.Click("CloseInterstitial");
    h.WaitForLosePopup();
    EXPECT_EQ(h.Dump()["analytics"].size(), 6u) << "the dump still lists them";
    // The writer's thread finds out at its own pace: wait for its news, not for a time.
    for (int i = 0; i < 5000 && LogStarting("analytics: cannot open ") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.Frames(1);
    }
    h.Frames(60);
    EXPECT_EQ(LogStarting("analytics: cannot open "), 1);
}

TEST_F(AdsTest, AMalformedRemoteFileFailsTheFetchAndTheValuesInForceStay) {
    MarkLaunchedBefore();
    Serve("{\"config_CrossAds_FullAds_int\": 1}");
    h.Launch();
    h.RunToPlayScreen();
    EXPECT_EQ(Services()["fullRequests"], 0) << "the remote value spares the launch its ad";
    h.Quit();

    // The next launch's server says something unreadable: the value it kept holds, at the end of
    // the wait as at the start.
    Serve("{\"config_CrossAds_FullAds_int\": one}");
    h.Launch();
    h.Frames(1);
    EXPECT_EQ(Services()["remoteConfig"]["inForce"]["config_CrossAds_FullAds_int"], 1);
    h.Frames(kLastLoadingFrame);
    EXPECT_EQ(Services()["remoteConfig"]["inForce"]["config_CrossAds_FullAds_int"], 1);
    EXPECT_EQ(Services()["remoteConfig"]["lastFetchStatus"], "failure");
    EXPECT_EQ(h.Dump()["screen"], "scn_play");
    EXPECT_EQ(Services()["fullRequests"], 0);
    EXPECT_EQ(LogCount("Fetch encountered an error."), 1);
    EXPECT_EQ(LogCount("Fetch failed for unknown reason"), 1);
    EXPECT_EQ(LogStarting("remote config: "), 1);
}

TEST_F(AdsTest, TheStoresSettingChoosesTheBehaviourAndAStrangeOneIsSaid) {
    h.Launch();
    h.Frames(1);
    h.game().settings().SetString("houseAds", "silent");
    h.Quit();
    h.ads = std::nullopt;
    h.Launch();
    h.Frames(60);
    EXPECT_EQ(h.game().houseAds().behaviour(), AdBehaviour::Silent);
    EXPECT_EQ(Services()["ads"]["interstitial"]["state"], "loading");
    h.game().settings().SetString("houseAds", "often");
    h.Quit();
    h.Launch();
    EXPECT_EQ(h.game().houseAds().behaviour(), AdBehaviour::Load);
    EXPECT_EQ(LogCount("house ads: the setting \"houseAds\" holds \"often\", not load, fail or "
                       "silent; ads load"),
              1);
}
}  // namespace
