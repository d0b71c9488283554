#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The store pages of the maker's other games that the cross-promotion panel's tiles open, as
// authored in content/cross_promo.txt (format in docs/content.md).
struct CrossAdsLinks {
    std::string CrossAdsQuarrio;
    std::string CrossAdsPopsy;
    std::string CrossAdsQuadrel;
    std::string CrossAdsMindleworks;
};

inline constexpr const char* kCrossAdsFile = "cross_promo.txt";

// Reads the links and checks them: every game once, each with one http or https address. Throws
// ContentError naming `fileName` and the line of the first problem.
CrossAdsLinks ParseCrossAdsLinks(std::string_view text, const std::string& fileName);
// The same for the file in the content folder, named as contentDir / kCrossAdsFile.
CrossAdsLinks LoadCrossAdsLinks(const std::filesystem::path& contentDir);
