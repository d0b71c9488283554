#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ad_sdk.h"

// An ad SDK a test drives by hand: it records what the game asks of it, and the test answers
// (loaded, failed, closed, rewarded) when it chooses, as the ad network and the player would. The
// test is its main loop, so notifications run at once, inside the test's call.
class ScriptedAdSdk final : public AdSdk {
public:
    // One ad as the SDK sees it; kept after the game has destroyed it, to check that it did.
    struct Ad {
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        AdState state = AdState::Idle;
        int loads = 0;
        bool shown = false;
        bool destroyed = false;
        BannerEvents banner;
        InterstitialEvents interstitial;
        RewardedEvents rewarded;
    };

    float deviceScale = 1;
    // Pixel size a banner reports once loaded.
    float bannerHeightPixels = 100, bannerWidthPixels = 720;
    // The widths asked of the adaptive banner size, in order.
    mutable std::vector<int> adaptiveWidths;
    std::vector<std::shared_ptr<Ad>> banners, interstitials, rewardeds;
    std::function<void()> initialized;

    void Initialize(std::function<void()> onComplete) override {
        initialized = std::move(onComplete);
    }
    float DeviceScale() const override { return deviceScale; }
    AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override {
        adaptiveWidths.push_back(width);
        return {width, 50};
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string& id, AdSize size,
                                             AdPosition position, BannerEvents events) override {
        auto ad = New(banners, id);
        ad->size = size;
        ad->position = position;
        ad->banner = std::move(events);
        return std::make_unique<Banner>(*this, ad);
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& id,
                                                       InterstitialEvents events) override {
        auto ad = New(interstitials, id);
        ad->interstitial = std::move(events);
        return std::make_unique<Interstitial>(ad);
    }
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& id,
                                               RewardedEvents events) override {
        auto ad = New(rewardeds, id);
        ad->rewarded = std::move(events);
        return std::make_unique<Rewarded>(ad);
    }

    // The network's answers and the player's doings. Each takes a copy of the notification, as the
    // handler may destroy the ad.
    static void AnswerLoaded(Ad& ad) {
        ad.state = AdState::Loaded;
        auto n = ad.banner.loaded         ? ad.banner.loaded
                 : ad.interstitial.loaded ? ad.interstitial.loaded
                                          : ad.rewarded.loaded;
        if (n) n();
    }
    static void AnswerFailed(Ad& ad) {
        ad.state = AdState::Failed;
        auto n = ad.banner.failedToLoad         ? ad.banner.failedToLoad
                 : ad.interstitial.failedToLoad ? ad.interstitial.failedToLoad
                                                : ad.rewarded.failedToLoad;
        if (n) n("no fill");
    }
    static void PlayerCloses(Ad& ad) {
        ad.state = AdState::Closed;
        auto n = ad.interstitial.closed ? ad.interstitial.closed : ad.rewarded.closed;
        if (n) n();
    }
    static void PlayerEarnsReward(Ad& ad) {
        auto n = ad.rewarded.earnedReward;
        if (n) n();
    }

private:
    std::shared_ptr<Ad> New(std::vector<std::shared_ptr<Ad>>& list, const std::string& id) {
        auto ad = std::make_shared<Ad>();
        ad->unitId = id;
        list.push_back(ad);
        return ad;
    }

    struct Banner final : BannerView {
        Banner(const ScriptedAdSdk& owner, std::shared_ptr<Ad> held)
            : sdk(owner), ad(std::move(held)) {}
        ~Banner() override { ad->destroyed = true; }
        void LoadAd() override { Load(*ad); }
        void Show() override { ad->shown = true; }
        void Hide() override { ad->shown = false; }
        void Destroy() override { ad->destroyed = true; }
        float GetHeightInPixels() const override {
            return ad->state == AdState::Loaded ? sdk.bannerHeightPixels : 0;
        }
        float GetWidthInPixels() const override {
            return ad->state == AdState::Loaded ? sdk.bannerWidthPixels : 0;
        }
        AdState state() const override { return ad->state; }
        bool shown() const override { return ad->shown; }
        const ScriptedAdSdk& sdk;
        std::shared_ptr<Ad> ad;
    };
    struct Interstitial final : InterstitialAd {
        explicit Interstitial(std::shared_ptr<Ad> held) : ad(std::move(held)) {}
        ~Interstitial() override { ad->destroyed = true; }
        void LoadAd() override { Load(*ad); }
        bool IsLoaded() const override { return ad->state == AdState::Loaded; }
        void Show() override { ad->state = AdState::Showing; }
        void Destroy() override { ad->destroyed = true; }
        AdState state() const override { return ad->state; }
        std::shared_ptr<Ad> ad;
    };
    struct Rewarded final : RewardedAd {
        explicit Rewarded(std::shared_ptr<Ad> held) : ad(std::move(held)) {}
        ~Rewarded() override { ad->destroyed = true; }
        void LoadAd() override { Load(*ad); }
        bool IsLoaded() const override { return ad->state == AdState::Loaded; }
        void Show() override { ad->state = AdState::Showing; }
        AdState state() const override { return ad->state; }
        std::shared_ptr<Ad> ad;
    };

    static void Load(Ad& ad) {
        ++ad.loads;
        ad.state = AdState::Loading;
    }
};
