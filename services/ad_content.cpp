/*
 * Reads both advertising files from the content directory and parses them into one AdContent,
 * passing each path along as the file name for the parser.
 */
#include "services/ad_content.h"

#include "engine/io/content_error.h"

namespace {
constexpr const char* kConfigFile = "ads.json";
constexpr const char* kCardsFile = "house_ads.json";
}  // namespace

AdContent LoadAdContent(const std::filesystem::path& contentDir) {
    const std::string config = (contentDir / kConfigFile).string();
    const std::string cards = (contentDir / kCardsFile).string();
    return {ParseApiData(ReadWholeFile(config, config), config),
            ParseHouseAdCards(ReadWholeFile(cards, cards), cards)};
}
