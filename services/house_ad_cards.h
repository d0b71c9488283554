#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.h"

// One of the maker's other games, as the house ads show it: its name, a line about it and its two
// colours (the light and the deep one of its icon and its screen). Authored in
// content/house_ads.json (docs/content.md).
struct HouseAdCard {
    std::string name;
    std::string tagline;
    Color light;
    Color deep;
};

// The cards of `text`; a ContentError naming `file` and the problem when it is malformed.
std::vector<HouseAdCard> ParseHouseAdCards(std::string_view text, const std::string& file);
