/*
 * Drives the house ads by stepping a world at 60 frames a second and recording the notifications
 * they send. Requests are answered through a main loop queue whose pump lives in that world, so a
 * test has to let frames pass between asking for an ad and showing it. The tests follow an ad from
 * loading to showing to closing, then check banner sizes for several screens. Two derived fixtures
 * repeat the request with ads set to fail or to stay silent.
 */
#include "services/house_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "services/main_loop_queue.h"

namespace {
using State = AdSdk::AdState;
// An answer comes 0.5 s after the request: 30 frames, and one more for the frame it comes in.
constexpr int kAnswerFrames = 31;

// Two cards with different names, so a test can tell from the name on screen which one an ad was
// given.
std::vector<HouseAdCard> Cards() {
    return {{"Quarrio", "Dig", Color::Hex(0xffb347), Color::Hex(0xd9582b)},
            {"Popsy", "Pop", Color::Hex(0xff8fc8), Color::Hex(0xb43ea6)}};
}

// `world` and `queue` are declared before `ads` because members are built in declaration order and
// `ads` is constructed from both.
class HouseAdsTest : public ::testing::Test {
protected:
    // Derived fixtures pass another behaviour here, since it is fixed when `ads` is built.
    explicit HouseAdsTest(AdBehaviour behaviour = AdBehaviour::Load)
        : ads(queue, world.camera(), behaviour, Cards()) {
        world.persistentRoot().AddChild<MainLoopQueue::Pump>(queue);
        world.Step(1.0 / 60.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // An interstitial that records its notifications in `heard`.
    std::unique_ptr<AdSdk::InterstitialAd> Interstitial(const std::string& id = "house/full") {
        // The callbacks capture the fixture and append to `heard`, so an ad must not outlive it.
        // The tests hold their ads in locals, which are gone before the fixture is.
        AdSdk::InterstitialEvents e;
        e.loaded = [this] { heard.push_back("loaded"); };
        e.failedToLoad = [this](const std::string& m) { heard.push_back("failed: " + m); };
        e.closed = [this] { heard.push_back("closed"); };
        return ads.CreateInterstitial(id, std::move(e));
    }

    World world;
    MainLoopQueue queue;
    HouseAds ads;
    std::vector<std::string> heard;
};

TEST_F(HouseAdsTest, AnAdLoadsHalfASecondAfterItIsAskedFor) {
    auto full = Interstitial();
    full->LoadAd();
    EXPECT_EQ(full->state(), State::Loading);
    // 31 - 2 = 29 frames are about 0.483 s, just short of the half second, so nothing may be heard
    // yet. The two frames after that complete the 31.
    Frames(kAnswerFrames - 2);
    EXPECT_TRUE(heard.empty());
    Frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(full->IsLoaded());
}

TEST_F(HouseAdsTest, AShownInterstitialCoversTheScreenUntilThePlayerClosesIt) {
    auto full = Interstitial();
    full->LoadAd();
    Frames(kAnswerFrames);
    full->Show();
    EXPECT_EQ(ads.fullScreen().kind, HouseAds::FullScreen::Kind::Interstitial);
    ASSERT_NE(ads.fullScreen().card, nullptr);
    EXPECT_EQ(ads.fullScreen().card->name, "Quarrio");
    EXPECT_FALSE(full->IsLoaded()) << "an ad on screen is used up";
    // 600 frames are ten seconds, long enough to show that an interstitial does not close by
    // itself.
    Frames(600);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"}) << "it stays until closed";
    ads.CloseFullScreen();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_EQ(ads.fullScreen().kind, HouseAds::FullScreen::Kind::None);
    EXPECT_EQ(full->state(), State::Closed);
}

TEST_F(HouseAdsTest, EachAdThatLoadsShowsTheNextGame) {
    auto first = Interstitial();
    auto second = Interstitial();
    first->LoadAd();
    second->LoadAd();
    Frames(kAnswerFrames);
    first->Show();
    EXPECT_EQ(ads.fullScreen().card->name, "Quarrio");
    // Showing a second ad while one is up changes nothing: the first card stays, and the second ad
    // remains loaded, so the same call works once the screen is free.
    second->Show();
    EXPECT_EQ(ads.fullScreen().card->name, "Quarrio") << "one full-screen ad at a time";
    EXPECT_TRUE(second->IsLoaded());
    ads.CloseFullScreen();
    second->Show();
    EXPECT_EQ(ads.fullScreen().card->name, "Popsy");
}

TEST_F(HouseAdsTest, ADestroyedAdHearsNothingMore) {
    auto full = Interstitial();
    full->LoadAd();
    // Destroyed while its request is still open, the ad must not report the answer that would have
    // come during the frames below.
    full->Destroy();
    Frames(kAnswerFrames);
    EXPECT_TRUE(heard.empty());
    auto shown = Interstitial();
    shown->LoadAd();
    Frames(kAnswerFrames);
    shown->Show();
    // Releasing the owner of a shown ad takes it off the screen without a "closed" notification.
    // The CloseFullScreen that follows finds nothing to close and reports nothing either, so
    // `heard` keeps just the "loaded" of this second ad.
    shown.reset();
    EXPECT_EQ(ads.fullScreen().kind, HouseAds::FullScreen::Kind::None) << "gone from the screen";
    ads.CloseFullScreen();
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
}

TEST_F(HouseAdsTest, AnAdWithoutAUnitIdIsRefused) {
    auto full = Interstitial("");
    // The request is accepted without an error at the call; the refusal arrives through
    // `failedToLoad`.
    full->LoadAd();
    Frames(kAnswerFrames);
    EXPECT_EQ(heard, std::vector<std::string>{"failed: no ad unit id"});
}

TEST_F(HouseAdsTest, ARewardedVideoGrantsItsRewardAfterItsCountdown) {
    AdSdk::RewardedEvents e;
    e.loaded = [this] { heard.push_back("loaded"); };
    e.earnedReward = [this] { heard.push_back("rewarded"); };
    e.closed = [this] { heard.push_back("closed"); };
    auto video = ads.CreateRewarded("house/video", std::move(e));
    video->LoadAd();
    Frames(kAnswerFrames);
    video->Show();
    EXPECT_EQ(ads.fullScreen().kind, HouseAds::FullScreen::Kind::Rewarded);
    // 300 - 2 = 298 frames are about 4.97 s, so the five-second countdown is still running. Three
    // more make 301 frames and take it past the end.
    Frames(60 * 5 - 2);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "rewarded"}));
    EXPECT_TRUE(ads.fullScreen().rewarded);
    ads.CloseFullScreen();
    // Closed early the next time: no reward.
    video->LoadAd();
    Frames(kAnswerFrames);
    video->Show();
    // The same video object has been loaded and shown again. It is closed after one second, and
    // the five seconds that follow prove that the countdown stopped with it instead of granting
    // the reward later.
    Frames(60);
    ads.CloseFullScreen();
    Frames(60 * 5);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"loaded", "rewarded", "closed", "loaded", "closed"}));
}

TEST_F(HouseAdsTest, ABannerHasNoSizeUntilItLoadsAndIsOnScreenOnlyWhenShown) {
    // A screen 720 pixels wide has a scale of 2, so the banner of 360 x 56 units must measure 720
    // x 112 pixels once loaded.
    world.camera().pixelWidth = 720;
    world.camera().pixelHeight = 1280;
    AdSdk::BannerEvents e;
    e.loaded = [this] { heard.push_back("loaded"); };
    auto banner =
        ads.CreateBanner("house/banner", {360, 56}, AdSdk::AdPosition::Bottom, std::move(e));
    banner->LoadAd();
    // Show comes before the ad has loaded. The wish is remembered: nothing is on screen now, and
    // the banner appears on loading without a second call.
    banner->Show();
    EXPECT_EQ(banner->GetHeightInPixels(), 0);
    EXPECT_EQ(ads.banner().card, nullptr);
    Frames(kAnswerFrames);
    EXPECT_EQ(banner->GetHeightInPixels(), 112);
    EXPECT_EQ(banner->GetWidthInPixels(), 720);
    ASSERT_NE(ads.banner().card, nullptr);
    EXPECT_EQ(ads.banner().heightPixels, 112);
    banner->Hide();
    EXPECT_EQ(ads.banner().card, nullptr);
}

// `width` and `height` are screen pixels and `scale` is pixels per unit, while `requested` and
// `bannerHeight` are in units.
struct SizeCase {
    int width, height;
    float scale;
    int requested;
    int bannerHeight;
};

TEST_F(HouseAdsTest, SizesFollowTheScreenAsAPhonesWould) {
    // The expected scales equal the shorter side divided by 360, but at least 1: 1600 / 360 =
    // 4.444, while 320 / 360 is raised to 1. Heights start from the requested width / 6.4 and are
    // then limited. In landscape 640 / 6.4 = 100 is cut to 15 % of 360 = 54, and on the last
    // screen 1000 / 6.4 = 156 is cut to 15 % of 576 = 86.
    const SizeCase cases[] = {
        {720, 1280, 2, 360, 56},   // 360 / 6.4 = 56.25
        {1080, 1920, 3, 360, 56},  // the same phone at a higher density
        {1080, 2400, 3, 360, 56},
        {1280, 720, 2, 640, 54},            // landscape: 15 % of 360 units
        {320, 480, 1, 320, 50},             // never below 1 pixel a unit, nor 50 units tall
        {720, 1280, 2, 640, 90},            // a wide request: at most 90 units tall
        {1600, 2560, 4.444444f, 1000, 86},  // and at most 15 % of the screen's 576 units
    };
    // The same `ads` object serves every case, so scale and size have to be worked out from the
    // camera at each call and not kept from an earlier screen.
    for (const SizeCase& c : cases) {
        world.camera().pixelWidth = c.width;
        world.camera().pixelHeight = c.height;
        EXPECT_FLOAT_EQ(ads.DeviceScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(ads.CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(c.requested).height,
                  c.bannerHeight)
            << c.width << "x" << c.height;
    }
}

class FailingHouseAds : public HouseAdsTest {
protected:
    FailingHouseAds() : HouseAdsTest(AdBehaviour::Fail) {}
};

TEST_F(FailingHouseAds, EveryRequestFailsAfterTheSameDelay) {
    auto full = Interstitial();
    full->LoadAd();
    Frames(kAnswerFrames);
    // The failure arrives through the callback like any other answer, and the ad ends in the
    // Failed state instead of staying in Loading.
    EXPECT_EQ(heard, std::vector<std::string>{"failed: the house ads are set to fail"});
    EXPECT_EQ(full->state(), State::Failed);
}

class SilentHouseAds : public HouseAdsTest {
protected:
    SilentHouseAds() : HouseAdsTest(AdBehaviour::Silent) {}
};

TEST_F(SilentHouseAds, NoRequestIsEverAnswered) {
    auto full = Interstitial();
    full->LoadAd();
    // 3600 frames are a full minute, far beyond the half second an answer normally takes.
    Frames(60 * 60);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(full->state(), State::Loading);
    // An empty queue shows that no answer was ever scheduled, as opposed to one that is merely
    // late.
    EXPECT_EQ(queue.pending(), 0u) << "nothing waits to be answered";
}
}  // namespace
