#include "app/local_services.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/house_ad_view.h"

namespace {
// An empty folder must stay an empty path: joined with the name it would become a bare file name,
// which resolves against the working directory.
std::filesystem::path InData(const std::filesystem::path& dataDir, const char* name) {
    return dataDir.empty() ? std::filesystem::path() : dataDir / name;
}
}  // namespace

LocalServices::LocalServices(const std::filesystem::path& dataDir, Runtime& runtime, World& world,
                             AdBehaviour ads, AdContent content, RunningPlatform platform)
    : runtime_(runtime),
      analytics_(InData(dataDir, JsonLinesAnalytics::kFileName), runtime.log, runtime.clock,
                 mainLoop_),
      remoteConfig_(InData(dataDir, LocalRemoteConfig::kFileName), runtime.settings, runtime.log,
                    runtime.clock, mainLoop_),
      servicesCheck_(mainLoop_),
      houseAds_(mainLoop_, world.camera(), ads, std::move(content.cards)),
      data_(std::move(content.data)),
      platform_(platform) {
    // The pump first, so answers reach the game ahead of every frame's updates.
    world.persistentRoot().AddChild<MainLoopQueue::Pump>(mainLoop_);
    adView_ = &world.persistentRoot().AddChild<HouseAdView>(houseAds_);
}

ApiServices LocalServices::ForHub() {
    ApiServices s;
    s.analytics = &analytics_;
    s.remoteConfig = &remoteConfig_;
    s.servicesCheck = &servicesCheck_;
    s.ads = &houseAds_;
    s.data = data_;
    s.platform = platform_;
    s.app = &runtime_.platform;
    return s;
}

AdBehaviour ChooseAdBehaviour(std::optional<AdBehaviour> commandLine, const SettingsStore& settings,
                              Log& log) {
    if (commandLine) return *commandLine;
    if (!settings.HasKey(kAdBehaviourSettingsKey)) return AdBehaviour::Load;
    const std::string text = settings.GetString(kAdBehaviourSettingsKey);
    if (std::optional<AdBehaviour> stored = ParseAdBehaviour(text)) return *stored;
    log.Write(std::string("house ads: the setting \"") + kAdBehaviourSettingsKey + "\" holds \"" +
              text + "\", not load, fail or silent; ads load");
    return AdBehaviour::Load;
}
