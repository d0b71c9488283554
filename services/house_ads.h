#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_behaviour.h"
#include "services/ad_sdk.h"
#include "services/house_ad_cards.h"

struct Camera;
class MainLoopQueue;

// The ad SDK of this build: house ads for the maker's other games, drawn by the game itself
// (HouseAdView). A request is answered on the main loop kLoadSeconds later, as the behaviour says:
// loaded, failed, or never. Each ad that loads shows the next card in turn. A rewarded video
// counts down kRewardSeconds and then grants its reward; the player may close a full-screen ad at
// any time with its close button.
//
// Sizes follow the screen as a phone's would: kDensityWidth density-independent units across the
// narrow side, and an anchored banner between 50 and 90 units tall, at most 15 % of the screen.
class HouseAds final : public AdSdk {
public:
    HouseAds(MainLoopQueue& mainLoop, const Camera& screen, AdBehaviour behaviour,
             std::vector<HouseAdCard> cards);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    float DeviceScale() const override;
    AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position, BannerEvents events) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId,
                                                       InterstitialEvents events) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId,
                                               RewardedEvents events) override;

    AdBehaviour behaviour() const { return behaviour_; }

    // What the view draws.
    struct BannerOnScreen {
        const HouseAdCard* card = nullptr;  // null: no banner on screen
        float widthPixels = 0, heightPixels = 0;
        AdPosition position = AdPosition::Bottom;
    };
    BannerOnScreen banner() const;
    struct FullScreen {
        enum class Kind { None, Interstitial, Rewarded } kind = Kind::None;
        const HouseAdCard* card = nullptr;
        double rewardAt = 0;  // a video's: the real time its reward comes
        bool rewarded = false;
    };
    FullScreen fullScreen() const;
    // The player's close button on the full-screen ad.
    void CloseFullScreen();
    // Told whenever what is on screen changes, so the view lays itself out at once.
    std::function<void()> onScreenChange;

    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kRewardSeconds = 5;
    static constexpr float kDensityWidth = 360;

    struct Slot;
    // The ads' own calls, from their handles.
    void Load(const std::shared_ptr<Slot>& slot);
    void Show(const std::shared_ptr<Slot>& slot);
    void Forget(const Slot& slot);
    void ScreenChanged() const;

private:
    void Answer(const std::shared_ptr<Slot>& slot);

    MainLoopQueue& mainLoop_;
    const Camera& screen_;
    AdBehaviour behaviour_;
    std::vector<HouseAdCard> cards_;
    size_t nextCard_ = 0;
    std::weak_ptr<Slot> banner_;
    std::weak_ptr<Slot> fullScreen_;
};
