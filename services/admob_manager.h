#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "services/ad_sdk.h"
#include "services/api_data.h"

class API;
class Log;

// The advertising manager: drives the ad SDK for one banner, interstitials and a rewarded video.
// It keeps one ad of each kind loaded, asks for a new one after each close or failure, tells
// analytics of every load, failure and close, and calls the game back one frame after an ad has
// closed, or at once when none is loaded, so an ad never holds the game up.
class AdmobManager : public Node {
public:
    AdmobManager(API& hub, Log& log, AdSdk& sdk);

    using Callback = std::function<void()>;

    Callback _onFullClosed;
    Callback _onVideoRewarded;
    std::unique_ptr<AdSdk::BannerView> BannerView;
    std::unique_ptr<AdSdk::InterstitialAd> Interstitial;
    std::unique_ptr<AdSdk::RewardedAd> RewardBasedVideo;
    AdmobInfor _infor;
    bool IsFullRequesting = false;
    bool IsVideoRequesting = false;
    bool IsBannerLoaded = false;

    void Init(const AdmobInfor& infor);
    void RequestFull();
    void RequestVideo();
    void ShowBanner();
    void HideBanner();
    void ShowFull(Callback closedCallback);
    void ShowVideo(Callback rewardedCallback);

    // Loads asked of the SDK, for the state dump.
    int bannerRequests() const { return bannerRequests_; }
    int fullRequests() const { return fullRequests_; }
    int videoRequests() const { return videoRequests_; }
    // For the state dump: each kind of ad with its state, the flags and the loads asked for.
    nlohmann::ordered_json State() const;

private:
    void RequestBanner();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void RegisterVideo();
    void Analytics(const char* parameter, const char* value);
    Routine CallBackFull();
    Routine CallBackVideo();

    API& hub_;
    Log& log_;
    AdSdk& sdk_;
    bool _isRewarded = false;
    int bannerRequests_ = 0;
    int fullRequests_ = 0;
    int videoRequests_ = 0;
};
