/*
 * Checks the hub that ties the ads, analytics, remote configuration and services check together.
 * Start-up sets the analytics identity, requests the ads and begins the check, whose answer the
 * tests deliver later by calling the stored callback. Other tests cover the single instance, the
 * static pause flag that suppresses an ad on return, the hub without an ad SDK, the banner's
 * effect on the screen, and the choice of configuration record by platform and test mode.
 */
#include <gtest/gtest.h>

#include "tests/services/hub_fixture.h"
#include "tests/support/scripted_clients.h"

namespace {
using Status = ServicesCheck::DependencyStatus;

class ApiTest : public HubTest {
protected:
    RecordingAnalytics analytics;
    ScriptedRemoteConfig remote;
    ScriptedServicesCheck check;

    // Takes the services by value, so a test can preset other settings, and then puts the three
    // recording clients in. The hub receives pointers to the fixture's own members, which lets a
    // test read the calls and answer the check.
    API& StartWithClients(ApiServices s = {}) {
        s.analytics = &analytics;
        s.remoteConfig = &remote;
        s.servicesCheck = &check;
        return StartHub(std::move(s));
    }
};

TEST_F(ApiTest, StartSetsTheAnalyticsIdentityLogsTheLoginAndStartsTheCheckAndTheAds) {
    API& hub = StartWithClients();
    EXPECT_EQ(analytics.calls,
              (std::vector<std::string>{"collection on", "property sign_up_method=Google",
                                        "user uber_user_510", "event login"}));
    // Compares the whole log from its first line, so an additional message or a changed order at
    // start-up fails here.
    EXPECT_EQ(LogSince(0), (std::vector<std::string>{"Enabling data collection.",
                                                     "Set user properties.", "analytics: login",
                                                     "requesting width: 720", "Fetching data..."}));
    ASSERT_EQ(hub.events().size(), 1u);
    EXPECT_EQ(hub.events()[0].name, "login");
    EXPECT_TRUE(hub.events()[0].parameter.empty());
    // A stored callback is the sign that the check was requested. This test does not call it, so
    // the status read below is the one the hub holds before an answer.
    EXPECT_TRUE(check.done) << "the check is asked for";
    EXPECT_EQ(remote.fetches, std::vector<double>{0}) << "a cache expiry of zero";
    EXPECT_EQ(sdk.interstitials.size(), 1u) << "ads do not wait for the check";
    EXPECT_EQ(hub.dependencyStatus(), Status::UnavailableOther);
}

TEST_F(ApiTest, AnAvailableCheckRepeatsTheIdentityAndDeclaresTheRemoteDefault) {
    API& hub = StartWithClients();
    const size_t from = log.Lines().size();
    // Answers the check on the spot. The log is read from just before this call, so it shows that
    // the identity is set again while the login event is not sent a second time.
    check.done(Status::Available);
    EXPECT_EQ(hub.dependencyStatus(), Status::Available);
    EXPECT_EQ(LogSince(from),
              (std::vector<std::string>{"Enabling data collection.", "Set user properties.",
                                        "RemoteConfig configured and ready!"}));
    ASSERT_EQ(remote.defaultsSet.size(), 1u);
    EXPECT_EQ(remote.defaultsSet[0],
              (RemoteConfigClient::Values{{"config_CrossAds_FullAds_int", 0}}));
}

TEST_F(ApiTest, AFailedCheckSaysSoOnceDeclaresNoDefaultsAndLeavesTheAdsWorking) {
    API& hub = StartWithClients();
    const size_t from = log.Lines().size();
    // The failing answer adds a single log line, with the status name at its end. No remote
    // defaults are declared, but the interstitial requested at start can still be loaded and
    // shown.
    check.done(Status::UnavailableMissing);
    EXPECT_EQ(LogSince(from),
              (std::vector<std::string>{
                  "Could not resolve all Firebase dependencies: UnavailableMissing"}));
    EXPECT_EQ(hub.dependencyStatus(), Status::UnavailableMissing);
    EXPECT_TRUE(remote.defaultsSet.empty());
    ScriptedAdSdk::AnswerLoaded(*sdk.interstitials[0]);
    hub.ShowFull(nullptr);
    EXPECT_EQ(sdk.interstitials[0]->state, AdSdk::AdState::Showing);
}

// A screen that carries a second hub: it goes at its first frame, and the first stays the one.
TEST_F(ApiTest, ASecondHubDestroysItselfAndStartUpRunsOnce) {
    API& first = StartWithClients();
    // The second hub is added under the screen's root, while the first is found under the
    // persistent root. It needs a frame to remove itself, and the counts below show that it did
    // not repeat the start-up work.
    world.screenRoot().AddChild<API>(log, ApiServices{});
    Frames(1);
    EXPECT_EQ(world.screenRoot().Find("API"), nullptr) << "the second is gone";
    EXPECT_EQ(world.persistentRoot().Find("API"), &first);
    EXPECT_EQ(API::Instance, &first);
    EXPECT_EQ(Count("Enabling data collection."), 1);
    EXPECT_EQ(Count("Fetching data..."), 1);
    EXPECT_EQ(sdk.interstitials.size(), 1u);
}

TEST_F(ApiTest, IsPauseSystemIsConsumedByTheFirstReturnAndTheNextReturnShowsAnAd) {
    API& hub = StartHub();
    ScriptedAdSdk::AnswerLoaded(*sdk.interstitials[0]);
    // The flag is static, so it can be set without a hub at hand. It lasts through the departure
    // and is cleared by the return, which means that it excuses one absence and not the next.
    API::IsPauseSystem = true;  // a store button took the player out
    app.NotifyPause(true);
    EXPECT_TRUE(API::IsPauseSystem) << "going away changes nothing";
    app.NotifyPause(false);
    EXPECT_FALSE(API::IsPauseSystem);
    EXPECT_EQ(hub.fullRequests(), 0);
    EXPECT_EQ(sdk.interstitials[0]->state, AdSdk::AdState::Loaded);
    // The long wait shows that nothing sets the flag again before the second absence.
    Frames(120);
    EXPECT_FALSE(API::IsPauseSystem);
    // The home button: no one in the game asked for this absence.
    LeaveAndReturn();
    EXPECT_EQ(hub.fullRequests(), 1);
    EXPECT_EQ(sdk.interstitials[0]->state, AdSdk::AdState::Showing);
}

TEST_F(ApiTest, AReturnWithNothingLoadedRunsTheHeldCallbackAndRequestsANewAd) {
    API& hub = StartHub();
    // With the first request failed, nothing is loaded or in flight when the player returns. The
    // return still counts as a request for a full ad, and it leads to a second interstitial being
    // loaded.
    ScriptedAdSdk::AnswerFailed(*sdk.interstitials[0]);
    LeaveAndReturn();
    EXPECT_EQ(hub.fullRequests(), 1);
    ASSERT_EQ(sdk.interstitials.size(), 2u);
    EXPECT_EQ(sdk.interstitials[1]->loads, 1);
}

TEST_F(ApiTest, WithoutAnAdSdkEveryAdCallsBackAtOnceAndThereIsNoBanner) {
    ApiServices s;
    // The hub is added directly instead of through StartHub, so the services keep their defaults
    // and hold no ad SDK. Admob is then null, and the hub has to answer the calls itself.
    API& hub = world.screenRoot().AddChild<API>(log, s);
    Frames(1);
    EXPECT_EQ(hub.Admob, nullptr);
    int calls = 0;
    hub.ShowFull([&] { ++calls; });
    hub.ShowVideo([&] { ++calls; });
    // An empty callback is allowed and must not be called; the count stays at 2.
    hub.ShowFull(nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(hub.GetBannerHeight(), 0);
}

// Counts the notices that the hub sends to the screen about making or giving back room for the
// banner.
struct Space final : BannerSpace {
    int shown = 0, hidden = 0;
    void OnBannerShow() override { ++shown; }
    void OnBannerHide() override { ++hidden; }
};

TEST_F(ApiTest, ShowBannerShowsItAndHasTheScreenMakeRoom) {
    API& hub = StartHub();
    Space space;
    hub.bannerSpace = &space;
    EXPECT_EQ(hub.GetBannerHeight(), 0) << "no height before it has loaded";
    // The height comes from the loaded banner, so it reads 0 until this answer and 100 after it.
    ScriptedAdSdk::AnswerLoaded(*sdk.banners[0]);
    EXPECT_EQ(hub.GetBannerHeight(), 100);
    hub.ShowBanner();
    EXPECT_TRUE(sdk.banners[0]->shown);
    EXPECT_EQ(space.shown, 1);
    // Hiding takes the banner off the screen but sends no OnBannerHide, so the layout does not
    // move back.
    hub.HideBanner();
    EXPECT_FALSE(sdk.banners[0]->shown);
    EXPECT_EQ(space.hidden, 0) << "the room stays once made";
}

// One combination of test mode and platform, with the unit id that must be used.
struct PlatformCase {
    const char* name;
    bool test;
    RunningPlatform platform;
    const char* unit;
};

class ConfigurationChoice : public HubTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ConfigurationChoice, FollowsTestModeAndTheRunningPlatform) {
    const PlatformCase& c = GetParam();
    ApiServices s;
    s.data.IsModeTest = c.test;
    // Each record gets a different id, so the id on the requested interstitial tells which record
    // was chosen. Test mode outranks the platform: with it on, iOS gets "test" and not "ios".
    s.data.AndroidInfor.Admob.AdmobFullId = "android";
    s.data.IosInfor.Admob.AdmobFullId = "ios";
    s.data.AdmobTestInfor.Admob.AdmobFullId = "test";
    s.platform = c.platform;
    StartHub(s);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(sdk.interstitials[0]->unitId, c.unit);
}

INSTANTIATE_TEST_SUITE_P(
    Services, ConfigurationChoice,
    ::testing::Values(PlatformCase{"Android", false, RunningPlatform::Android, "android"},
                      PlatformCase{"Ios", false, RunningPlatform::IPhonePlayer, "ios"},
                      PlatformCase{"AnyOtherIsAndroids", false, RunningPlatform::Other, "android"},
                      PlatformCase{"TestModeOnIos", true, RunningPlatform::IPhonePlayer, "test"},
                      PlatformCase{"TestModeElsewhere", true, RunningPlatform::Other, "test"}),
    [](const ::testing::TestParamInfo<PlatformCase>& p) { return std::string(p.param.name); });

// The names are matched as SDL spells them, for instance "iOS" with a small first letter. The
// desktop names map to Other, which the cases above tie to the Android record.
TEST(ApiPlatform, SdlsNamesPickThePlatform) {
    EXPECT_EQ(RunningPlatformNamed("Android"), RunningPlatform::Android);
    EXPECT_EQ(RunningPlatformNamed("iOS"), RunningPlatform::IPhonePlayer);
    EXPECT_EQ(RunningPlatformNamed("Linux"), RunningPlatform::Other);
    EXPECT_EQ(RunningPlatformNamed("Mac OS X"), RunningPlatform::Other);
}
}  // namespace
