#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the game's advertising manager asks of an ad SDK: one banner, interstitials and a rewarded
// video. Notifications are registered when an ad is created and come on the main loop, never in
// the call that caused them (except a close, which the player's own press raises) and never after
// the ad has been destroyed. A handler may destroy the very ad it is told about.
class AdSdk {
public:
    // Sizes in density-independent units.
    struct AdSize {
        int width = 0;
        int height = 0;
    };
    enum class AdPosition { Top, Bottom };
    // Where an ad stands, for the game's state dump.
    enum class AdState { Idle, Loading, Loaded, Failed, Showing, Closed };
    static std::string_view Name(AdState state);

    struct BannerEvents {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;  // the player tapped it, which takes them out of the app
        std::function<void()> closed;   // the player came back from it
    };
    struct InterstitialEvents {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> closed;
    };
    struct RewardedEvents {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> closed;
        std::function<void()> earnedReward;
    };

    class BannerView {
    public:
        virtual ~BannerView() = default;
        virtual void LoadAd() = 0;
        virtual void Show() = 0;
        virtual void Hide() = 0;
        virtual void Destroy() = 0;
        // In screen pixels; 0 until the banner has loaded, as it has no size before.
        virtual float GetHeightInPixels() const = 0;
        virtual float GetWidthInPixels() const = 0;
        virtual AdState state() const = 0;
        virtual bool shown() const = 0;
    };
    class InterstitialAd {
    public:
        virtual ~InterstitialAd() = default;
        virtual void LoadAd() = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        virtual void Destroy() = 0;
        virtual AdState state() const = 0;
    };
    class RewardedAd {
    public:
        virtual ~RewardedAd() = default;
        // Loads again in place once a video has been shown.
        virtual void LoadAd() = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        virtual AdState state() const = 0;
    };

    virtual ~AdSdk() = default;

    // `onComplete` runs on the main loop once the SDK is ready; ads may be asked for before.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Screen pixels per density-independent unit.
    virtual float DeviceScale() const = 0;
    // The size of a banner anchored to a screen edge, `width` units wide, in the current
    // orientation.
    virtual AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position, BannerEvents events) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId,
                                                               InterstitialEvents events) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId,
                                                       RewardedEvents events) = 0;
};
