#include "app/services_dump.h"

#include "screens/ui_manager.h"
#include "services/api.h"

namespace {
using nlohmann::ordered_json;

ordered_json RemoteValues(const FireBaseRemoteConfig& config) {
    const RemoteConfigClient* client = config.client();
    // Null here means there is no client, which reads the same in the dump as having no hub.
    if (client == nullptr) return nullptr;
    auto statusName = [](RemoteConfigClient::LastFetchStatus s) {
        switch (s) {
            case RemoteConfigClient::LastFetchStatus::Success:
                return "success";
            case RemoteConfigClient::LastFetchStatus::Failure:
                return "failure";
            case RemoteConfigClient::LastFetchStatus::Pending:
                break;
        }
        return "pending";
    };
    // A braced list becomes an object only if each element is a pair starting with a string. That
    // is why "inForce" needs its doubled braces: with single ones its key and value would become a
    // two-element array.
    return {{"defaults", client->defaults()},
            {"active", client->active()},
            {"inForce",
             {{FireBaseRemoteConfig::kCrossAdsFullAds,
               config.GetLong(FireBaseRemoteConfig::kCrossAdsFullAds)}}},
            {"lastFetchStatus", statusName(client->Info().lastFetchStatus)}};
}

template <class Ad>
ordered_json State(const Ad& ad) {
    // Both arms are spelled as JSON values because a conditional needs one common type; an ad that
    // is not there gives null.
    return ad ? ordered_json(AdSdk::Name(ad->state())) : ordered_json(nullptr);
}

ordered_json Ads(const AdmobManager& ads) {
    const auto& banner = ads.BannerView;
    // A missing banner counts as not shown with height 0. A callback has no JSON form, so only
    // whether one is held is written.
    return {{"banner",
             {{"state", State(banner)},
              {"IsBannerLoaded", ads.IsBannerLoaded},
              {"shown", banner && banner->shown()},
              {"heightPixels", banner ? banner->GetHeightInPixels() : 0.f},
              {"requests", ads.bannerRequests()}}},
            {"interstitial",
             {{"state", State(ads.Interstitial)},
              {"IsFullRequesting", ads.IsFullRequesting},
              {"holdsCallback", static_cast<bool>(ads._onFullClosed)},
              {"requests", ads.fullRequests()}}},
            {"rewarded",
             {{"state", State(ads.RewardBasedVideo)},
              {"IsVideoRequesting", ads.IsVideoRequesting},
              {"holdsCallback", static_cast<bool>(ads._onVideoRewarded)},
              {"requests", ads.videoRequests()}}}};
}

ordered_json ScreenFit() {
    const UiManager* fit = UiManager::Instance;
    if (fit == nullptr) return nullptr;
    return {{"sizeScale", fit->sizeScale()},
            {"bottomOffset", fit->bottomOffset()},
            {"bottomRoomPixels", fit->bottomRoomPixels()},
            {"ShowAdsBanner", fit->ShowAdsBanner != nullptr && fit->ShowAdsBanner->activeSelf()}};
}
}  // namespace

ordered_json ServicesDump(bool playScreenOpen) {
    const API* hub = API::Instance;
    ordered_json out;
    out["IsPauseSystem"] = API::IsPauseSystem;
    out["fullRequests"] = hub != nullptr ? hub->fullRequests() : 0;
    out["dependencyStatus"] =
        hub != nullptr ? ordered_json(ServicesCheck::Name(hub->dependencyStatus())) : nullptr;
    out["remoteConfig"] = hub != nullptr ? RemoteValues(hub->remoteConfig()) : nullptr;
    out["ads"] = hub != nullptr && hub->Admob != nullptr ? Ads(*hub->Admob) : nullptr;
    out["screenFit"] = playScreenOpen ? ScreenFit() : ordered_json(nullptr);
    return out;
}
