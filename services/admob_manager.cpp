#include "services/admob_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/api.h"

namespace {
// A size as the log shows it: "112", or "112.5" when it has a fraction; the fewest digits that
// read back as the same size, written out in full unless the exponent form is shorter (as
// to_chars would, which the browser build's library lacks for floats).
std::string Number(float value) {
    char scientific[32] = "?";
    // Tries 1 to 9 significant digits, and 9 are enough to tell any two floats apart. 112.5 fails
    // as 1e+02, 1.1e+02 and 1.12e+02 and stops at four digits with 1.125e+02.
    int digits = 1;
    for (; digits <= 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1,
                      static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value) break;
    }
    const char* e = std::strchr(scientific, 'e');
    // Infinity and NaN print without an exponent and are returned as they are.
    if (e == nullptr) return scientific;
    const int exponent = std::atoi(e + 1);
    char full[64];
    // The digits left after the decimal point: 112.5 has 4 - 1 - 2 = 1, while 112 has 3 - 1 - 2 =
    // 0 and prints without a point.
    std::snprintf(full, sizeof full, "%.*f", std::max(digits - 1 - exponent, 0),
                  static_cast<double>(value));
    // A tie goes to the full form: 10000 stays "10000" against "1e+04", but 100000 becomes
    // "1e+05".
    return std::strlen(full) <= std::strlen(scientific) ? full : scientific;
}
}  // namespace

AdmobManager::AdmobManager(API& hub, Log& log, AdSdk& sdk)
    : Node("AdmobManager"), hub_(hub), log_(log), sdk_(sdk) {}

void AdmobManager::Init(const AdmobInfor& infor) {
    // The completion holds the log and not this manager, and the requests below do not wait for
    // it.
    sdk_.Initialize([&log = log_] { log.Write("Load Ads Complete"); });
    // Stored before the requests, which read their ad unit ids from it.
    _infor = infor;
    if (_infor.IsUseBanner) RequestBanner();
    if (_infor.IsUseFull) RequestFull();
    if (_infor.IsUseVideo) {
        // Must come before RequestVideo, which does nothing until the video object exists.
        RegisterVideo();
        RequestVideo();
    }
}

// The hub logs these as, for example, "analytics: Ads Full=Loaded".
void AdmobManager::Analytics(const char* parameter, const char* value) {
    hub_.LogEvent("Ads", parameter, std::string(value));
}

// ---- Banner -----------------------------------------------------------------------------------

void AdmobManager::RequestBanner() {
    if (BannerView) BannerView->Destroy();
    const Camera& screen = world()->camera();
    // Falls back to the whole screen when no safe area width is set. The SDK wants
    // density-independent units, so 1080 pixels at a scale of 2.625 become 411.
    const float pixels =
        screen.safeAreaWidth > 0 ? screen.safeAreaWidth : static_cast<float>(screen.pixelWidth);
    // Cut, not rounded: the banner never asks for more width than the screen has.
    const int width = static_cast<int>(pixels / sdk_.DeviceScale());
    log_.Write("requesting width: " + std::to_string(width));
    const AdSdk::AdSize size = sdk_.CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width);
    AdSdk::BannerEvents events;
    // The handlers hold a plain pointer to this manager, which relies on the SDK's rule that
    // nothing is raised after an ad is destroyed.
    events.loaded = [this] { HandleAdLoaded(); };
    events.failedToLoad = [this](const std::string& message) { HandleAdFailedToLoad(message); };
    events.opening = [this] { HandleAdOpened(); };
    events.closed = [this] { HandleAdClosed(); };
    BannerView =
        sdk_.CreateBanner(_infor.AdmobBannerId, size, _infor.BannerPosition, std::move(events));
    ++bannerRequests_;
    // Comes after BannerView is assigned, because HandleAdLoaded reads the size through that
    // member.
    BannerView->LoadAd();
}

void AdmobManager::HandleAdLoaded() {
    log_.Write("HandleAdLoaded event received");
    log_.Write("Ad Height: " + Number(BannerView->GetHeightInPixels()) +
               ", width: " + Number(BannerView->GetWidthInPixels()));
    IsBannerLoaded = true;
}

// The banner is not asked for again: the layout already made its room, and a banner that cannot
// load now is unlikely to a moment later.
void AdmobManager::HandleAdFailedToLoad(const std::string&) {
    log_.Write("HandleFailedToReceiveAd event received with message");
    IsBannerLoaded = false;
}

void AdmobManager::HandleAdOpened() {
    log_.Write("HandleAdOpened event received");
    // The tap takes the player out of the app; the hub uses this up on the next return, which then
    // shows no interstitial.
    API::IsPauseSystem = true;
}

void AdmobManager::HandleAdClosed() {
    log_.Write("HandleAdClosed event received");
}

void AdmobManager::ShowBanner() {
    if (BannerView) BannerView->Show();
}

void AdmobManager::HideBanner() {
    if (BannerView) BannerView->Hide();
}

// ---- Interstitial -----------------------------------------------------------------------------

void AdmobManager::RequestFull() {
    // Allows one load at a time. The flag covers loading only: a call while a loaded ad is waiting
    // would destroy and replace that ad.
    if (IsFullRequesting) return;
    IsFullRequesting = true;
    if (Interstitial) Interstitial->Destroy();
    AdSdk::InterstitialEvents events;
    events.loaded = [this] {
        IsFullRequesting = false;
        log_.Write("Full Loaded");
        Analytics("Full", "Loaded");
    };
    events.failedToLoad = [this](const std::string&) {
        IsFullRequesting = false;
        log_.Write("Full Failed ");
        Analytics("Full", "Failed");
    };
    events.closed = [this] {
        StartRoutine(CallBackFull());
        log_.Write("Full Closed");
        Analytics("Full", "Closed");
        // Kept last: it replaces Interstitial, and so destroys the ad whose handler is still
        // running.
        RequestFull();
    };
    Interstitial = sdk_.CreateInterstitial(_infor.AdmobFullId, std::move(events));
    ++fullRequests_;
    Interstitial->LoadAd();
}

void AdmobManager::ShowFull(Callback closedCallback) {
    if (Interstitial && Interstitial->IsLoaded()) {
        // Stored before the ad shows, so the close handler's routine finds it.
        _onFullClosed = std::move(closedCallback);
        Interstitial->Show();
        return;
    }
    // With nothing loaded the caller goes on within this call, and the request below only serves a
    // later show.
    if (closedCallback) closedCallback();
    _onFullClosed = nullptr;
    RequestFull();
}

Routine AdmobManager::CallBackFull() {
    // The wait keeps the game's callback out of the SDK's close notification.
    co_await NextFrame{};
    // Taken out before it runs, so a show it starts holds its own callback.
    Callback callback = std::move(_onFullClosed);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
    _onFullClosed = nullptr;
    if (callback) callback();
}

// ---- Rewarded video ---------------------------------------------------------------------------

void AdmobManager::RegisterVideo() {
    // Registered once, since the same rewarded ad loads again in place, whereas each interstitial
    // is a new object.
    AdSdk::RewardedEvents events;
    events.loaded = [this] {
        IsVideoRequesting = false;
        log_.Write("Video Loaded");
        Analytics("Video", "Loaded");
    };
    events.failedToLoad = [this](const std::string&) {
        IsVideoRequesting = false;
        log_.Write("Video Failed");
        Analytics("Video", "Failed");
    };
    events.earnedReward = [this] {
        _isRewarded = true;
        log_.Write("Video Rewarded");
        Analytics("Video", "Rewarded ");
    };
    events.closed = [this] {
        // The reward is only noted when earned and acted on here, at the close. A video closed
        // without one calls nothing back, and its callback stays stored until the next ShowVideo.
        if (_isRewarded) {
            StartRoutine(CallBackVideo());
            _isRewarded = false;
        }
        log_.Write("Video Closed");
        Analytics("Video", "Closed");
        RequestVideo();
    };
    RewardBasedVideo = sdk_.CreateRewarded(_infor.AdmobVideoId, std::move(events));
}

void AdmobManager::RequestVideo() {
    // There is no video object when the configuration turns video off; ShowVideo then still calls
    // back but loads nothing.
    if (IsVideoRequesting || !RewardBasedVideo) return;
    IsVideoRequesting = true;
    ++videoRequests_;
    RewardBasedVideo->LoadAd();
}

void AdmobManager::ShowVideo(Callback rewardedCallback) {
    if (RewardBasedVideo && RewardBasedVideo->IsLoaded()) {
        _onVideoRewarded = std::move(rewardedCallback);
        RewardBasedVideo->Show();
        return;
    }
    // The reward callback runs even though no video was watched.
    if (rewardedCallback) rewardedCallback();
    _onVideoRewarded = nullptr;
    RequestVideo();
}

Routine AdmobManager::CallBackVideo() {
    co_await NextFrame{};
    Callback callback = std::move(_onVideoRewarded);
    _onVideoRewarded = nullptr;
    if (callback) callback();
}

namespace {
template <class Ad>
nlohmann::ordered_json AdState(const Ad& ad) {
    return ad ? nlohmann::ordered_json(AdSdk::Name(ad->state())) : nullptr;
}
}  // namespace

nlohmann::ordered_json AdmobManager::State() const {
    return {{"banner",
             {{"state", AdState(BannerView)},
              {"IsBannerLoaded", IsBannerLoaded},
              {"shown", BannerView && BannerView->shown()},
              {"heightPixels", BannerView ? BannerView->GetHeightInPixels() : 0.f},
              {"requests", bannerRequests_}}},
            {"interstitial",
             {{"state", AdState(Interstitial)},
              {"IsFullRequesting", IsFullRequesting},
              {"holdsCallback", static_cast<bool>(_onFullClosed)},
              {"requests", fullRequests_}}},
            {"rewarded",
             {{"state", AdState(RewardBasedVideo)},
              {"IsVideoRequesting", IsVideoRequesting},
              {"holdsCallback", static_cast<bool>(_onVideoRewarded)},
              {"requests", videoRequests_}}}};
}
