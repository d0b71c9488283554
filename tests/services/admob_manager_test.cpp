/*
 * Drives the ad manager through a started hub against a scripted SDK, where the test decides when
 * an ad loads, fails, earns its reward or closes. Starting the hub sends the first requests, the
 * scripted answers change the ads' state, and frames are advanced by hand to reach callbacks that
 * are put off to the next frame. The tests count requests, callbacks, log lines and analytics
 * events. Together they pin down that a caller is answered at once when nothing is loaded, and one
 * frame after the close when an ad was shown.
 */
#include <gtest/gtest.h>

#include "tests/services/hub_fixture.h"

namespace {
using Ad = ScriptedAdSdk::Ad;

// One screen and the banner width it must lead to. A safeAreaWidth of 0 stands for a platform that
// reports none.
struct WidthCase {
    const char* name;
    int screenWidth;
    float safeAreaWidth;
    float deviceScale;
    int requested;
};

class BannerWidth : public HubTest, public ::testing::WithParamInterface<WidthCase> {};

// The banner asks for the safe area's width (the screen's when the platform reports none) in
// density-independent units, cut towards zero.
TEST_P(BannerWidth, IsTheSafeAreaOverTheDeviceScaleCut) {
    const WidthCase& c = GetParam();
    // The camera and the scale must be set before StartHub, because the banner is requested while
    // the hub starts. With 1000 over a scale of 3 the quotient is 333.33, so 333 is requested.
    world.camera().pixelWidth = c.screenWidth;
    world.camera().safeAreaWidth = c.safeAreaWidth;
    sdk.deviceScale = c.deviceScale;
    StartHub();
    EXPECT_EQ(sdk.adaptiveWidths, std::vector<int>{c.requested});
    EXPECT_EQ(Count("requesting width: " + std::to_string(c.requested)), 1);
    ASSERT_EQ(sdk.banners.size(), 1u);
    EXPECT_EQ(sdk.banners[0]->size.width, c.requested);
    EXPECT_EQ(sdk.banners[0]->loads, 1);
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerWidth,
                         ::testing::Values(
                             // 720 / 1.75 = 411.43
                             WidthCase{"SafeAreaAsWideAsTheScreen", 720, 720, 1.75f, 411},
                             WidthCase{"NoSafeAreaTakesTheScreen", 720, 0, 1.75f, 411},
                             WidthCase{"ANarrowerSafeAreaDecides", 1080, 1000, 3, 333},
                             WidthCase{"AWholeQuotient", 1080, 0, 3, 360}),
                         [](const ::testing::TestParamInfo<WidthCase>& p) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must be unique in the suite.
                             return std::string(p.param.name);
                         });

class AdmobManagerTest : public HubTest {
protected:
    AdmobManager& Ads() { return *API::Instance->Admob; }
    // Gives the newest interstitial, so the same call names a different ad once another has been
    // requested. Calling back() on an empty list is undefined, so an interstitial must exist
    // first.
    Ad& LastFull() { return *sdk.interstitials.back(); }
    // The video is one object that is reloaded in place, so index 0 stays right for the whole
    // test; at() throws if none was requested.
    Ad& Video() { return *sdk.rewardeds.at(0); }
};

TEST_F(AdmobManagerTest, InitRequestsABannerAnInterstitialAndTheVideoAndLogsTheSdksReadiness) {
    StartHub();
    EXPECT_EQ(sdk.banners.size(), 1u);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(LastFull().loads, 1);
    EXPECT_TRUE(Ads().IsFullRequesting);
    ASSERT_EQ(sdk.rewardeds.size(), 1u);
    EXPECT_EQ(Video().loads, 1);
    EXPECT_TRUE(Ads().IsVideoRequesting);
    EXPECT_EQ(Count("Load Ads Complete"), 0) << "the SDK has not said it is ready yet";
    // Runs the callback that the manager handed to the SDK. The requests above were made before it
    // ran, so they do not depend on the SDK's readiness.
    sdk.initialized();
    EXPECT_EQ(Count("Load Ads Complete"), 1);
}

TEST_F(AdmobManagerTest, ShowFullWithNothingLoadedCallsBackAtOnceAndRequestsExactlyOnce) {
    API& hub = StartHub();
    // The failure ends the request made at start. Without it the first ShowFull would find that
    // request in flight and would have no reason to make a new one.
    ScriptedAdSdk::AnswerFailed(LastFull());
    ASSERT_FALSE(Ads().IsFullRequesting);
    int calls = 0;
    hub.ShowFull([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "called before ShowFull returned";
    hub.ShowFull([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // The failed one and one new request: the second show found the first still in flight.
    EXPECT_EQ(sdk.interstitials.size(), 2u);
    EXPECT_TRUE(sdk.interstitials[0]->destroyed);
    EXPECT_EQ(LastFull().loads, 1);
    // A callback that was run at once must not stay stored, or a later close could run it a second
    // time.
    EXPECT_FALSE(Ads()._onFullClosed);
}

TEST_F(AdmobManagerTest, AClosedInterstitialCallsBackOnceInTheNextFrameAfterTheNextIsRequested) {
    API& hub = StartHub();
    ScriptedAdSdk::AnswerLoaded(LastFull());
    int calls = 0;
    size_t requestedBeforeCallback = 0;
    hub.ShowFull([&] {
        ++calls;
        // Records how many interstitials exist at the moment of the callback. The value 2 shows
        // that the replacement was requested before the game got control back.
        requestedBeforeCallback = sdk.interstitials.size();
    });
    EXPECT_EQ(LastFull().state, AdSdk::AdState::Showing);
    Frames(3);
    EXPECT_EQ(calls, 0) << "the ad is still on screen";
    ScriptedAdSdk::PlayerCloses(LastFull());
    EXPECT_EQ(calls, 0) << "not in the frame of the close";
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(requestedBeforeCallback, 2u);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdmobManagerTest, AReturnBeforeTheCallbacksFrameOnlyCallsTheHeldCallbackEarly) {
    API& hub = StartHub();
    ScriptedAdSdk::AnswerLoaded(LastFull());
    int calls = 0;
    hub.ShowFull([&] { ++calls; });
    ScriptedAdSdk::PlayerCloses(LastFull());
    // The player returns after the close but before a frame has run, so the callback is still
    // held. The return runs it, and the frames below show that the deferred call does not run it
    // again.
    LeaveAndReturn();
    EXPECT_EQ(calls, 1) << "the held callback, at once";
    // No second ad: the next one is still loading, and is not asked for twice.
    EXPECT_EQ(sdk.interstitials.size(), 2u);
    EXPECT_EQ(LastFull().state, AdSdk::AdState::Loading);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdmobManagerTest, WithoutInterstitialsAtStartTheFirstShowFullRequestsOne) {
    ApiServices s;
    // Turning the flag off stops the request at start, yet ShowFull still asks for an interstitial
    // when it finds none. The callback does not wait for that request.
    s.data.AndroidInfor.Admob.IsUseFull = false;
    API& hub = StartHub(s);
    EXPECT_TRUE(sdk.interstitials.empty());
    int calls = 0;
    hub.ShowFull([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(LastFull().loads, 1);
}

// The reward is given without a video having been watched, so a player is not penalised for a
// missing ad. The load count stays at 1 because the request from the start is unanswered.
TEST_F(AdmobManagerTest, ShowVideoWithNothingLoadedGrantsTheRewardAtOnce) {
    API& hub = StartHub();
    int rewards = 0;
    hub.ShowVideo([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Video().loads, 1) << "the video in flight is not asked for again";
}

TEST_F(AdmobManagerTest, AVideoWatchedToTheRewardCallsBackOnceInTheFrameAfterItCloses) {
    API& hub = StartHub();
    ScriptedAdSdk::AnswerLoaded(Video());
    int rewards = 0;
    hub.ShowVideo([&] { ++rewards; });
    // Earning the reward and closing are separate notifications, and neither runs the callback
    // within its own frame.
    ScriptedAdSdk::PlayerEarnsReward(Video());
    ScriptedAdSdk::PlayerCloses(Video());
    EXPECT_EQ(rewards, 0);
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Video().loads, 2) << "reloaded in place";
    EXPECT_EQ(sdk.rewardeds.size(), 1u);
    Frames(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdmobManagerTest, AVideoClosedBeforeItsRewardNeverCallsBack) {
    API& hub = StartHub();
    ScriptedAdSdk::AnswerLoaded(Video());
    int rewards = 0;
    hub.ShowVideo([&] { ++rewards; });
    ScriptedAdSdk::PlayerCloses(Video());
    // Several frames pass so that a deferred reward would have had time to arrive.
    Frames(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Ads()._onVideoRewarded) << "held until the next ShowVideo";
}

// Every notification's log line and analytics entry, exactly: two of them end in a blank.
TEST_F(AdmobManagerTest, NotificationsLogAndReportExactly) {
    API& hub = StartHub();
    // One action with the log lines and events it must cause, in order. Empty lists mean that the
    // action must stay silent.
    struct Step {
        std::function<void()> act;
        std::vector<std::string> lines;
        std::vector<std::string> events;  // "parameter=value" of "Ads" events
    };
    // The steps share one hub and build on each other, so their order matters. The failed
    // interstitial makes the first ShowFull request a second one, which is why index 1 is closed
    // later; likewise the failed video is loaded again by the first ShowVideo. The lambdas capture
    // by reference, so LastFull() is looked up when its step runs, not when the table is built.
    const std::vector<Step> steps = {
        {[&] { ScriptedAdSdk::AnswerFailed(LastFull()); }, {"Full Failed "}, {"Full=Failed"}},
        {[&] { hub.ShowFull(nullptr); }, {}, {}},
        {[&] { ScriptedAdSdk::AnswerLoaded(LastFull()); }, {"Full Loaded"}, {"Full=Loaded"}},
        {[&] { hub.ShowFull(nullptr); }, {}, {}},
        {[&] { ScriptedAdSdk::PlayerCloses(*sdk.interstitials[1]); },
         {"Full Closed"},
         {"Full=Closed"}},
        {[&] { ScriptedAdSdk::AnswerFailed(Video()); }, {"Video Failed"}, {"Video=Failed"}},
        {[&] { hub.ShowVideo(nullptr); }, {}, {}},
        {[&] { ScriptedAdSdk::AnswerLoaded(Video()); }, {"Video Loaded"}, {"Video=Loaded"}},
        {[&] { hub.ShowVideo(nullptr); }, {}, {}},
        {[&] { ScriptedAdSdk::PlayerEarnsReward(Video()); },
         {"Video Rewarded"},
         {"Video=Rewarded "}},
        {[&] { ScriptedAdSdk::PlayerCloses(Video()); }, {"Video Closed"}, {"Video=Closed"}},
        {[&] { ScriptedAdSdk::AnswerLoaded(*sdk.banners[0]); },
         {"HandleAdLoaded event received", "Ad Height: 100, width: 720"},
         {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Both sizes are taken before the action, so that what earlier steps wrote is left out of
        // the comparison.
        const size_t logFrom = log.Lines().size();
        const size_t eventsFrom = hub.events().size();
        steps[i].act();
        std::vector<std::string> lines;
        for (const std::string& line : LogSince(logFrom)) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. Analytics lines are dropped here because the events are compared on
            // their own below.
            if (line.rfind("analytics: ", 0) != 0) lines.push_back(line);
        }
        EXPECT_EQ(lines, steps[i].lines) << "step " << i;
        std::vector<std::string> events;
        for (size_t e = eventsFrom; e < hub.events().size(); ++e) {
            const API::AnalyticsEvent& event = hub.events()[e];
            EXPECT_EQ(event.name, "Ads");
            // std::get throws if the value is not text, so an event of another value type fails
            // the test too.
            events.push_back(event.parameter + "=" + std::get<std::string>(event.value));
        }
        EXPECT_EQ(events, steps[i].events) << "step " << i;
    }
}

TEST_F(AdmobManagerTest, ABannerThatFailsIsNotAskedForAgainAndClearsItsLoadedFlag) {
    StartHub();
    ScriptedAdSdk::AnswerLoaded(*sdk.banners[0]);
    EXPECT_TRUE(Ads().IsBannerLoaded);
    ScriptedAdSdk::AnswerFailed(*sdk.banners[0]);
    EXPECT_FALSE(Ads().IsBannerLoaded);
    EXPECT_EQ(Count("HandleFailedToReceiveAd event received with message"), 1);
    // Ten frames give a retry time to show itself; neither a new banner nor another load may
    // appear.
    Frames(10);
    EXPECT_EQ(sdk.banners.size(), 1u);
    EXPECT_EQ(sdk.banners[0]->loads, 1);
}

// Tapping the banner takes the player out of the app: the return from there shows no ad.
TEST_F(AdmobManagerTest, OpeningTheBannerSparesTheReturnItsInterstitial) {
    API& hub = StartHub();
    ScriptedAdSdk::AnswerLoaded(LastFull());
    // The opening has to come before the app is left, since it sets the flag that the return looks
    // at. The interstitial is loaded beforehand so that the return would have something to show.
    sdk.banners[0]->banner.opening();
    EXPECT_TRUE(API::IsPauseSystem);
    EXPECT_EQ(Count("HandleAdOpened event received"), 1);
    LeaveAndReturn();
    sdk.banners[0]->banner.closed();
    EXPECT_EQ(Count("HandleAdClosed event received"), 1);
    EXPECT_FALSE(API::IsPauseSystem);
    EXPECT_EQ(LastFull().state, AdSdk::AdState::Loaded) << "not shown";
    EXPECT_EQ(hub.fullRequests(), 0);
}
}  // namespace
