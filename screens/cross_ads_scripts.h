#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "boot/cross_ads_links.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"

class AudioManager;

// The cross-promotion panel's controller: at start it decides whether the panel opens (never on
// the first launch, later only when the remote value asks for it) and marks the first launch; its
// tiles send the player to the store pages of the maker's other games.
class CrossAdsScripts : public Node {
public:
    CrossAdsScripts(Runtime& runtime, const CrossAdsLinks& links);

    // The store links, authored.
    std::string CrossAdsQuarrio;
    std::string CrossAdsPopsy;
    std::string CrossAdsQuadrel;
    std::string CrossAdsMindleworks;
    // The Popsy and Mindleworks tiles, of which the start shows one, and the panel itself.
    Node* Popsy = nullptr;
    Node* Mindle = nullptr;
    Node* CrossAds = nullptr;
    // The buttons' sound; none is fine.
    AudioManager* audio = nullptr;

    void ButtonClose();
    void ButtonCrossAdsQuarrio();
    void ButtonCrossAdsPopsy();
    void ButtonCrossAdsQuadrel();
    void ButtonCrossAdsMindleworks();

    static constexpr const char* kRemoteKey = "config_CrossAds_FullAds_int";

    // For the state dump: whether the panel shows, and each game's tile, shown or not, with its
    // link.
    nlohmann::ordered_json State() const;

protected:
    void Start() override;

private:
    void OpenStore(const std::string& link);
    void PlayButtonSound();

    Runtime& runtime_;
};
