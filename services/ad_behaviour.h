#pragma once

#include <optional>
#include <string_view>

// How the house ads of this build answer a request (`--ads` or the settings key kSettingsKey):
// every ad loads, every ad fails to load, or no request is ever answered. So each branch of the
// game's ad policy can be seen and tested.
enum class AdBehaviour { Load, Fail, Silent };

inline constexpr const char* kAdBehaviourSettingsKey = "houseAds";

// "load", "fail" or "silent"; nullopt for anything else.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text);
std::string_view AdBehaviourName(AdBehaviour behaviour);
