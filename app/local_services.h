#pragma once

#include <filesystem>
#include <optional>

#include "services/ad_behaviour.h"
#include "services/ad_content.h"
#include "services/api.h"
#include "services/house_ads.h"
#include "services/json_lines_analytics.h"
#include "services/local_remote_config.h"
#include "services/local_services_check.h"
#include "services/main_loop_queue.h"

class HouseAdView;
struct Runtime;
class World;

// The outside services of one run as this build has them: analytics appended to a JSON-lines file
// and remote values read from a file, both in the data folder, the services check, and house ads
// drawn by the game. They outlive the world, whose persistent part holds their pump and the ads'
// view.
class LocalServices {
public:
    // `dataDir` empty: a session kept in memory, with no files of its own.
    LocalServices(const std::filesystem::path& dataDir, Runtime& runtime, World& world,
                  AdBehaviour ads, AdContent content, RunningPlatform platform);

    // What the service hub is given.
    ApiServices ForHub();
    HouseAds& houseAds() { return houseAds_; }
    // The ads' view in the world's persistent part, while the world lives.
    const HouseAdView& adView() const { return *adView_; }

private:
    Runtime& runtime_;
    MainLoopQueue mainLoop_;
    JsonLinesAnalytics analytics_;
    LocalRemoteConfig remoteConfig_;
    LocalServicesCheck servicesCheck_;
    HouseAds houseAds_;
    HouseAdView* adView_ = nullptr;
    ApiData data_;
    RunningPlatform platform_;
};

// The house ads' behaviour: the command line's, else the settings store's
// (kAdBehaviourSettingsKey), else load. A setting that names none of them is said in the log and
// taken as load.
AdBehaviour ChooseAdBehaviour(std::optional<AdBehaviour> commandLine, const SettingsStore& settings,
                              Log& log);
