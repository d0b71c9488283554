#pragma once

#include <filesystem>
#include <vector>

#include "services/api_data.h"
#include "services/house_ad_cards.h"

// The authored advertising content: the configuration (ads.json) and the house ads' cards
// (house_ads.json), read and checked at start-up. A malformed file is a ContentError.
struct AdContent {
    ApiData data;
    std::vector<HouseAdCard> cards;
};

AdContent LoadAdContent(const std::filesystem::path& contentDir);
