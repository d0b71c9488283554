#include "screens/cross_ads_scripts.h"

#include "engine/core/random.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "services/api.h"
#include "sound/audio_manager.h"

CrossAdsScripts::CrossAdsScripts(Runtime& runtime, const CrossAdsLinks& links)
    : Node("CrossAdsScripts"),
      CrossAdsQuarrio(links.CrossAdsQuarrio),
      CrossAdsPopsy(links.CrossAdsPopsy),
      CrossAdsQuadrel(links.CrossAdsQuadrel),
      CrossAdsMindleworks(links.CrossAdsMindleworks),
      runtime_(runtime) {}

void CrossAdsScripts::Start() {
    // Closed first, so a return before the end leaves the panel hidden.
    if (CrossAds != nullptr) CrossAds->SetActive(false);
    // One draw settles both tiles, so they never show together.
    const bool popsy = runtime_.random.Range(0, 100) >= 50;
    if (Popsy != nullptr) Popsy->SetActive(popsy);
    if (Mindle != nullptr) Mindle->SetActive(!popsy);
    SettingsStore& settings = runtime_.settings;
    if (settings.GetInt("FirtOpen", 0) == 0) {
        // The loading screen has already read it: the first launch showed no interstitial, and
        // shows no panel either.
        settings.SetInt("FirtOpen", 1);
        return;
    }
    // Without an API instance the panel stays closed, just as with a remote value of 0.
    if (API::Instance != nullptr && API::Instance->remoteConfig().GetLong(kRemoteKey) != 0 &&
        CrossAds != nullptr) {
        CrossAds->SetActive(true);
    }
}

void CrossAdsScripts::ButtonClose() {
    PlayButtonSound();
    // Deactivates this whole node, not only CrossAds.
    SetActive(false);
}

void CrossAdsScripts::ButtonCrossAdsQuarrio() {
    OpenStore(CrossAdsQuarrio);
}

void CrossAdsScripts::ButtonCrossAdsPopsy() {
    OpenStore(CrossAdsPopsy);
}

void CrossAdsScripts::ButtonCrossAdsQuadrel() {
    OpenStore(CrossAdsQuadrel);
}

void CrossAdsScripts::ButtonCrossAdsMindleworks() {
    OpenStore(CrossAdsMindleworks);
}

void CrossAdsScripts::OpenStore(const std::string& link) {
    PlayButtonSound();
    // The player leaves for the store because of us: the return shows no interstitial.
    API::IsPauseSystem = true;
    runtime_.platform.OpenURL(link);
}

void CrossAdsScripts::PlayButtonSound() {
    if (audio != nullptr) audio->PlaySound(AudioClipType::AC_BUTTON);
}

nlohmann::ordered_json CrossAdsScripts::State() const {
    auto shown = [](const Node* n) { return n != nullptr && n->activeInHierarchy(); };
    nlohmann::ordered_json tiles;
    // The tiles are the buttons named after their handlers, as the layout names them.
    auto tile = [&](const char* game, const std::string& link) {
        tiles[game] = {{"shown", shown(Find(std::string("ButtonCrossAds") + game))},
                       {"link", link}};
    };
    tile("Quarrio", CrossAdsQuarrio);
    tile("Popsy", CrossAdsPopsy);
    tile("Quadrel", CrossAdsQuadrel);
    tile("Mindleworks", CrossAdsMindleworks);
    return {{"shown", shown(CrossAds)}, {"tiles", std::move(tiles)}};
}
