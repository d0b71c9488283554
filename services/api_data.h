#pragma once

#include <string>
#include <string_view>

#include "services/ad_sdk.h"

// The advertising configuration of one platform: the ad-unit ids and which ads to ask for.
struct AdmobInfor {
    // The ad SDK takes the app's id from its own settings; the game never reads this one.
    std::string AdmobAppId;
    std::string AdmobBannerId;
    std::string AdmobFullId;
    std::string AdmobVideoId;
    bool IsUseBanner = true;
    bool IsUseFull = true;
    bool IsUseVideo = true;
    // Not read: the banner's size is worked out from the screen.
    std::string BannerSize = "SmartBanner";
    AdSdk::AdPosition BannerPosition = AdSdk::AdPosition::Bottom;
};

struct AdsInfor {
    AdmobInfor Admob;
};

// The platform the game runs on, as far as the advertising configuration cares.
enum class RunningPlatform { Android, IPhonePlayer, Other };

// The advertising configuration, authored in content/ads.json (docs/content.md).
struct ApiData {
    bool IsModeTest = false;
    AdsInfor AndroidInfor;
    AdsInfor IosInfor;
    AdsInfor AdmobTestInfor;

    // The test configuration in test mode; otherwise iOS's on iOS and Android's everywhere else.
    const AdsInfor& For(RunningPlatform platform) const;
};

// The configuration of `text`; a ContentError naming `file` and the problem when it is malformed.
// A field left out keeps the default of a new record.
ApiData ParseApiData(std::string_view text, const std::string& file);
// The platform SDL names ("Android", "iOS", "Linux", ...).
RunningPlatform RunningPlatformNamed(std::string_view name);
